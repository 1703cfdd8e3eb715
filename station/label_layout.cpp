// Whether the product's label prints and with which layout: the order item's layout, else the
// layout of the product's material.
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "host/session_helpers.h"
#include "host/station_message.h"
#include "labels/order_statements.h"
#include "platform/db/query.h"
#include "station/login_window.h"
#include "station/station_window.h"

namespace veska::station {
// Two gates, the product first: a product flag other than 1 gives false at once. The process step
// counts only on a line with steps and while Q_Processo has a row; without such a row the label
// prints.
bool TF_ImpressaoEtiquetas::ImprimirEtiqueta(const std::string& codigoProduto) {
    if (host::BuscaValor("VESKA_VEN.PRODUTO", "IMPRIMIR_ETIQUETA_PRODUCAO", "CODIGO_PRODUTO",
                         db::Variant(codigoProduto), "")
            .toInt() != 1)
        return false;
    // A process step of the line may print no labels.
    return !possuiEtapas() || !Q_Processo.active() || Q_Processo.isEmpty() ||
           Q_Processo.fieldByName("IMPRIMIR_ETIQUETA").asInteger() == 1;
}

// With layout_padrao off, the layout held in estado is returned and no query runs. Otherwise the
// order item's layout comes before the material's.
double TF_ImpressaoEtiquetas::BuscaLayoutImpressao() {
    if (!estado.layout_padrao) return estado.layout_impressao;
    const db::Variant lido = detalhe("codigo_produto");
    const std::string produto =
        lido.isNull() ? Edit2->text().trimmed().toStdString() : lido.toString();
    Q_Layout_Ordem.close();
    Q_Layout_Ordem.setSql(ordens::kLayoutOrdem);
    Q_Layout_Ordem.setString("layout_reprocesso", "N");
    Q_Layout_Ordem.setString("codigo_produto", produto);
    Q_Layout_Ordem.setVariant("id_tabela_pcp", detalhe("id_tabela_pcp"));
    Q_Layout_Ordem.open();
    // One row from the order is enough to decide, so the material's query runs only when the order
    // gives none.
    if (!Q_Layout_Ordem.isEmpty()) return Q_Layout_Ordem.fieldByName("id_layout_exp").asFloat();
    Q_Layout.close();
    Q_Layout.setSql(ordens::kLayoutMaterial);
    Q_Layout.setString("codigo_produto", produto);
    Q_Layout.open();
    // A product without a material row and a row with a null layout id both end as 0, so a caller
    // cannot tell the two apart.
    if (Q_Layout.isEmpty() || Q_Layout.fieldByName("id_layout_exp").isNull()) return 0;
    const double layout = Q_Layout.fieldByName("id_layout_exp").asFloat();
    if (Q_Layout.fieldByName("ativo").asInteger() != 1) {
        // The red style goes on the label of the message window itself, so the old style is kept
        // in estilo and put back after the message; otherwise later messages would be red too.
        QLabel* texto = F_ImpressaoEtiquetasMensagem->Label1;
        const QString estilo = texto->styleSheet();
        texto->setStyleSheet("color: red;");
        mensagemEstacao(QCoreApplication::translate("veska", "Layout (") +
                            QString::fromStdString(db::floatToText(layout)) +
                            QCoreApplication::translate(
                                "veska",
                                ") encontra-se Inativo! Alterar o layout no Produto Origem para "
                                "prosseguir com a copia!"),
                        13);
        texto->setStyleSheet(estilo);
    }
    return layout;
}

}  // namespace veska::station
