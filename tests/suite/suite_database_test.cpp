#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/db/database_error.h"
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
const char* const kLibrarySequences[] = {
    "VESKA_PCP.SQ_CONTA_CORRENTE_LOTE",     "VESKA_PCP.SQ_LOTE_ENTRADA",
    "VESKA_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE", "VESKA_PCP.SQ_NUMERO_CAIXA",
    "VESKA_PCP.SQ_PRODUCAO_AUTOMATICA",
};

TEST(SuiteDatabase, InitCreatesWhatTheLibrarysStatementsName) {
    SuiteFixture suite;
    const std::string missing = "VESKA_PCP.SEM_TABELA";
    EXPECT_THROW(suite.db().select("SELECT COUNT(*) FROM " + missing), db::DatabaseError);
    for (const std::string table : kLibraryTables)
        EXPECT_NO_THROW(suite.db().select("SELECT COUNT(*) FROM " + table)) << table;
    for (const std::string sequence : kLibrarySequences)
        EXPECT_NO_THROW(suite.db().select("SELECT " + sequence + ".NEXTVAL FROM DUAL")) << sequence;
    EXPECT_EQ(suiteSchemaVersion(suite.db()), kSchemaVersion);
    EXPECT_EQ(suite.db().userName(), "SYSTEM");
}

TEST(SuiteDatabase, InitWithoutDemoPlantLeavesTheTablesEmpty) {
    SuiteFixture suite;
    EXPECT_TRUE(suite.db().select("SELECT * FROM VESKA_FIS.EMPRESA").rows.empty());
    EXPECT_TRUE(suite.db().select("SELECT * FROM ALL_USERS").rows.empty());
}

TEST(SuiteDatabase, DemoPlantHasOneCompanyTheSettingsRowAndTheDemoAccounts) {
    SuiteFixture suite({.demoPlant = true});
    auto& db = suite.db();
    EXPECT_EQ(db.select("SELECT CODIGO_EMPRESA FROM VESKA_FIS.EMPRESA").rows.size(), 1u);
    EXPECT_EQ(db.select("SELECT * FROM VESKA.CONFIG_VESKA").rows.size(), 1u);
    const auto users = db.select("SELECT USERNAME FROM ALL_USERS ORDER BY USERNAME").rows;
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0][0].toString(), "OPERADOR");
    EXPECT_EQ(users[1][0].toString(), "SUPERVISOR");
    EXPECT_EQ(db.select("SELECT ROLE FROM SYS.DBA_ROLES WHERE ROLE = 'VESKA_USER'").rows.size(),
              1u);
}

TEST(SuiteDatabase, InitRefusesAnExistingFile) {
    SuiteFixture suite;
    EXPECT_THROW(SuiteDatabase::init(suite.path()), std::runtime_error);
    EXPECT_TRUE(suite.db().select("SELECT * FROM VESKA.CLAUSULA_IN").rows.empty());
}

TEST(SuiteDatabase, ResetReplacesASuiteDatabase) {
    SuiteFixture suite;
    const std::string copy = (suite.folder() / "reset.db").string();
    SuiteDatabase::init(copy, {.demoPlant = false, .hashCost = HashCost::Minimal})
        ->execute("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA) VALUES (1)");
    auto fresh = SuiteDatabase::reset(copy, {.demoPlant = false, .hashCost = HashCost::Minimal});
    EXPECT_TRUE(fresh->select("SELECT * FROM VESKA_PCP.LOTE_ENTRADA").rows.empty());
}

TEST(SuiteDatabase, ResetAndOpenRefuseAFileThatIsNoSuiteDatabase) {
    SuiteFixture suite;
    const std::string other = (suite.folder() / "other.db").string();
    db::OpenOptions create;
    create.create = true;
    db::Connection::open(other, create)->execute("CREATE TABLE KEEP_ME (X NUMBER)");

    EXPECT_THROW(SuiteDatabase::reset(other), std::runtime_error);
    EXPECT_THROW(SuiteDatabase::open(other), std::runtime_error);
    EXPECT_NO_THROW(db::Connection::open(other)->select("SELECT * FROM KEEP_ME"));

    const auto text = suite.folder() / "notes.txt";
    std::ofstream(text) << "not a database\n";
    EXPECT_THROW(SuiteDatabase::reset(text.string()), std::runtime_error);
    EXPECT_TRUE(std::filesystem::exists(text));
}

TEST(SuiteDatabase, ConnectionsToOtherDatabasesGetNoSuiteRoutines) {
    SuiteFixture suite;  // the suite's open hook is installed
    auto memory = db::Connection::open(":memory:");
    EXPECT_FALSE(memory->isRoutine("VESKA.PKG_VESKA.GET_EMPRESA"));
    EXPECT_TRUE(suite.openAs()->isRoutine("VESKA.PKG_VESKA.GET_EMPRESA"));
}

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> statements;
};

TEST(SchemaFiles, SplitStatementsAtSemicolonsThatEndALine) {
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
    EXPECT_THROW(splitStatements("SELECT 1 FROM DUAL;\nSELECT 2 FROM DUAL\n"), std::runtime_error);
}

}  // namespace
}  // namespace veska::suite
