// The production order and item that serve the box's product.
#include "automation/reading_thread.h"
#include "automation/thread_queries.h"
#include "automation/thread_statements.h"
#include "host/session_helpers.h"
#include "labels/order_statements.h"

namespace veska::automation {

// The company's production day: the server's, or the day before while its time sorts
// before the company's day start.
db::TDateTime TThreadLeitura::diaProducao() {
    db::Query q;
    q.setSql(sql::kHoraInicioDia);
    q.setFloat("codigo_empresa", janela_.Q_Empresa["codigo_empresa"].toDouble());
    q.open();
    const db::TDateTime agora = host::DataHoraServidor();
    // A company without a configured row goes through the same calculation with empty hours.
    if (q.isEmpty()) return ordens::diaProducao({}, {}, agora);
    return ordens::diaProducao(q.fieldByName("hora_inicio_dia").asString(),
                               q.fieldByName("hora_transacao").asString(), agora);
}

void TThreadLeitura::LocalizarOrdemProducao(const std::string& codigoProduto) {
    // Clears the previous box's order first: -1 stands for no order, and the closed list is what
    // operation "RE" leaves behind. Callers therefore test active() before reading the list, as
    // LocalizarProduto does.
    e.vIdTabelaPcP = -1;
    q_->Q_OrdemProducao.close();
    if (e.Operacao == "RE") return;
    const std::string produto =
        codigoProduto.empty() || e.FCodigoProduto.empty() ? std::string("0") : codigoProduto;
    const double empresa = janela_.Q_Empresa["codigo_empresa"].toDouble();
    const double processo = janela_.Q_Processo["ID_PROCESSO"].toDouble();
    db::Query* candidatas = &q_->Q_OrdemProducaoDefault;
    ordens::abreCandidatas(*candidatas, ordens::kOrdemProducaoDefault, empresa, e.vLinhaProducao,
                           produto, processo, diaProducao());
    // The default query serves when its first row carries an order id and the line's type is not
    // "I". A null id in that first row is enough to switch to the priority query, even if a later
    // row has one.
    const bool programada = !candidatas->isEmpty() &&
                            !candidatas->fieldByName("id_tabela_pcp").isNull() &&
                            e.linhaProducao["tipo_processo"].toString() != "I";
    if (!programada) {
        candidatas = &q_->Q_Prioridade_OP;
        // The priority query gets an empty date where the default one gets the production day.
        ordens::abreCandidatas(*candidatas, ordens::kPrioridadeOP, empresa, e.vLinhaProducao,
                               produto, processo, {});
    }
    // Slot 9 is emptied before it is filled, or the orders of the previous box would stay in it.
    host::LimpaClausulaIn(9);
    for (candidatas->first(); !candidatas->eof(); candidatas->next()) {
        const db::Variant id = candidatas->fieldByName("id_tabela_pcp").value();
        if (id.isNull()) continue;
        // The first order with an id becomes the box's order and decides generica; later ones just
        // join the clause. Ids null, 40 and 55 give order 40 and a clause of 40 and 55.
        if (e.vIdTabelaPcP < 0) {
            e.vIdTabelaPcP = id.toDouble();
            e.generica = candidatas->fieldByName("generica").asFloat();
        }
        host::InsereClausulaIn(9, db::Variant(id.toDouble()));
    }
    db::Query& lista = q_->Q_OrdemProducao;
    // Opened even when no candidate was found, so an active list can still be empty.
    lista.setString("codigo_produto", e.FCodigoProduto);
    lista.open();
}

}  // namespace veska::automation
