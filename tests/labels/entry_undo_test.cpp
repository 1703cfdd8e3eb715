/*
 * Checks that undoing a production entry deletes it and records a cancellation with its reason,
 * that a plain delete records none, and that a package flag reads 0 again whether the undo
 * succeeds or throws.
 */
#include <gtest/gtest.h>

#include "labels/entry_undo.h"
#include "labels/label_engine.h"
#include "platform/db/database_error.h"
#include "tests/support/suite_fixture.h"

namespace veska::labels {
namespace {

constexpr const char* kCancelando = "VESKA_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO";

// Each test starts with entries 1 and 2 in a fresh suite, so the counts below run from 2 down to
// 0.
class EntryUndo : public ::testing::Test {
  protected:
    EntryUndo() {
        for (const char* id : {"1", "2"})
            suite.db().execute(
                std::string("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA) VALUES (") + id +
                ")");
    }
    // The engine's request names the entry as generated by the job, which is what DesfazLancamento
    // goes by.
    static TGeraEtiquetaTesteira motor(double entrada) {
        TEtiqueta etq;
        etq.geraLoteEntrada = true;
        etq.idLoteEntradaGerado = entrada;
        return TGeraEtiquetaTesteira(etq, false);
    }
    db::Variant contagem(const std::string& tabela) const {
        return suite.db().select("SELECT COUNT(*) FROM " + tabela).rows.at(0).at(0);
    }

    test::SuiteFixture suite;
};

// Only the undo's own delete is recorded as a cancellation: a plain delete afterwards is not.
// The undo needs no engine: the connection and the entry are enough.
TEST_F(EntryUndo, OnlyTheUndoRecordsACancellation) {
    LancamentoADesfazer lancamento;
    lancamento.dataBaseName = "data_base";
    lancamento.idLoteEntrada = 1;
    lancamento.excluiLancamento = true;
    desfazLancamento(lancamento, "02-Sem dados");
    // Entry 2 goes without the undo, so the cancellations must still hold the row of entry 1
    // alone.
    suite.db().execute("DELETE FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 2");
    EXPECT_EQ(contagem("VESKA_PCP.LOTE_ENTRADA"), db::Variant(0));
    EXPECT_EQ(suite.db()
                  .select("SELECT ID_LOTE_ENTRADA, MOTIVO FROM "
                          "VESKA_PCP.LOTE_ENTRADA_CANCELADO")
                  .rows,
              (std::vector<std::vector<db::Variant>>{{1, "02-Sem dados"}}));
    EXPECT_EQ(suite.db().packageVariable(kCancelando), db::Variant(0));
}

TEST_F(EntryUndo, AFailingDeleteRaisesAndPutsTheCancellingFlagDown) {
    // Without the table for cancellations the undo cannot record its reason, so the delete fails.
    suite.db().execute("DROP TABLE VESKA_PCP.LOTE_ENTRADA_CANCELADO");
    EXPECT_THROW(motor(1).DesfazLancamento("03-Layout"), db::DatabaseError);
    EXPECT_EQ(suite.db().packageVariable(kCancelando), db::Variant(0));
    // Neither entry is lost: the failed delete removed nothing.
    EXPECT_EQ(contagem("VESKA_PCP.LOTE_ENTRADA"), db::Variant(2));
}

}  // namespace
}  // namespace veska::labels
