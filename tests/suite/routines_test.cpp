/*
 * Calls the suite's session and utility routines through plain SQL and anonymous blocks, and
 * checks on each backend what they return or store. A test inserts the rows a routine reads, calls
 * it, and then reads the result or the changed table back through scalar() or select(). Where the
 * answer depends on who is connected, a second connection from openAs() shows that sessions do not
 * share it. Most tests build their own SuiteFixture from options(), while the inconsistency test
 * keeps one as a member because its helpers use it too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/db/database_error.h"
#include "suite_calls.h"
#include "tests/support/suite_fixture.h"

namespace veska::suite {
namespace {

using test::SuiteFixture;
using ::testing::HasSubstr;

// These classes are empty because each only names a group of tests; the backend parameter and
// options() come from the base class.
class PkgVeska : public test::SuiteBackendTest {};
class PkgErro : public test::SuiteBackendTest {};
class PkgLayoutExp : public test::SuiteBackendTest {};
class PkgParametroBalancaItem : public test::SuiteBackendTest {};

// A function without arguments is called without parentheses, and its name may be written in mixed
// case.
constexpr const char* kEmpresaAtual = "select VESKA.PKG_VESKA.Get_Empresa EMPRESA from dual";
constexpr const char* kSetEmpresa = "BEGIN VESKA.PKG_VESKA.SET_EMPRESA(:empresa); END;";

TEST_P(PkgVeska, TheCompanyIsKeptPerConnection) {
    SuiteFixture suite(options());
    // Both connections are open before a company is set, so a value shared between them would show
    // in the checks that follow.
    auto other = suite.openAs();
    EXPECT_TRUE(scalar(suite.db(), kEmpresaAtual).isNull());

    suite.db().execute(kSetEmpresa, oneBind("empresa", 7.0));
    EXPECT_EQ(scalar(suite.db(), kEmpresaAtual).toInt(), 7);
    EXPECT_TRUE(scalar(*other, kEmpresaAtual).isNull());

    // The check runs the other way as well: setting 2 here must leave the 7 of the first
    // connection alone.
    other->execute(kSetEmpresa, oneBind("empresa", 2.0));
    EXPECT_EQ(scalar(*other, kEmpresaAtual).toInt(), 2);
    EXPECT_EQ(scalar(suite.db(), kEmpresaAtual).toInt(), 7);
}

TEST_P(PkgVeska, RightsComeFromTheUsersRowAndAreNullWithoutOne) {
    SuiteFixture suite(options());
    suite.addUser("operador", "x");
    // The row holds the name in capitals although the user is created and logs in as "operador";
    // the lookup has to match the two.
    suite.db().execute(
        "INSERT INTO VESKA.RESTRICAO_USUARIO (USERNAME, NO_INSERT, NO_UPDATE, NO_DELETE) "
        "VALUES ('OPERADOR', 0, 1, 1)");
    const std::string rights =
        "SELECT NVL(veska.pkg_veska.get_NO_INSERT,0) NO_INSERT, "
        "NVL(veska.pkg_veska.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(veska.pkg_veska.get_NO_DELETE,0) NO_DELETE from DUAL";
    // The connection is a temporary that ends with this statement, so the row is copied out of it
    // and not held by reference.
    const auto asOperator = suite.openAs("operador", "x")->select(rights).rows.at(0);
    EXPECT_EQ(asOperator[0].toInt(), 0);
    EXPECT_EQ(asOperator[1].toInt(), 1);
    EXPECT_EQ(asOperator[2].toInt(), 1);
    const auto asAdministrator = suite.db().select(rights).rows.at(0);
    for (const auto& right : asAdministrator) EXPECT_EQ(right.toInt(), 0);
    // NVL hid the difference above: without a row the routine itself answers null, not 0, so
    // callers need the NVL.
    EXPECT_TRUE(scalar(suite.db(), "SELECT veska.pkg_veska.get_NO_DELETE FROM DUAL").isNull());
}

TEST_P(PkgVeska, CompanyPermissionFollowsTheUsersCompanies) {
    SuiteFixture suite(options());
    suite.addUser("operador", "x");
    suite.db().execute(
        "INSERT INTO VESKA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 2)");
    const std::string permission = "SELECT VESKA.PERMISSAO_EMPRESA(:e) FROM DUAL";
    auto operador = suite.openAs("operador", "x");
    EXPECT_EQ(scalar(*operador, permission, oneBind("e", 2)).toInt(), 1);
    EXPECT_EQ(scalar(*operador, permission, oneBind("e", 3)).toInt(), 0);
    // The administrator has no company row and gets 0 like anyone else; there is no exception for
    // that account.
    EXPECT_EQ(scalar(suite.db(), permission, oneBind("e", 2)).toInt(), 0);
}

TEST_P(PkgVeska, SetNlsParametersSucceedsAndWrongArgumentCountsAreRefused) {
    SuiteFixture suite(options());
    EXPECT_NO_THROW(suite.db().execute("BEGIN VESKA.SET_NLS_PARAMETERS; END;"));
    // Only DatabaseError is caught, so another kind of exception fails the test, as does a call
    // that goes through.
    try {
        suite.db().execute("BEGIN VESKA.PKG_VESKA.SET_EMPRESA(1, 2); END;");
        FAIL() << "two arguments accepted";
    } catch (const db::DatabaseError& e) {
        EXPECT_THAT(e.what(), HasSubstr("PLS-00306"));
    }
}

TEST_P(PkgErro, MensagemErroGivesAReadableTextForAnyRawText) {
    SuiteFixture suite(options());
    // Leading ORA codes are removed even when nested, as in "ORA-20002: ORA-20001: Lote fechado",
    // and so is a following ORA-06512 line. A text that is nothing but such a line stays whole,
    // since removing it would leave nothing to show. Text without a code passes unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"ORA-00001: unique constraint violated (UNIQUE constraint failed: X.ID)",
         "Registro já cadastrado. Verifique os dados informados."},
        {"ORA-01017: invalid username/password; logon denied", "Usuário ou senha inválidos."},
        {"ORA-20001: Produto sem ordem de produção\nORA-06512: at line 3",
         "Produto sem ordem de produção"},
        {"ORA-20002: ORA-20001: Lote fechado", "Lote fechado"},
        {"Access violation at address 0040", "Access violation at address 0040"},
        {"ORA-06512: at line 1", "ORA-06512: at line 1"},
        {"", "Erro não identificado."},
    };
    for (const auto& [raw, readable] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(scalar(suite.db(), "select veska.pkg_erro.mensagem_erro(:1) mensagem from dual",
                         oneBind("1", raw))
                      .toString(),
                  readable);
    }
}

TEST_P(PkgErro, TheTextsComeFromTheErrorTable) {
    SuiteFixture suite(options());
    // The stored fragment stands in the middle of the raw text, after the code and before an
    // account number. Its message replaces all of it, so neither the code nor "4.1.02" survives.
    suite.db().execute(
        "INSERT INTO VESKA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, TRECHO, MENSAGEM) "
        "VALUES (100, 'CTB_FALTA_CONTA', 'Conta contábil não cadastrada.')");
    EXPECT_EQ(scalar(suite.db(), "select veska.pkg_erro.mensagem_erro(:1) from dual",
                     oneBind("1", "ORA-20100: CTB_FALTA_CONTA 4.1.02"))
                  .toString(),
              "Conta contábil não cadastrada.");
}

class Inconsistencies : public test::SuiteBackendTest {
  protected:
    // The connection is a parameter because a pending row belongs to the session that inserts it.
    void addPending(db::Connection& c, const std::string& documento) {
        c.execute(
            "INSERT INTO VESKA_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, DOCUMENTO, "
            "DESCRICAO_ERRO) VALUES (1, SYSDATE, :DOC, 'Conta inexistente')",
            oneBind("DOC", documento));
    }
    // Counts the recorded rows of all sessions, so a row recorded for the wrong one is counted
    // too.
    std::size_t recorded() {
        return suite.db()
            .select("SELECT * FROM VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO")
            .rows.size();
    }
    // The uneven spacing, with no blank before END, is part of the test: the block must be
    // accepted as it stands.
    const char* grava = "BEGIN  VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
    // One block runs a routine and a plain DELETE; the routine deals with the pending rows, the
    // DELETE with the recorded ones.
    const char* zera =
        "BEGIN  VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";
    SuiteFixture suite{options()};
};

TEST_P(Inconsistencies, GravaRecordsTheSessionsOwnAndZeraForgetsThem) {
    auto other = suite.openAs();
    addPending(suite.db(), "NF 10");
    addPending(*other, "NF 20");

    suite.db().execute(grava);
    const auto rows =
        suite.db().select("SELECT DOCUMENTO FROM VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO").rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), "NF 10");

    suite.db().execute(zera);
    EXPECT_EQ(recorded(), 0u);
    // Recording again shows that the pending row is gone as well. Had only the DELETE taken
    // effect, NF 10 would come back and the count would be 1.
    suite.db().execute(grava);
    EXPECT_EQ(recorded(), 0u);
}

TEST_P(PkgLayoutExp, SetarDataUtilizacaoStampsTheServerTime) {
    SuiteFixture suite(options());
    auto& db = suite.db();
    db.execute("INSERT INTO VESKA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO) VALUES (5, 'Caixa')");
    db.execute("INSERT INTO VESKA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO) VALUES (6, 'Pallet')");
    // The offset is ten and a half days, so a stamp from the unshifted clock cannot pass for the
    // server's time.
    db.setClockOffset(10.5);

    // The two readings enclose the call, and the comparison below adds a second on either side for
    // rounding of the stored time.
    const double before = db::TDateTime::now().value + 10.5;
    // The placeholder is in small letters and the bind in capitals; names must match regardless of
    // case.
    db.execute(
        " begin \n   veska_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); \n end; ",
        oneBind("ID_LAYOUT_EXP", 5.0));
    const double after = db::TDateTime::now().value + 10.5;

    const auto rows =
        db.select("SELECT DATA_UTILIZACAO FROM VESKA_VEN.LAYOUT_EXP ORDER BY ID_LAYOUT_EXP").rows;
    const double stamped = rows.at(0).at(0).toDateTime().value;
    EXPECT_GE(stamped, before - 1.0 / 86400);
    EXPECT_LE(stamped, after + 1.0 / 86400);
    // Layout 6 was not named in the call and must keep its null date.
    EXPECT_TRUE(rows.at(1).at(0).isNull());
}

TEST_P(PkgParametroBalancaItem, SetarPortaSerialBalancaStoresThePortOfThatItem) {
    SuiteFixture suite(options());
    auto& db = suite.db();
    // Both items start on COM1, so an update that ignored the item's id would show in the second
    // row.
    db.execute(
        "INSERT INTO VESKA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, PORTA) "
        "VALUES (1, 'COM1')");
    db.execute(
        "INSERT INTO VESKA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, PORTA) "
        "VALUES (2, 'COM1')");
    db::Binds binds = oneBind("p_id_parametro_balanca_item", 1.0);
    binds.set("p_porta", "COM3");
    db.execute(
        " begin  \n   veska_pcp.pkg_parametro_balanca_item.setar_porta_serial_balanca("
        ":p_id_parametro_balanca_item, \n:p_porta); \n end; ",
        binds);
    const auto rows = db.select(
                            "SELECT PORTA FROM VESKA_PCP.PARAMETRO_BALANCA_ITEM ORDER BY "
                            "ID_PARAMETRO_BALANCA_ITEM")
                          .rows;
    EXPECT_EQ(rows.at(0).at(0).toString(), "COM3");
    EXPECT_EQ(rows.at(1).at(0).toString(), "COM1");
}

// A TEST_P body runs only for a fixture class that is instantiated, so a new class in this group
// needs its own line here.
VESKA_ON_SUITE_BACKENDS(PkgVeska);
VESKA_ON_SUITE_BACKENDS(PkgErro);
VESKA_ON_SUITE_BACKENDS(Inconsistencies);
VESKA_ON_SUITE_BACKENDS(PkgLayoutExp);
VESKA_ON_SUITE_BACKENDS(PkgParametroBalancaItem);

}  // namespace
}  // namespace veska::suite
