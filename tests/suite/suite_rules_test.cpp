// What the suite database does by itself: column defaults of production entries, the delete
// rule of a cancelled entry, and the IN-list table private to each connection and thread.
#include <gtest/gtest.h>

#include <thread>

#include "platform/db/connection.h"
#include "tests/support/suite_fixture.h"

namespace veska::suite {
namespace {

using test::SuiteFixture;

class SuiteRules : public test::SuiteBackendTest {};

std::int64_t count(db::Connection& c, const std::string& sql) {
    return c.select(sql).rows.at(0).at(0).toInt();
}

TEST_P(SuiteRules, AnEntryThatLeavesOutItsLabelDateAndUserGetsTheServerClockAndUser) {
    SuiteFixture suite(options());
    suite.db().setClockOffset(2.0);
    const double antes = suite.db().serverNow().value;
    suite.db().execute("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA) VALUES (1)");
    suite.db().execute(
        "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, DATA_ETIQUETA, USUARIO_CRIACAO, "
        "ESTORNO) VALUES (2, TO_DATE('01/02/2026', 'DD/MM/YYYY'), 'OUTRO', 1)");
    const auto rows = suite.db()
                          .select(
                              "SELECT DATA_ETIQUETA, USUARIO_CRIACAO, ESTORNO, EXPEDIDO FROM "
                              "VESKA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA")
                          .rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_GE(rows[0][0].toDateTime().value, antes);
    EXPECT_LT(rows[0][0].toDateTime().value, antes + 1.0 / 24);
    EXPECT_EQ(rows[0][1].toString(), onServer() ? "VESKA_ADMIN" : "SYSTEM");
    EXPECT_EQ(rows[0][2].toInt(), 0);
    EXPECT_EQ(rows[0][3].toInt(), 0);
    EXPECT_EQ(rows[1][0].toDateTime().value, db::TDateTime::fromDate(2026, 2, 1).value);
    EXPECT_EQ(rows[1][1].toString(), "OUTRO");
    EXPECT_EQ(rows[1][2].toInt(), 1);
}

TEST_P(SuiteRules, ACancelledEntryKeepsItsAutomationRecordWithoutTheEntry) {
    SuiteFixture suite(options());
    auto& db = suite.db();
    db.execute(
        "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA) VALUES (7, 'X')");
    db.execute(
        "INSERT INTO VESKA_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, ID_LOTE_ENTRADA) "
        "VALUES (1, 7)");
    db.execute(
        "BEGIN VESKA_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO := 1; "
        "DELETE FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 7; "
        "VESKA_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO := 0; END;");
    const auto record = db.select(
                              "SELECT ID_LOTE_ENTRADA, ORIGEM_AUTOMATICA FROM "
                              "VESKA_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRODUCAO_AUTOMATICA = 1")
                            .rows;
    ASSERT_EQ(record.size(), 1u);
    EXPECT_TRUE(record[0][0].isNull());
    EXPECT_EQ(record[0][1].toInt(), 1);  // the line's own records are automatic by default
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA_CANCELADO"), 1);
}

// Each caller clears its key, writes its values and reads them back; two stations (two
// connections) or the window and the reading thread (two threads of one connection) with
// the same key never see each other's rows.
void fillInList(db::Connection& c, int value) {
    db::Binds b;
    b.set("V", value);
    EXPECT_EQ(c.execute("DELETE VESKA.CLAUSULA_IN WHERE CHAVE = 9"), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c.execute("INSERT INTO VESKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, :V)", b), 1);
}

std::vector<db::Variant> inListValues(db::Connection& c) {
    return c
        .select("SELECT COUNT(*), MIN(NUMERO), MAX(NUMERO) FROM VESKA.CLAUSULA_IN WHERE CHAVE = 9")
        .rows.at(0);
}

TEST_P(SuiteRules, InListRowsArePrivateToTheirConnection) {
    SuiteFixture suite(options());
    auto other = suite.openAs();
    fillInList(suite.db(), 1);
    fillInList(*other, 2);
    const auto mine = inListValues(suite.db());
    EXPECT_EQ(mine[0].toInt(), 3);
    EXPECT_EQ(mine[1].toInt(), 1);
    EXPECT_EQ(mine[2].toInt(), 1);
    EXPECT_EQ(inListValues(*other)[1].toInt(), 2);
    EXPECT_EQ(suite.db().execute("DELETE VESKA.CLAUSULA_IN WHERE CHAVE = 9"), 3);
    EXPECT_EQ(inListValues(*other)[0].toInt(), 3);
}

// On the embedded engine the rows are also private to the thread that writes them (a
// server's session does not know the client's threads).
TEST(SuiteRulesEmbedded, InListRowsArePrivateToTheirThread) {
    SuiteFixture suite;
    fillInList(suite.db(), 1);
    std::vector<db::Variant> fromThread;
    std::thread([&] {
        fillInList(suite.db(), 3);
        fromThread = inListValues(suite.db());
    }).join();
    const auto mine = inListValues(suite.db());
    EXPECT_EQ(mine[0].toInt(), 3);
    EXPECT_EQ(mine[2].toInt(), 1);
    EXPECT_EQ(fromThread[0].toInt(), 3);
    EXPECT_EQ(fromThread[1].toInt(), 3);
}

VESKA_ON_SUITE_BACKENDS(SuiteRules);

}  // namespace
}  // namespace veska::suite
