/*
 * Takes back what a label wrote to the database when it is not printed. The steps run in a fixed
 * order on one named connection: free the shelf slot, delete the entry, restore the entry it
 * replaced, commit. Each step runs only if the request asks for it, and an error in one leaves the
 * rest, the commit included, undone. The engine's method fills the request from its current label.
 */
#include "labels/entry_undo.h"

#include "labels/label_engine.h"
#include "platform/db/query.h"

namespace veska::labels {
namespace {

// Clears the reference by entry id; when no slot holds the entry, the update changes nothing.
void liberaPrateleira(const std::string& base, const db::Variant& idLoteEntrada) {
    db::Query q(base);
    q.addSql(" UPDATE /*PRG #8214*/ veska_pcp.item_prateleira ");
    q.addSql("    SET id_lote_entrada = null ");
    q.addSql("  WHERE id_lote_entrada = :id_lote_entrada ");
    q.setVariant("id_lote_entrada", idLoteEntrada);
    q.exec();
}

// The package variables tell the database's delete rule that this is a cancelled print and
// why; the flag goes back to 0 whatever happens, so later deletes are not taken for one.
void excluiLancamento(const std::string& base, const db::Variant& idLoteEntrada,
                      const std::string& motivo) {
    db::Query q(base);
    // Package variables live as long as the database session, so the flag is set and reset in the
    // same block as the delete. The handler resets it on an error too, and RAISE still passes that
    // error to the caller.
    q.addSql(" BEGIN ");
    q.addSql("   veska_pcp.pkg_lote_entrada.v_cancelando_impressao := 1; ");
    q.addSql("   veska_pcp.pkg_lote_entrada.v_motivo_nao_impressao := :motivo; ");
    q.addSql("   DELETE /*PRG #8214*/ veska_pcp.lote_entrada ");
    q.addSql("    WHERE id_lote_entrada = :id_lote_entrada; ");
    q.addSql("   veska_pcp.pkg_lote_entrada.v_cancelando_impressao := 0; ");
    q.addSql(" EXCEPTION ");
    q.addSql("   WHEN OTHERS THEN ");
    q.addSql("     veska_pcp.pkg_lote_entrada.v_cancelando_impressao := 0; ");
    q.addSql("     RAISE; ");
    q.addSql(" END; ");
    q.setString("motivo", motivo);
    q.setVariant("id_lote_entrada", idLoteEntrada);
    q.exec();
}

// Clears both marks on the earlier entry, so that it counts again as neither reprocessed nor
// cancelled.
void devolveLancamentoAnterior(const std::string& base, const db::Variant& idLoteAnterior) {
    db::Query q(base);
    q.addSql(" UPDATE /*PRG #8214*/ veska_pcp.lote_entrada ");
    q.addSql("    SET reprocessamento = 0, ");
    q.addSql("        cancelado = 0 ");
    q.addSql("  WHERE id_lote_entrada = :id_lote_entrada ");
    q.setVariant("id_lote_entrada", idLoteAnterior);
    q.exec();
}

// The stock movement that retiring the entry added today is its latest one.
void removeMovimentoDoDia(const std::string& base, const db::Variant& idLoteAnterior) {
    db::Query q(base);
    q.addSql(" DELETE /*PRG #8214*/ FROM veska_pcp.conta_corrente_lote ");
    q.addSql("  WHERE id_conta_corrente_lote = ");
    q.addSql("        (SELECT MAX(id_conta_corrente_lote) ");
    q.addSql("           FROM veska_pcp.conta_corrente_lote ");
    q.addSql("          WHERE id_lote_entrada = :id_lote_entrada ");
    // 0.99999 of a day is 86399 whole seconds, so the range runs from midnight to 23:59:59 today.
    // With no movement in it MAX gives null, and the delete matches no row.
    q.addSql("            AND data_criacao BETWEEN TRUNC(SYSDATE) AND TRUNC(SYSDATE) + 0.99999) ");
    q.setVariant("id_lote_entrada", idLoteAnterior);
    q.exec();
}

void confirma(const std::string& base) {
    db::Query q(base);
    q.addSql("Begin     ");
    q.addSql("  commit; ");
    q.addSql("End;      ");
    q.exec();
}

}  // namespace

std::string mensagemFalhaLancamento(const std::exception& erro) {
    return "Problemas ao gerar Etiqueta Testeira! \r" + std::string(erro.what());
}

void desfazLancamento(const LancamentoADesfazer& lancamento, const std::string& motivo) {
    const std::string& base = lancamento.dataBaseName;
    // Remembers whether any statement ran. A commit covers the connection's whole transaction, so
    // none is sent when there was nothing to undo.
    bool desfez = false;
    if (lancamento.liberaPrateleira) {
        liberaPrateleira(base, lancamento.idLoteEntrada);
        desfez = true;
    }
    if (lancamento.excluiLancamento) {
        excluiLancamento(base, lancamento.idLoteEntrada, motivo);
        desfez = true;
    }
    // These two belong together: the earlier entry becomes valid again, and the stock movement
    // made by retiring it goes away.
    if (!lancamento.idLoteAnteriorRep.isNull()) {
        devolveLancamentoAnterior(base, lancamento.idLoteAnteriorRep);
        removeMovimentoDoDia(base, lancamento.idLoteAnteriorRep);
        desfez = true;
    }
    // Reached only when the steps before it raised nothing, so a partial undo is not committed
    // here.
    if (desfez) confirma(base);
}

void TGeraEtiquetaTesteira::DesfazLancamento(const std::string& motivo) {
    const TEtiqueta& etq = etiqueta;
    // The values follow the field order of LancamentoADesfazer. The earlier entry is passed only
    // when reprocessamento is 1; otherwise a null Variant makes the undo skip that step.
    desfazLancamento(
        {dataBaseNameThread, etq.idLoteEntradaGerado, etq.atualizaPrateleira, etq.geraLoteEntrada,
         etq.reprocessamento == 1 ? etq.idLoteAnteriorRep : db::Variant()},
        motivo);
}

}  // namespace veska::labels
