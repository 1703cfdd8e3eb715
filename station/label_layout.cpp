// Whether the product's label prints and with which layout: the order item's layout, else the
// layout of the product's material.
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "host/session_helpers.h"
#include "host/station_message.h"
#include "platform/db/query.h"
#include "station/login_window.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// The item's layout of the product on the order; :layout_reprocesso 'S' takes the item's
// reprocessing layout. Only items with that layout set count.
const char* const kLayoutOrdem =
    "SELECT /*PRG# 4902*/ x.id_layout_exp, x.id_idioma, x.id_layout_exp_reprocesso, l.ativo\n"
    "  FROM (SELECT DECODE(:layout_reprocesso, 'S', i.id_layout_exp_reprocesso,\n"
    "                      i.id_layout_exp) id_layout_exp,\n"
    "               i.id_idioma, i.id_layout_exp_reprocesso\n"
    "          FROM VESKA_PCP.ITEM_TABELA_PCP i\n"
    "          JOIN VESKA_VEN.PRODUTO pr ON pr.sequencial_produto = i.sequencial_produto\n"
    "         WHERE pr.codigo_produto = :codigo_produto AND i.id_tabela_pcp = :id_tabela_pcp) x\n"
    "  LEFT JOIN VESKA_VEN.LAYOUT_EXP l ON l.id_layout_exp = x.id_layout_exp\n"
    " WHERE x.id_layout_exp IS NOT NULL";

const char* const kLayoutMaterial =
    "SELECT /*PRG# 4902*/ m.id_layout_exp, l.id_idioma, l.ativo\n"
    "  FROM VESKA_VEN.PRODUTO pr\n"
    "  JOIN VESKA_MAT.MATERIAL m ON m.codigo_material = pr.codigo_material\n"
    "  LEFT JOIN VESKA_VEN.LAYOUT_EXP l ON l.id_layout_exp = m.id_layout_exp\n"
    " WHERE pr.codigo_produto = :codigo_produto";

}  // namespace

bool TF_ImpressaoEtiquetas::ImprimirEtiqueta(const std::string& codigoProduto) {
    if (host::BuscaValor("VESKA_VEN.PRODUTO", "IMPRIMIR_ETIQUETA_PRODUCAO", "CODIGO_PRODUTO",
                         db::Variant(codigoProduto), "")
            .toInt() != 1)
        return false;
    // A process step of the line may print no labels.
    return !possuiEtapas() || !Q_Processo.active() || Q_Processo.isEmpty() ||
           Q_Processo.fieldByName("IMPRIMIR_ETIQUETA").asInteger() == 1;
}

double TF_ImpressaoEtiquetas::BuscaLayoutImpressao() {
    if (!estado.layout_padrao) return estado.layout_impressao;
    const db::Variant lido = detalhe("codigo_produto");
    const std::string produto =
        lido.isNull() ? Edit2->text().trimmed().toStdString() : lido.toString();
    Q_Layout_Ordem.close();
    Q_Layout_Ordem.setSql(kLayoutOrdem);
    Q_Layout_Ordem.setString("layout_reprocesso", "N");
    Q_Layout_Ordem.setString("codigo_produto", produto);
    Q_Layout_Ordem.setVariant("id_tabela_pcp", detalhe("id_tabela_pcp"));
    Q_Layout_Ordem.open();
    if (!Q_Layout_Ordem.isEmpty()) return Q_Layout_Ordem.fieldByName("id_layout_exp").asFloat();
    Q_Layout.close();
    Q_Layout.setSql(kLayoutMaterial);
    Q_Layout.setString("codigo_produto", produto);
    Q_Layout.open();
    if (Q_Layout.isEmpty() || Q_Layout.fieldByName("id_layout_exp").isNull()) return 0;
    const double layout = Q_Layout.fieldByName("id_layout_exp").asFloat();
    if (Q_Layout.fieldByName("ativo").asInteger() != 1) {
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
