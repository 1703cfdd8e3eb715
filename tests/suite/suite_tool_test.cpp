/*
 * Runs the suite's command-line tool inside the test process and judges it as a shell would, by
 * exit status, standard output and standard error. The parameterised tests take the engine from
 * their fixture, hand a database address to the tool and, where data should have changed, read it
 * back over the fixture's own connection. The last test needs no database: it formats a result set
 * built by hand and compares the whole text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "suite/sql_tool.h"
#include "suite/suite_tool.h"
#include "tests/support/suite_fixture.h"

namespace veska::suite {
namespace {

using test::SuiteFixture;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// The arguments start at the subcommand, without a program name. Each call gets its own streams,
// so the text of one run never mixes with that of the next.
ToolRun tool(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = runSuiteTool(arguments, out, err);
    return {status, out.str(), err.str()};
}

class SuiteTool : public test::SuiteBackendTest {};

TEST_P(SuiteTool, InitCreatesADatabaseThatSqlQueriesForServerTimeAndUser) {
    // The fixture's own database is not the one under test: it lends its folder to the file and,
    // on the server, holds the server-wide lock. Being declared first it is destroyed last, so the
    // second database is dropped under that lock.
    SuiteFixture scratch(options());
    // a server's database exists before the tool fills it
    const auto server = onServer() ? std::make_unique<test::BackendDatabase>(GetParam()) : nullptr;
    const std::string database =
        server ? server->address() : (scratch.folder() / "demo.db").string();
    const ToolRun init = tool({"init", database});
    ASSERT_EQ(init.status, 0) << init.err;
    EXPECT_EQ(init.out, "Suite database ready: " + database + "\n");

    const ToolRun query = tool({"sql", database, "SELECT SYSDATE \"Data\", USER FROM DUAL"});
    ASSERT_EQ(query.status, 0) << query.err;
    EXPECT_THAT(query.out, ContainsRegex("Data +USER"));
    // The date takes 19 characters, more than its heading, so only the two-space column gap stands
    // between it and the user.
    EXPECT_THAT(query.out, ContainsRegex("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}  " +
                                         std::string(onServer() ? "VESKA_ADMIN" : "SYSTEM")));
    EXPECT_THAT(query.out, HasSubstr("(1 row)"));

    // A database that is already filled must be refused, not filled again.
    EXPECT_EQ(tool({"init", database}).status, 1);
}

TEST_P(SuiteTool, SqlBindsNamedValuesAndReportsRowsAffected) {
    SuiteFixture suite(options());
    const ToolRun insert = tool({"sql", suite.path(),
                                 "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, PESO, "
                                 "NUMERO_CAIXA) VALUES (:id, :peso, :caixa)",
                                 "id=9", "peso=-1.5", "caixa=0042"});
    ASSERT_EQ(insert.status, 0) << insert.err;
    EXPECT_EQ(insert.out, "1 row affected.\n");

    // The tool was given only the address, so finding the row over this connection also shows that
    // the insert was committed.
    const auto row = suite.db()
                         .select(
                             "SELECT ID_LOTE_ENTRADA, PESO, NUMERO_CAIXA FROM "
                             "VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 9")
                         .rows.at(0);
    EXPECT_EQ(row[0].toInt(), 9);
    EXPECT_EQ(row[1].toDouble(), -1.5);
    // Comparing with text pins the leading zeros: bound as a number, 0042 would come back as 42.
    EXPECT_EQ(row[2], db::Variant("0042"));

    // Only entry 9 exists, so nothing matches id 1. Zero takes the plural, where the single insert
    // above took the singular.
    const ToolRun remove = tool(
        {"sql", suite.path(), "DELETE VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :i", "i=1"});
    EXPECT_EQ(remove.out, "0 rows affected.\n");
}

TEST_P(SuiteTool, ABadStatementPrintsTheEnginesMessageAndFails) {
    SuiteFixture suite(options());
    const ToolRun bad = tool({"sql", suite.path(), "SELECT NADA FROM VESKA.NAO_EXISTE"});
    EXPECT_NE(bad.status, 0);
    EXPECT_THAT(bad.err, HasSubstr("ORA-00942"));
    EXPECT_EQ(bad.out, "");

    // A bind without an equals sign gives status 1, while leaving out the statement gives 2.
    EXPECT_EQ(tool({"sql", suite.path(), "SELECT 1 FROM DUAL", "semigual"}).status, 1);
    EXPECT_EQ(tool({"sql", suite.path()}).status, 2);
    // The conditional copies the address into a string before the temporary database is destroyed
    // at the end of the full expression, so the text outlives the database it names.
    const std::string absent = onServer() ? test::BackendDatabase(GetParam()).address()  // dropped
                                          : (suite.folder() / "absent.db").string();
    EXPECT_EQ(tool({"sql", absent, "SELECT 1 FROM DUAL"}).status, 1);
}

VESKA_ON_SUITE_BACKENDS(SuiteTool);

// Widths count characters, not bytes: "Coxão" is 5 characters in 6 UTF-8 bytes and gets 4 spaces
// to fill the 9 of its heading, then the gap of 2. Numbers and their heading align right, a null
// leaves its cell blank, and a date without a time prints midnight.
TEST(SqlTool, FormatResultAlignsColumnsAndPrintsDates) {
    db::ResultSet result;
    result.columns = {{"CODIGO", db::FieldType::Integer},
                      {"DESCRICAO", db::FieldType::String},
                      {"DATA", db::FieldType::DateTime}};
    result.rows = {
        {std::int64_t{7}, "Coxão", db::TDateTime::fromDateTime(2024, 3, 5, 8, 9, 10)},
        {std::int64_t{1234567}, db::Variant(), db::TDateTime::fromDate(2024, 12, 31)},
    };
    EXPECT_EQ(formatResult(result),
              " CODIGO  DESCRICAO  DATA\n"
              "-------  ---------  -------------------\n"
              "      7  Coxão      05/03/2024 08:09:10\n"
              "1234567             31/12/2024 00:00:00\n"
              "(2 rows)\n");
}

}  // namespace
}  // namespace veska::suite
