// The product search of the station: the products the line may produce now.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "forms/search_dialog.h"
#include "host/standard_message.h"
#include "station/login_window.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

std::string numero(double valor) {
    return std::to_string(static_cast<long long>(valor));
}

// Products with an EAN of the company and an active item in an active order: the company's
// default order or one of the line's; on lines with process steps only the process's items;
// under production control only started orders; never a blocked product. The line, company
// and process are numbers of the station, written into the statement.
std::string pesquisaProdutos(double empresa, double linha, double processo) {
    std::string sql =
        "SELECT DISTINCT pr.CODIGO_PRODUTO \"Código\", pr.DESCRICAO \"Descrição\",\n"
        "       e.CODIGO_EAN \"Código de Barra\", i.PRIORIDADE_PRODUCAO \"Prioridade Produção\"\n"
        "  FROM VESKA_VEN.PRODUTO pr\n"
        "  JOIN VESKA_VEN.PRODUTO_EAN e ON e.SEQUENCIAL_PRODUTO = pr.SEQUENCIAL_PRODUTO\n"
        "  JOIN VESKA_PCP.ITEM_TABELA_PCP i ON i.SEQUENCIAL_PRODUTO = pr.SEQUENCIAL_PRODUTO\n"
        "  JOIN VESKA_PCP.TABELA_PCP t ON t.ID_TABELA_PCP = i.ID_TABELA_PCP\n"
        "  JOIN VESKA_PCP.PARAMETROS p ON p.CODIGO_EMPRESA = " +
        numero(empresa) +
        "\n"
        " WHERE e.CODIGO_EMPRESA = " +
        numero(empresa) +
        "\n"
        "   AND i.SITUACAO = 'A' AND i.SITUACAO NOT IN ('C', 'P') AND t.SITUACAO = 'A'\n"
        "   AND (t.ID_TABELA_PCP = p.ID_TABELA_PCP OR t.ID_LINHA_PRODUCAO = " +
        numero(linha) + ")\n";
    if (processo != 0) sql += "   AND i.ID_PROCESSO = " + numero(processo) + "\n";
    return sql +
           "   AND (NVL(p.UTILIZA_CONTROLE_PRODUCAO, 0) <> 1 OR\n"
           "        (VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.situacao_tabela_pcp("
           "t.ID_TABELA_PCP) = 'Iniciada' AND\n"
           "         (t.ID_LINHA_PRODUCAO <> " +
           numero(linha) +
           " OR\n"
           "          VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.situacao_historico("
           "t.ID_TABELA_PCP) IN ('A', 'S'))))\n"
           "   AND NOT EXISTS (\n"
           "       SELECT 1 FROM VESKA_MAT.HISTORICO_BLOQUEIO_MATERIAL h\n"
           "        WHERE h.CODIGO_MATERIAL = pr.CODIGO_MATERIAL AND h.TIPO = 'B'\n"
           "          AND h.ID_HISTORICO_BLOQUEIO_MATERIAL =\n"
           "              (SELECT MAX(h2.ID_HISTORICO_BLOQUEIO_MATERIAL)\n"
           "                 FROM VESKA_MAT.HISTORICO_BLOQUEIO_MATERIAL h2\n"
           "                WHERE h2.CODIGO_MATERIAL = pr.CODIGO_MATERIAL))";
}

}  // namespace

void TF_ImpressaoEtiquetas::SpeedButton1Click() {
    if (estado.vPreEtiquetasID > 0) {
        host::ExibeMensagemPadrao("Produto informado pelo processo de Pré-Etiqueta", 15, false);
        return;
    }
    Edit2->setFocus();
    forms::TF_PesquisaGlobal5 pesquisa(this);
    db::Variant escolhido;
    pesquisa.Open(pesquisaProdutos(empresa(), login_->linha("ID_LINHA_PRODUCAO").toDouble(),
                                   processoSelecionado()),
                  1, escolhido, "Prioridade Produção", forms::pgStyle::pgWordSearch, 0, 2);
    if (escolhido.isNull()) return;
    Edit2->setText(QString::fromStdString(escolhido.toString()));
    TimerLeitorUSB->stop();
    Edit2Exit();
}

}  // namespace veska::station
