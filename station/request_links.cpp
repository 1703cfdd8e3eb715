// What links the label request to the station beyond the box itself: the window's queries the
// engine refreshes, the secondary layout, the pallet, the line's process step and the traced
// receiving the order works from.
#include "platform/db/query.h"
#include "station/login_window.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

const char* const kOrigemRecebida =
    "SELECT /*PRG# 4902*/ op.ID_RECEPCAO_PRODUTO, op.ID_RECEPCAO_ITEM_RASTREADO\n"
    "  FROM VESKA_PCP.ORDEM_PRODUCAO op\n"
    " WHERE op.ID_TABELA_PCP = :id_tabela_pcp AND op.ID_RECEPCAO_PRODUTO IS NOT NULL";

}  // namespace

bool TF_ImpressaoEtiquetas::possuiEtapas() const {
    return login_->linha("POSSUI_ETAPAS_PRODUCAO").toInt() == 1;
}

bool TF_ImpressaoEtiquetas::imprimePallet() const {
    if (!Q_OrdemProducao.active() || Q_OrdemProducao.isEmpty()) return false;
    const auto campo = Q_OrdemProducao.findField("imprime_etiqueta_pallet");
    return campo && campo->value().toInt() == 1;
}

void TF_ImpressaoEtiquetas::ligaPedido(labels::TEtiqueta& etq) {
    if (estado.utilizaControlePC) etq.Q_Rastreabilidade = &Q_Rastreabilidade;
    etq.Q_Resumo = &Q_Resumo;
    etq.Q_EtiquetaInterna = &qEtq;
    etq.idLayoutImpressaoSecundaria = buscaLayoutImpressaoSecundario();
    if (imprimePallet()) {
        etq.Q_BuscaPallet = &Q_BuscaPallet;
        if (estado.nId_Pallet > 0) etq.idPallet = estado.nId_Pallet;
    }
    if (possuiEtapas()) {
        etq.Q_SaldoProducao = &Q_SaldoProducao;
        if (Q_Processo.active() && !Q_Processo.isEmpty()) {
            etq.utilizaProcessoProducao =
                Q_Processo.fieldByName("POSSUI_PROCESSO_IRMAO").asInteger() > 1;
            etq.idProcesso = Q_Processo.fieldByName("ID_PROCESSO").asFloat();
            etq.agruparProcesso = Q_Processo.fieldByName("AGRUPAR").asString();
        }
    }
    origemRecebida(etq);
}

// Lines that must work from a receiving order record the receiving, and its traced item when
// there is one, of the order's production order.
void TF_ImpressaoEtiquetas::origemRecebida(labels::TEtiqueta& etq) {
    if (login_->linha("OBRIGA_ORDEM_RECEBIMENTO_OP").toInt() != 1) return;
    db::Query q;
    q.setSql(kOrigemRecebida);
    q.setVariant("id_tabela_pcp", detalhe("ID_TABELA_PCP"));
    q.open();
    if (q.isEmpty()) return;
    etq.idRecepcaoOrigem = q.fieldByName("ID_RECEPCAO_PRODUTO").value();
    if (q.fieldByName("ID_RECEPCAO_ITEM_RASTREADO").asFloat() > 0)
        etq.idRastreioOrigem = q.fieldByName("ID_RECEPCAO_ITEM_RASTREADO").value();
}

}  // namespace veska::station
