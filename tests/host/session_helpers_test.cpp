/*
 * Tests the helpers that read and write the database through the session's connection: company,
 * settings, user and server clock, sequences, IN lists, layout use and session parameters. The
 * fixture supplies a database registered as Data_Base, and the helpers find it by that name. Some
 * tests remove or replace that connection to show whether a helper needs it and what happens when
 * it fails. Times are counted in days and compared within a minute.
 */
#include <gtest/gtest.h>

#include "host/session_helpers.h"
#include "host/text_helpers.h"
#include "platform/db/database_error.h"
#include "platform/db/session.h"
#include "tests/support/environment.h"
#include "tests/support/suite_fixture.h"

using namespace veska::host;
using veska::db::Binds;
using veska::db::Query;
using veska::db::TDateTime;
using veska::db::Variant;

namespace {

class SessionHelpers : public ::testing::Test {
  protected:
    veska::test::SuiteFixture suite;

    void exec(const std::string& sql, Binds binds = {}) { suite.db().execute(sql, binds); }
    // For queries that return a row, such as COUNT(*): the first cell is read without a check.
    std::int64_t count(const std::string& sql) { return suite.db().select(sql).rows[0][0].toInt(); }
};

TEST_F(SessionHelpers, CompanyNameIsUpperCaseAndNoCompanyRunsNoStatement) {
    exec(
        "INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico São "
        "João')");
    EXPECT_EQ(NomeEmpresa(1), "FRIGORÍFICO SÃO JOÃO");
    // With the connection gone a statement could not run, so the answers for 0 and -3 show that
    // none is needed.
    veska::db::Session::defaultSession().removeConnection("Data_Base");
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
}

TEST_F(SessionHelpers, LookUpOneValueWithAndWithoutCondition) {
    exec("INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'Sete')");
    // The arguments are table, wanted column, key column, key value and an extra condition, which
    // may be empty.
    EXPECT_EQ(BuscaValor("VESKA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 7, "").toString(),
              "Sete");
    EXPECT_TRUE(BuscaValor("VESKA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 8, "").isNull());
    // The extra condition applies together with the key: company 7 exists, but its name is
    // another, so the result is null.
    EXPECT_TRUE(BuscaValor("VESKA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 7,
                           "RAZAO_SOCIAL = 'Outra'")
                    .isNull());
    // Only a missing row gives null; a statement that fails throws.
    EXPECT_THROW(BuscaValor("VESKA_FIS.NO_TABLE", "X", "Y", 1, ""), veska::db::DatabaseError);
}

TEST_F(SessionHelpers, SettingsReadTheFirstRowOrNull) {
    // The table is still empty here, which gives null and not an error.
    EXPECT_TRUE(BuscaConfiguracao("utiliza_rendimento").isNull());
    exec(
        "INSERT INTO VESKA.CONFIG_VESKA (ARQUIVO_BALANCA, UTILIZA_RENDIMENTO) VALUES "
        "('/tmp/peso.txt', 1)");
    EXPECT_EQ(BuscaConfiguracao("utiliza_rendimento").toInt(), 1);
    EXPECT_EQ(BuscaConfiguracao("arquivo_balanca").toString(), "/tmp/peso.txt");
}

TEST_F(SessionHelpers, UserCompanyAndServerClock) {
    EXPECT_EQ(UsuarioBanco(), suite.db().userName());
    // The lambda is called on the spot, to build the binds within the argument list.
    exec("BEGIN VESKA.PKG_VESKA.SET_EMPRESA(:empresa); END;", [] {
        Binds b;
        b.set("empresa", 3.0);
        return b;
    }());
    EXPECT_EQ(EmpresaAtual().toInt(), 3);
    // Two days back, so that the local time could not pass for the server's.
    suite.db().setClockOffset(-2.0);
    // 1/1440 of a day is one minute, enough for the time that passes between the two readings.
    EXPECT_NEAR(DataHoraServidor().value, TDateTime::now().value - 2.0, 1.0 / 1440);
}

TEST_F(SessionHelpers, SequencesDrawNumbersAndAMissingOneIsNamed) {
    exec("CREATE SEQUENCE VESKA_PCP.SQ_TESTE START WITH 41");
    // Blanks around the name are dropped, and the next call without them goes on with 42 from the
    // same sequence.
    EXPECT_EQ(ProximoSequencial(" VESKA_PCP.SQ_TESTE "), 41.0);
    EXPECT_EQ(ProximoSequencial("VESKA_PCP.SQ_TESTE"), 42.0);
    try {
        ProximoSequencial(" VESKA_PCP.SQ_NENHUMA ");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message names the sequence without the blanks that were passed in.
        EXPECT_STREQ(e.what(), "Sequence VESKA_PCP.SQ_NENHUMA não existe!");
    }
}

// A database that could not answer in time is no missing sequence: its own text reaches the
// operator.
TEST_F(SessionHelpers, ASequenceDrawOnABusyDatabaseKeepsTheDatabasesText) {
    exec("CREATE SEQUENCE VESKA_PCP.SQ_TESTE");
    // Declared outside the block, so the connection outlives the short timeout setting.
    std::shared_ptr<veska::db::Connection> impatient;
    {
        // The variable holds only while this connection opens; the one opened below gets the usual
        // timeout.
        veska::test::VariavelAmbiente timeout("VESKA_DB_BUSY_TIMEOUT", "0.1");
        impatient = suite.openAs();
    }
    // ProximoSequencial looks up Data_Base, so from here on it draws through the impatient
    // connection.
    veska::db::Session::defaultSession().setConnection("Data_Base", impatient);
    // A second connection holds its transaction while the draw runs inside it, so the draw finds
    // the database locked and gives up after its timeout.
    suite.openAs()->atomically([] {
        try {
            ProximoSequencial("VESKA_PCP.SQ_TESTE");
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(),
                         "ORA-00054: resource busy and acquire with NOWAIT specified or timeout "
                         "expired (database is locked)");
        }
    });
    // Once the transaction is over the draw succeeds, and the 1 shows that the failed attempt used
    // up no number.
    EXPECT_EQ(ProximoSequencial("VESKA_PCP.SQ_TESTE"), 1.0);
}

TEST_F(SessionHelpers, InListRowsGoToTheColumnOfTheirType) {
    // The variant's type picks the column: whole and decimal numbers go to NUMERO, text to
    // CARACTER and dates to DATA.
    InsereClausulaIn(9, Variant(std::int64_t{12}));
    InsereClausulaIn(9, Variant(2.5));
    InsereClausulaIn(9, Variant("ABC"));
    InsereClausulaIn(9, Variant(TDateTime::fromDate(2026, 12, 15)));
    // A row under another key, to show at the end that clearing key 9 leaves it alone.
    InsereClausulaIn(1, Variant(std::int64_t{99}));
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM VESKA.CLAUSULA_IN WHERE CHAVE = 9 AND NUMERO IN (12, 2.5)"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VESKA.CLAUSULA_IN WHERE CHAVE = 9 AND CARACTER = 'ABC'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VESKA.CLAUSULA_IN WHERE CHAVE = 9 AND "
                    "DATA = TO_DATE('15/12/2026', 'DD/MM/YYYY')"),
              1);
    try {
        // No column takes a boolean; the call throws and adds no row, so the count below stays at
        // 4.
        InsereClausulaIn(9, Variant(true));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM VESKA.CLAUSULA_IN WHERE CHAVE = 9"), 4);
    LimpaClausulaIn(9);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VESKA.CLAUSULA_IN"), 1);
}

TEST_F(SessionHelpers, LayoutUseIsStampedWithTheServerTime) {
    exec("INSERT INTO VESKA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO) VALUES (5, 'Caixa')");
    // With the server a day ahead, a stamp taken from the local clock would miss by a whole day.
    suite.db().setClockOffset(1.0);
    RegistraUsoLayout("Data_Base", 5);
    const auto stamped =
        suite.db().select("SELECT DATA_UTILIZACAO FROM VESKA_VEN.LAYOUT_EXP").rows[0][0];
    EXPECT_NEAR(stamped.toDateTime().value, TDateTime::now().value + 1.0, 1.0 / 1440);
}

TEST_F(SessionHelpers, SessionParametersAreReadInOrderOnce) {
    // Each row is name, text and position. The positions differ from the order of insertion, and
    // the last name lacks the *BDE* prefix.
    const char* rows[][3] = {{"*BDE*USER NAME", "OPERADOR", "2"},
                             {"*BDE*LANGUAGE", "2", "3"},
                             {"*BDE*SERVER NAME", "plant", "1"},
                             {"OTHER", "kept", "0"}};
    for (const auto& r : rows) {
        Binds b;
        b.set("N", r[0]);
        b.set("C", r[1]);
        b.set("V", std::stod(r[2]));
        exec("INSERT INTO VESKA.VESKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :V)", b);
    }
    // Sorted by position 1, 2, 3, with the prefix cut off and a line break after each entry.
    EXPECT_EQ(LeParametrosSessaoBDE(), "SERVER NAME=plant\nUSER NAME=OPERADOR\nLANGUAGE=2\n");
    // Reading removes the rows, so a second call finds nothing.
    EXPECT_EQ(LeParametrosSessaoBDE(), "");
    // The row without the prefix is neither read nor removed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM VESKA.VESKA_SESSION"), 1);
}

TEST_F(SessionHelpers, CompanyLogoIsTheStoredBytesOrNothing) {
    // No company has been set and none is stored yet, which gives no logo and no error.
    EXPECT_FALSE(LogotipoEmpresa().has_value());
    exec("BEGIN VESKA.PKG_VESKA.SET_EMPRESA(1); END;");
    Binds b;
    b.set("L", Variant(veska::db::Bytes{0x89, 'P', 'N', 'G'}));
    exec(
        "INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (1, 'Um', "
        ":L)",
        b);
    ASSERT_TRUE(LogotipoEmpresa().has_value());
    EXPECT_EQ(LogotipoEmpresa()->size(), 4u);
    veska::db::Session::defaultSession().removeConnection("Data_Base");
    // Without a connection the helper also answers with nothing instead of throwing.
    EXPECT_FALSE(LogotipoEmpresa().has_value());
}

}  // namespace
