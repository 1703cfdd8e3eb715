#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/db/database_error.h"
#include "suite/schema_files.h"
#include "suite/suite_database.h"
#include "suite/suite_mark.h"
#include "tests/support/suite_fixture.h"

namespace veska::suite {
namespace {

using test::SuiteFixture;
using ::testing::HasSubstr;

// The name after CREATE TABLE / CREATE VIEW, or empty for any other statement.
std::string createdName(const std::string& statement) {
    std::istringstream words(statement);
    std::string create, kind, name;
    words >> create >> kind >> name;
    if (create != "CREATE" || (kind != "TABLE" && kind != "VIEW")) return {};
    return name.substr(0, name.find('('));
}

TEST(SuiteDatabase, InitCreatesEveryTableAndViewOfTheSchemaFiles) {
    SuiteFixture suite;
    int created = 0;
    for (const auto& schema : suiteSchemas()) {
        for (const auto& file : schemaFiles(schema)) {
            for (const auto& statement : splitStatements(readTextFile(file))) {
                const std::string name = createdName(statement);
                if (name.empty()) continue;
                SCOPED_TRACE(name);
                EXPECT_NO_THROW(suite.db().select("SELECT COUNT(*) FROM " + name));
                ++created;
            }
        }
    }
    EXPECT_GE(created, 10);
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
