// The production routines the library calls, on each backend: written in C++ for the
// embedded engine and in PL/pgSQL for the server, they must answer alike.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "suite_calls.h"
#include "tests/support/suite_fixture.h"

namespace veska::suite {
namespace {

using test::SuiteFixture;
using ::testing::HasSubstr;

// GoogleTest builds a new object, and with it a new `suite`, for each test on each backend. The
// tests count on that: they insert fixed ids such as 1 and read several tables without a WHERE
// clause, so rows left by another test would break them.
class ProductionRoutines : public test::SuiteBackendTest {
  protected:
    db::Connection& db() { return suite.db(); }
    void run(const std::string& sql) { db().execute(sql); }
    // Members are initialised after the base class, so options() can already be called here.
    SuiteFixture suite{options()};
};

TEST_P(ProductionRoutines, AlphanumericIdsAreBase36PaddedAndRefusedWhenTheyDoNotFit) {
    // Seven base-36 digits hold 0 to 36^7 - 1 = 78364164095. 35 is the last single digit, Z, and
    // 36 carries into the next place as 10. The largest value exceeds 32 bits but is exact in a
    // double.
    const std::pair<double, std::string> cases[] = {
        {0, "0000000"}, {35, "000000Z"}, {36, "0000010"}, {78364164095.0, "ZZZZZZZ"}};
    const std::string call = "SELECT VESKA_PCP.SEQUENCE_ALPHANUMERICO(:v, 7) FROM DUAL";
    for (const auto& [valor, id] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(scalar(db(), call, oneBind("v", valor)).toString(), id);
    }
    // 36^7 itself would need an eighth digit. It must raise an error, because a truncated or
    // wrapped result would repeat an id already given to a smaller number.
    EXPECT_THAT(errorOf([&] { scalar(db(), call, oneBind("v", 78364164096.0)); }),
                HasSubstr("ORA-06502: sequence value does not fit in 7 characters"));
    EXPECT_THAT(errorOf([&] { scalar(db(), call, oneBind("v", -1)); }),
                HasSubstr("ORA-06502: negative sequence value"));
}

TEST_P(ProductionRoutines, ALotLabelFillsItsPicture) {
    db::Binds binds = oneBind("d", db::TDateTime::fromDate(2026, 3, 5));
    binds.set("p", "P1");
    binds.set("s", 7);
    // A null picture selects the default one: day, month and year in two digits each, the text
    // bound as :p, and the number padded to three digits, joined by hyphens. In a given picture
    // each braced name is replaced wherever it stands, here {DATA} twice, and the other characters
    // are kept.
    const std::pair<db::Variant, std::string> cases[] = {
        {db::Variant(), "050326-P1-007"},
        {db::Variant("L{SEQUENCIA}/{DATA}{DATA}"), "L007/050326050326"},
    };
    const std::string call =
        "SELECT VESKA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(:d, :p, :s, :f) FROM DUAL";
    for (const auto& [formato, texto] : cases) {
        SCOPED_TRACE(texto);
        binds.set("f", formato);
        EXPECT_EQ(scalar(db(), call, binds).toString(), texto);
    }
    // `binds` still holds the last picture of the loop, so only the date is missing. The whole
    // label is then null, not a text with a gap in it.
    binds.set("d", db::Variant());
    EXPECT_TRUE(scalar(db(), call, binds).isNull());
}

TEST_P(ProductionRoutines, AnOrdersStateFollowsItsClosingAndItsRunningHistory) {
    run("INSERT INTO VESKA_PCP.TABELA_PCP (ID_TABELA_PCP, SITUACAO) VALUES (1, 'A')");
    run("INSERT INTO VESKA_PCP.TABELA_PCP (ID_TABELA_PCP, SITUACAO) VALUES (2, 'A')");
    run("INSERT INTO VESKA_PCP.TABELA_PCP (ID_TABELA_PCP, SITUACAO, DATA_ENCERRAMENTO) "
        "VALUES (3, 'I', SYSDATE)");
    // Order 1 gets two history rows: the first has an end date, the second has none. The state
    // expected below is the S of the second, so the ended row must not win.
    run("INSERT INTO VESKA_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, "
        "ID_TABELA_PCP, SITUACAO, DATA_FIM) VALUES (1, 1, 'A', SYSDATE)");
    run("INSERT INTO VESKA_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, "
        "ID_TABELA_PCP, SITUACAO) VALUES (2, 1, 'S')");
    // One bind named id serves both places where :id stands.
    const std::string state =
        "SELECT VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(:id), "
        "VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(:id) FROM DUAL";
    // Order 2 exists without history and order 9 does not exist at all; both read as not started,
    // and neither raises an error. Order 3 has no history either, yet its closing makes it closed.
    const std::tuple<int, std::string, std::string> cases[] = {{1, "Iniciada", "S"},
                                                               {2, "Não Iniciada", ""},
                                                               {3, "Encerrada", ""},
                                                               {9, "Não Iniciada", ""}};
    for (const auto& [id, situacao, historico] : cases) {
        SCOPED_TRACE(id);
        const auto row = db().select(state, oneBind("id", id)).rows.at(0);
        EXPECT_EQ(row[0].toString(), situacao);
        // The history state is null where there is no history; it is turned into empty text so
        // that it compares with the table's plain strings.
        EXPECT_EQ(row[1].isNull() ? "" : row[1].toString(), historico);
    }
}

TEST_P(ProductionRoutines, AnOrderClosesOnlyWhenNoItemIsOpen) {
    run("INSERT INTO VESKA_PCP.TABELA_PCP (ID_TABELA_PCP, SITUACAO) VALUES (1, 'A')");
    run("INSERT INTO VESKA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "SEQUENCIAL_PRODUTO, SITUACAO) VALUES (10, 1, 5, 'P')");
    const std::string encerra = "BEGIN VESKA_PCP.PKG_TABELA_PCP.ENCERRA_ORDEM_PRODUCAO(1); END;";
    // Folds state and closing date into one text: "A:-" is an order still open, "I:D" one closed
    // with its date set. No WHERE is needed, as there is a single order.
    const std::string situacao =
        "SELECT SITUACAO || ':' || NVL2(DATA_ENCERRAMENTO, 'D', '-') FROM VESKA_PCP.TABELA_PCP";
    // With an item still at P the call changes nothing and raises nothing, since an error would
    // escape run() and fail the test. A caller learns the outcome only by reading the order again.
    run(encerra);
    EXPECT_EQ(scalar(db(), situacao).toString(), "A:-");
    run("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'F'");
    run(encerra);
    EXPECT_EQ(scalar(db(), situacao).toString(), "I:D");
}

TEST_P(ProductionRoutines, TheGrossPackagingWeightIsThePackagingsPlusTheTare) {
    run("INSERT INTO VESKA_VEN.EMBALAGEM (ID_EMBALAGEM, PESO) VALUES (1, 0.5)");
    run("INSERT INTO VESKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_EMBALAGEM) "
        "VALUES (5, 'P5', 1)");
    const std::string peso = "SELECT VESKA_VEN.PESO_BRUTO_PRODUTO(:p, 0, 3, 1, :t) FROM DUAL";
    db::Binds binds = oneBind("p", 5);
    binds.set("t", 0.25);
    // Packaging 0.5 plus tare 0.25 gives 0.75.
    EXPECT_DOUBLE_EQ(scalar(db(), peso, binds).toDouble(), 0.75);
    // A null tare counts as zero and must not turn the whole sum into null.
    binds.set("t", db::Variant());
    EXPECT_DOUBLE_EQ(scalar(db(), peso, binds).toDouble(), 0.5);
    // Product 99 has no row, so the packaging adds nothing and the tare alone comes back.
    binds.set("p", 99);
    binds.set("t", 0.25);
    EXPECT_DOUBLE_EQ(scalar(db(), peso, binds).toDouble(), 0.25);
}

TEST_P(ProductionRoutines, APalletGoesOnlyToAKnownAddress) {
    run("INSERT INTO VESKA_PCP.PALLET (ID_PALLET, SEQUENCIAL_PRODUTO) VALUES (1, 5)");
    run("INSERT INTO VESKA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO) VALUES (40)");
    const std::string aloca = "BEGIN VESKA_PCP.PKG_PALLET.ALOCAR_PALLET(1, :e, 3); END;";
    // Only address 40 was inserted, so 41 is refused with the text of a foreign key violation.
    EXPECT_THAT(
        errorOf([&] { db().execute(aloca, oneBind("e", 41)); }),
        HasSubstr("ORA-02291: integrity constraint violated - warehouse address not found"));
    db().execute(aloca, oneBind("e", 40));
    const auto row =
        db().select("SELECT ID_ENDERECO_ALMOXARIFADO, ID_CAMARA FROM VESKA_PCP.PALLET").rows.at(0);
    EXPECT_EQ(row[0].toInt(), 40);
    EXPECT_EQ(row[1].toInt(), 3);
}

// Without the production workflow the reversal waits for approval; with it, it is done.
TEST_P(ProductionRoutines, AReversalIsAskedForOrDoneAndUnknownKeysAreRefused) {
    run("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA) VALUES (1)");
    run("INSERT INTO VESKA_PCP.MOTIVO_ESTORNO_PRODUCAO (ID_MOTIVO_ESTORNO) VALUES (4)");
    const std::string estorna =
        "BEGIN VESKA_PCP.PKG_LOTE_ENTRADA.ESTORNA_LOTE_ENTRADA(:id, :motivo); END;";
    // Each refusal has one cause: first an unknown lot with a known reason, then the known lot
    // with an unknown reason.
    db::Binds binds = oneBind("id", 2);
    binds.set("motivo", 4);
    EXPECT_THAT(errorOf([&] { db().execute(estorna, binds); }), HasSubstr("ORA-01403"));
    binds.set("id", 1);
    binds.set("motivo", 5);
    EXPECT_THAT(errorOf([&] { db().execute(estorna, binds); }), HasSubstr("ORA-02291"));

    binds.set("motivo", 4);
    db().execute(estorna, binds);
    // The request must carry the reason, the name of the session's user and a date; "D" stands for
    // a date that is set.
    EXPECT_EQ(scalar(db(),
                     "SELECT ID_MOTIVO_ESTORNO || ':' || USUARIO || ':' || "
                     "NVL2(DATA_SOLICITACAO, 'D', '-') FROM VESKA_PCP.SOLICITACAO_ESTORNO")
                  .toString(),
              "4:" + db().userName() + ":D");
    // This row switches the same call to the direct path, where a null reason is accepted.
    run("INSERT INTO VESKA.CONFIG_VESKA (UTILIZA_WF_PRODUCAO) VALUES (1)");
    binds.set("motivo", db::Variant());
    db().execute(estorna, binds);
    EXPECT_EQ(scalar(db(), "SELECT ESTORNO FROM VESKA_PCP.LOTE_ENTRADA").toInt(), 1);
    // The one request is that of the earlier call; the direct reversal sets ESTORNO on the lot and
    // adds none.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM VESKA_PCP.SOLICITACAO_ESTORNO").toInt(), 1);
}

TEST_P(ProductionRoutines, AStockMovementKeepsTheEntrysFieldsAndTheServerTime) {
    // The offset counts in days. Three days are far outside the window checked at the end, so a
    // creation date taken from an unshifted clock would fail.
    db().setClockOffset(3.0);
    const double antes = db().serverNow().value;
    db::Binds binds = oneBind("data", db::TDateTime::fromDate(2026, 1, 20));
    // The arguments go by position, so their order must match the routine's parameters. The box
    // number is passed as text to keep its leading zeros.
    db().execute(
        "BEGIN VESKA_PCP.PKG_CONTA_CORRENTE_LOTE.INCLUIR(7, NULL, NULL, NULL, NULL, NULL, 5, 2, "
        "'000123', :data, 12.5, 7, 3, 'PRD', NULL, 'S', 0); END;",
        binds);
    const auto row = db().select(
                             "SELECT ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, "
                             "NUMERO_CAIXA, DATA_PRODUCAO, PESO, ID_DOCUMENTO, TIPO_MOVIMENTO, "
                             "ESPECIE_MOVIMENTO, ENTRADA_SAIDA, DATA_CRIACAO "
                             "FROM VESKA_PCP.CONTA_CORRENTE_LOTE")
                         .rows.at(0);
    EXPECT_EQ(row[0].toInt(), 7);
    EXPECT_EQ(row[1].toInt(), 5);
    EXPECT_EQ(row[2].toInt(), 2);
    EXPECT_EQ(row[3].toString(), "000123");
    EXPECT_EQ(row[4].toDateTime().value, db::TDateTime::fromDate(2026, 1, 20).value);
    EXPECT_DOUBLE_EQ(row[5].toDouble(), 12.5);
    EXPECT_EQ(row[6].toInt(), 7);
    EXPECT_EQ(row[7].toInt(), 3);
    EXPECT_EQ(row[8].toString(), "PRD");
    EXPECT_EQ(row[9].toString(), "S");
    // Date values count in days, so 1/86400 is one second, which allows for a stored time without
    // fractions, and 1/24 is one hour of room for a slow run.
    EXPECT_GE(row[10].toDateTime().value, antes - 1.0 / 86400);
    EXPECT_LT(row[10].toDateTime().value, antes + 1.0 / 24);
}

VESKA_ON_SUITE_BACKENDS(ProductionRoutines);

}  // namespace
}  // namespace veska::suite
