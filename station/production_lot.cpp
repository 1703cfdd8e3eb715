// The automatic production lot of the station and the parameters of the lot shown.
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "host/session_helpers.h"
#include "host/text_helpers.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/station_window.h"
#include "station/weighing_queries.h"

namespace veska::station {
namespace {

// Finds the production lot for the station and loads the settings that come with it. BuscaLote
// picks one of two lot queries and writes the number into Label22, and CarregaParametroLote reads
// it back from there, fills estado and runs the standard-weight step. Label22 is therefore working
// state as well as display. A lot given by the operator ends the search before the label is
// touched.
void cor(QLabel* rotulo, const char* nome) {
    rotulo->setStyleSheet(QString("color: %1;").arg(nome));
}

}  // namespace

void TF_ImpressaoEtiquetas::BuscaLote() {
    if (estado.gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        // The operator's lot stays; red says so.
        cor(Label22, "red");
        cor(Label16, "red");
        B_Lote->setStyleSheet("color: red;");
        return;
    }
    cor(Label22, "blue");
    cor(Label16, "blue");
    B_Lote->setStyleSheet("color: navy;");
    const db::Variant programacao =
        host::BuscaValor("VESKA_PCP.TABELA_PCP", "DATA_PROGRAMACAO", "ID_TABELA_PCP",
                         db::Variant(estado.vIdTabelaPcP), "");
    Q_BuscaLote.close();
    // The order's own lot query takes its keys from the product details, so they must be open and
    // a product entered; otherwise the lot is searched by operation.
    if (!programacao.isNull() && estado.pesagem.detalhesProdutoAbertos &&
        !Edit2->text().isEmpty()) {
        Q_BuscaLote.setSql(estado.sqlBuscaLoteOP);
        Q_BuscaLote.setVariant("id_tabela_pcp", detalhe("ID_TABELA_PCP"));
        Q_BuscaLote.setVariant("id_item_tabela_pcp", detalhe("ID_ITEM_TABELA_PCP"));
    } else {
        Q_BuscaLote.setSql(estado.sqlBuscaLote);
        Q_BuscaLote.setString("operacao", estado.Operacao);
    }
    Q_BuscaLote.setFloat("codigo_empresa", empresa());
    Q_BuscaLote.setString("origem", estado.Origem);
    Q_BuscaLote.setString("username", host::UsuarioBanco());
    Q_BuscaLote.open();
    if (Q_BuscaLote.isEmpty()) {
        // With the number empty, CarregaParametroLote returns at once and loads no settings.
        Label22->clear();
        aviso(QCoreApplication::translate(
            "veska",
            "Lote não cadastrado nos lotes de produção para este tipo de operação ou usuário "
            "sem permissão para o mesmo!"));
        return;
    }
    // Columns are read by position: 0 number, 1 description, 2 operation. Both lot statements must
    // keep that order.
    estado.operacao_lote = host::textoMaiusculo(Q_BuscaLote.field(2).asString());
    Label22->setText(QString::fromStdString(Q_BuscaLote.field(0).asString()));
    Label16->setText(QString::fromStdString(Q_BuscaLote.field(1).asString()));
    // Must follow the Label22 assignment, since the number is taken from the label.
    CarregaParametroLote();
}

void TF_ImpressaoEtiquetas::CarregaParametroLote() {
    const QString numero = Label22->text();
    if (numero.isEmpty() || numero == "0") return;
    Q_ParametroLote.close();
    Q_ParametroLote.setSql(sql::kParametroLote);
    Q_ParametroLote.setFloat("codigo_empresa", empresa());
    Q_ParametroLote.setString("numero_lote", numero.toStdString());
    Q_ParametroLote.open();
    if (Q_ParametroLote.isEmpty()) {
        erro(QCoreApplication::translate("veska", "Lote inválido!"));
        return;
    }
    const auto campo = [this](const char* c) { return Q_ParametroLote.fieldByName(c); };
    estado.parametro_lote = campo("ID_PARAMETRO_LOTE").asFloat();
    estado.valida_qtde_peca = campo("VALIDA_QTDE_PECA").asFloat();
    estado.pesagem.validaPesoMinimoMaximo = campo("VALIDA_PESO").asInteger() == 1;
    // Replaces the operation BuscaLote stored and has to come before reclassifica, which is
    // derived from it.
    estado.operacao_lote = host::textoMaiusculo(campo("operacao_lote").asString());
    Label16->setText(QString::fromStdString(campo("DESCRICAO").asString()));
    estado.loteSobra = campo("SOBRA_PRODUCAO").asFloat();
    estado.reclassifica = estado.operacao_lote == "RC";
    // The lot may change the standard-weight and automatic-weighing settings.
    passo(&PassosEstacao::pesoPadrao);
}

}  // namespace veska::station
