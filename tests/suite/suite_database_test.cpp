/*
 * Checks how a suite database is created, opened and reset, and how the text of schema files is
 * split into statements. The lists of names are tried one by one against a new database: a count
 * for a table, NEXTVAL for a sequence, isRoutine() for a routine. Other tests hold the line
 * between databases that may be replaced and those that must be left alone: init refuses an
 * existing one, open refuses an older schema version, and both open and reset refuse a foreign
 * one. The SuiteDatabaseOn tests run on each backend, the plain ones after them once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/db/database_error.h"
#include "suite/demo_plant.h"
#include "suite/schema_files.h"
#include "suite/suite_database.h"
#include "suite/suite_mark.h"
#include "tests/support/suite_fixture.h"

namespace veska::suite {
namespace {

using test::SuiteFixture;
using ::testing::HasSubstr;

// What the library's statements name, written out here rather than read from the schema
// files that init runs: a table missing from those files must fail this test.
const char* const kLibraryTables[] = {
    "ALL_USERS",
    "VESKA.CLAUSULA_IN",
    "VESKA.CONFIG_VESKA",
    "VESKA.VESKA_SESSION",
    "VESKA_FIS.EMPRESA",
    "VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO",
    "VESKA_MAT.ALMOXARIFADO",
    "VESKA_MAT.MATERIAL",
    "VESKA_MAT.PARAMETRO_MATERIAIS",
    "VESKA_PCP.BALANCA",
    "VESKA_PCP.CONTA_CORRENTE_LOTE",
    "VESKA_PCP.ETIQUETA_INTERNA",
    "VESKA_PCP.FAMILIA",
    "VESKA_PCP.FAMILIA_COMPOSICAO_PRODUTO",
    "VESKA_PCP.FAMILIA_MATERIA_PRIMA",
    "VESKA_PCP.GRUPO",
    "VESKA_PCP.ITEM_PRATELEIRA",
    "VESKA_PCP.ITEM_TABELA_PCP",
    "VESKA_PCP.LINHA_PRODUCAO",
    "VESKA_PCP.LOTE_ENTRADA",
    "VESKA_PCP.LOTE_ENTRADA_LOTE_ABATE",
    "VESKA_PCP.PARAMETRO_BALANCA",
    "VESKA_PCP.PARAMETRO_BALANCA_ITEM",
    "VESKA_PCP.PARAMETRO_LOTE",
    "VESKA_PCP.PARAMETRO_NUMERO_ETIQUETA",
    "VESKA_PCP.PRATELEIRA",
    "VESKA_PCP.PRODUCAO_AUTOMATICA",
    "VESKA_PCP.RECEPCAO_ITEM_RASTREADO",
    "VESKA_PCP.SEGUNDA_VIA",
    "VESKA_PCP.TABELA_PCP",
    "VESKA_PEC.CARCACA_PESAGEM",
    "VESKA_PEC.DESTINO_ABATE",
    "VESKA_PEC.LOTE_ABATE",
    "VESKA_PEC.ORDEM_COMPRA_GADO",
    "VESKA_PEC.PESAGEM_DESOSSA",
    "VESKA_PEC.REGISTRO_ABATE",
    "VESKA_VEN.LAYOUT_EXP",
    "VESKA_VEN.LAYOUT_EXP_CAMPO",
    "VESKA_VEN.LAYOUT_EXP_REGISTRO",
    "VESKA_VEN.ORDEM_VENDA",
    "VESKA_VEN.PRODUTO",
    "VESKA_VEN.PRODUTO_PCP",
    "VESKA_VEN.RECEPCAO_PRODUTO",
};
// Kept by hand like the tables: a sequence that a new library statement draws from has to be added
// here, or this test will not notice that the schema lacks it.
const char* const kLibrarySequences[] = {
    "VESKA_PCP.SQ_CONTA_CORRENTE_LOTE",     "VESKA_PCP.SQ_LOTE_ENTRADA",
    "VESKA_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE", "VESKA_PCP.SQ_NUMERO_CAIXA",
    "VESKA_PCP.SQ_PRODUCAO_AUTOMATICA",
};

// The routines the library calls: C++ on the embedded engine, the server's functions on
// PostgreSQL.
const char* const kLibraryRoutines[] = {
    "SYS.SET_ROLE",
    "VESKA.PERMISSAO_EMPRESA",
    "VESKA.PKG_ERRO.MENSAGEM_ERRO",
    "VESKA.PKG_VESKA.GET_EMPRESA",
    "VESKA.PKG_VESKA.GET_NO_DELETE",
    "VESKA.PKG_VESKA.GET_NO_INSERT",
    "VESKA.PKG_VESKA.GET_NO_UPDATE",
    "VESKA.PKG_VESKA.SET_EMPRESA",
    "VESKA.SET_NLS_PARAMETERS",
    "VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
    "VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
    "VESKA_PCP.PKG_CONTA_CORRENTE_LOTE.INCLUIR",
    "VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO",
    "VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP",
    "VESKA_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO",
    "VESKA_PCP.PKG_LOTE_ENTRADA.APAGAR_PROCESSOS_FABRICACAO",
    "VESKA_PCP.PKG_LOTE_ENTRADA.ESTORNA_LOTE_ENTRADA",
    "VESKA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE",
    "VESKA_PCP.PKG_PALLET.ALOCAR_PALLET",
    "VESKA_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA",
    "VESKA_PCP.PKG_TABELA_PCP.ENCERRA_ORDEM_PRODUCAO",
    "VESKA_PCP.SEQUENCE_ALPHANUMERICO",
    "VESKA_VEN.PESO_BRUTO_PRODUTO",
    "VESKA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO",
};

class SuiteDatabaseOn : public test::SuiteBackendTest {
  protected:
    // For databases a test makes itself: without the demo plant, rows found later can only be the
    // test's own, and the Minimal hash cost is enough because no login is tested on them.
    InitOptions minimal() const { return {.demoPlant = false, .hashCost = HashCost::Minimal}; }
};

TEST_P(SuiteDatabaseOn, InitCreatesWhatTheLibrarysStatementsName) {
    SuiteFixture suite(options());
    // A control: if a query on an unknown table did not throw, the checks below would pass for
    // missing tables too.
    const std::string missing = "VESKA_PCP.SEM_TABELA";
    EXPECT_THROW(suite.db().select("SELECT COUNT(*) FROM " + missing), db::DatabaseError);
    // COUNT(*) gives a row even for an empty table, so only a missing or unreadable table fails.
    // The loop variable is a std::string so that it can be joined to the SQL text.
    for (const std::string table : kLibraryTables)
        EXPECT_NO_THROW(suite.db().select("SELECT COUNT(*) FROM " + table)) << table;
    for (const std::string sequence : kLibrarySequences)
        EXPECT_NO_THROW(suite.db().select("SELECT " + sequence + ".NEXTVAL FROM DUAL")) << sequence;
    // The routines are looked up on a session opened afterwards, since they must be there for each
    // new connection and not only for the fixture's own.
    auto session = suite.openAs();
    for (const std::string routine : kLibraryRoutines)
        EXPECT_TRUE(session->isRoutine(routine)) << routine;
    // The package exists but the routine does not, so isRoutine() must look at the full name.
    EXPECT_FALSE(session->isRoutine("VESKA.PKG_VESKA.SEM_ROTINA"));
    EXPECT_EQ(suiteSchemaVersion(suite.db()), kSchemaVersion);
    EXPECT_EQ(suite.db().userName(), onServer() ? "VESKA_ADMIN" : "SYSTEM");
}

TEST_P(SuiteDatabaseOn, InitWithoutDemoPlantLeavesTheTablesEmpty) {
    SuiteFixture suite(options());
    EXPECT_TRUE(suite.db().select("SELECT * FROM VESKA_FIS.EMPRESA").rows.empty());
    // The administrator's session runs this query, yet that account must not be listed as a suite
    // user.
    EXPECT_TRUE(suite.db().select("SELECT * FROM ALL_USERS").rows.empty());
}

TEST_P(SuiteDatabaseOn, DemoPlantHasOneCompanyTheSettingsRowAndTheDemoAccounts) {
    SuiteFixture suite(options(true));
    auto& db = suite.db();
    EXPECT_EQ(db.select("SELECT CODIGO_EMPRESA FROM VESKA_FIS.EMPRESA").rows.size(), 1u);
    EXPECT_EQ(db.select("SELECT * FROM VESKA.CONFIG_VESKA").rows.size(), 1u);
    const auto users = db.select("SELECT USERNAME FROM ALL_USERS ORDER BY USERNAME").rows;
    // An ASSERT, not an EXPECT: with fewer rows the indexing below would read past the end.
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0][0].toString(), "OPERADOR");
    EXPECT_EQ(users[1][0].toString(), "SUPERVISOR");
    // The accounts include roles besides users. A user's password is proved by opening a session,
    // a role's by enabling it on the connection that is already open.
    for (const auto& account : readDemoAccounts()) {
        SCOPED_TRACE(account.name);
        if (account.kind == DemoAccount::Kind::User)
            EXPECT_NO_THROW(suite.openAs(account.name, account.password));
        else
            EXPECT_NO_THROW(
                db.execute("SET ROLE " + account.name + " IDENTIFIED BY " + account.password));
    }
}

TEST_P(SuiteDatabaseOn, InitRefusesAnExistingDatabase) {
    SuiteFixture suite(options());
    EXPECT_THROW(SuiteDatabase::init(suite.path()), std::runtime_error);
    // The fixture's connection must still work, on tables that are still there, after the refused
    // init.
    EXPECT_TRUE(suite.db().select("SELECT * FROM VESKA.CLAUSULA_IN").rows.empty());
}

// A server's database stays (it is the plant's); a file is made again. An older schema
// version, which nothing opens any more, is what reset is for.
TEST_P(SuiteDatabaseOn, ResetReplacesASuiteDatabase) {
    SuiteFixture suite(options());
    // On the server the fixture's own database is reset; on the embedded engine a second file is
    // made, so the fixture's file is left out of it.
    const std::string target = onServer() ? suite.path() : (suite.folder() / "reset.db").string();
    if (!onServer()) SuiteDatabase::init(target, minimal());
    {
        // The inner scope closes this connection before the target is opened and reset below.
        auto old = SuiteDatabase::open(target);
        // A marker row: it must be gone after the reset, which tells a rebuilt database from one
        // whose version number was merely raised.
        old->execute("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA) VALUES (1)");
        old->setSetting("suite_schema_version", kSchemaVersion - 1);  // made by an older program
    }
    // One version below the current one is enough for open to refuse, while reset accepts the same
    // database.
    EXPECT_THROW(SuiteDatabase::open(target), db::DatabaseError);
    auto fresh = SuiteDatabase::reset(target, minimal());
    EXPECT_TRUE(fresh->select("SELECT * FROM VESKA_PCP.LOTE_ENTRADA").rows.empty());
    EXPECT_EQ(suiteSchemaVersion(*fresh), kSchemaVersion);
}

// Another program's database, with a table in a schema named as one of the suite's.
TEST_P(SuiteDatabaseOn, ResetAndOpenRefuseADatabaseThatIsNoSuiteDatabase) {
    SuiteFixture suite(options());
    // Null on the embedded engine, where a file in the fixture's folder serves instead. On the
    // server the object is kept in a variable so that it lives as long as its address is used.
    const auto server = onServer() ? std::make_unique<test::BackendDatabase>(GetParam()) : nullptr;
    const std::string other = server ? server->address() : (suite.folder() / "other.db").string();
    // Opening does not create a database unless asked to, so the flag is needed for this first
    // connection only.
    db::OpenOptions create;
    create.create = true;
    {
        auto connection = db::Connection::open(other, create);
        connection->createSchema("VESKA");
        connection->execute("CREATE TABLE VESKA.KEEP_ME (X NUMBER)");
    }
    EXPECT_THROW(SuiteDatabase::reset(other), std::runtime_error);
    EXPECT_THROW(SuiteDatabase::open(other), std::runtime_error);
    // Reading the table again shows that the refusal came before anything was dropped.
    EXPECT_NO_THROW(db::Connection::open(other)->select("SELECT * FROM VESKA.KEEP_ME"));
}

VESKA_ON_SUITE_BACKENDS(SuiteDatabaseOn);

TEST(SuiteDatabase, ResetRefusesAFileThatIsNoDatabase) {
    SuiteFixture suite;
    const auto text = suite.folder() / "notes.txt";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // reset looks at the file.
    std::ofstream(text) << "not a database\n";
    EXPECT_THROW(SuiteDatabase::reset(text.string()), std::runtime_error);
    // Reset makes a suite's file anew, so it must recognise the content before it removes
    // anything.
    EXPECT_TRUE(std::filesystem::exists(text));
}

TEST(SuiteDatabase, ConnectionsToOtherDatabasesGetNoSuiteRoutines) {
    SuiteFixture suite;  // the suite's open hook is installed
    auto memory = db::Connection::open(":memory:");
    EXPECT_FALSE(memory->isRoutine("VESKA.PKG_VESKA.GET_EMPRESA"));
    // The same name is found on a suite connection, so the refusal above is not due to a misspelt
    // routine.
    EXPECT_TRUE(suite.openAs()->isRoutine("VESKA.PKG_VESKA.GET_EMPRESA"));
}

// One input with the statements expected from it, in order and without their closing semicolons;
// the name only labels a failure.
struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> statements;
};

TEST(SchemaFiles, SplitStatementsAtSemicolonsThatEndALine) {
    // Lines lose their indentation and are joined again by a line break, so "  X NUMBER" becomes
    // "X NUMBER". Blank lines and lines starting with -- are dropped first, so the semicolon
    // ending "-- note;" closes nothing. The one in 'a;b' is kept because more text follows it on
    // its line.
    const SplitCase cases[] = {
        {"one per line",
         "SELECT 1 FROM DUAL;\nSELECT 2 FROM DUAL;\n",
         {"SELECT 1 FROM DUAL", "SELECT 2 FROM DUAL"}},
        {"several lines", "CREATE TABLE A (\n  X NUMBER\n);", {"CREATE TABLE A (\nX NUMBER\n)"}},
        {"comments and blanks",
         "-- note;\n\n  -- more\nSELECT 1 FROM DUAL;",
         {"SELECT 1 FROM DUAL"}},
        {"semicolon inside a line",
         "INSERT INTO T VALUES ('a;b');",
         {"INSERT INTO T VALUES ('a;b')"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitStatements(c.text), c.statements);
    }
    // The second statement lacks its semicolon. The rest must raise an error, or a schema file cut
    // short would leave out its last statement unnoticed.
    EXPECT_THROW(splitStatements("SELECT 1 FROM DUAL;\nSELECT 2 FROM DUAL\n"), std::runtime_error);
}

}  // namespace
}  // namespace veska::suite
