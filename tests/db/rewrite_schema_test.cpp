/*
 * Runs the suite's schema files through the rewrite on each engine, then checks the outcome with a
 * row count and a sequence draw. All files build on the same database in the order suiteSchemas
 * and schemaFiles give them, so the first failing statement ends the test and is reported by file
 * and position.
 */
#include <gtest/gtest.h>

#include "platform/db/database_error.h"
#include "rewrite_fixture.h"
#include "suite/schema_files.h"

namespace veska::db::dialect::testing {
namespace {

using Rows = std::vector<std::string>;

class RewriteSchemaTest : public RewriteFixture, public ::testing::WithParamInterface<Target> {
  protected:
    void SetUp() override {
        target_ = GetParam();
        RewriteFixture::SetUp();
        // The known schemas become exactly the suite's; the fixture's default names do not stay
        // beside them.
        schemas_.clear();
        for (const std::string& schema : suite::suiteSchemas()) schemas_.insert(schema);
    }
};

// Every statement of the suite's schema files runs, and their tables, sequences and
// defaults work as Oracle's would.
TEST_P(RewriteSchemaTest, SuiteSchemaFilesRun) {
    for (const std::string& schema : suite::suiteSchemas()) {
        for (const std::string& file : suite::schemaFiles(schema)) {
            const auto statements = suite::splitStatements(suite::readTextFile(file));
            for (std::size_t i = 0; i < statements.size(); ++i) {
                try {
                    exec(statements[i]);
                } catch (const DatabaseError& e) {
                    FAIL() << file << " statement " << i + 1 << ": " << e.what();
                }
            }
        }
    }
    EXPECT_EQ(rows("SELECT COUNT(*) FROM veska.erro_mensagem WHERE trecho LIKE 'ORA-%'"),
              Rows{"8"});
    // The drawn value becomes the row's key, and the marker 'X' finds the row again to show that
    // it was 700.
    exec(
        "INSERT INTO veska.erro_mensagem VALUES (veska_pcp.sq_controle_parada_producao.NEXTVAL,"
        " 'X', 'Y')");
    EXPECT_EQ(rows("SELECT id_erro_mensagem FROM veska.erro_mensagem WHERE trecho = 'X'"),
              Rows{"700"});
}

INSTANTIATE_TEST_SUITE_P(Engines, RewriteSchemaTest, ::testing::ValuesIn(kBothTargets),
                         [](const auto& info) { return targetName(info.param); });

}  // namespace
}  // namespace veska::db::dialect::testing
