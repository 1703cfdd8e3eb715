#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/db/dialect/rewrite.h"

namespace veska::db::dialect::testing {

// A raw in-memory SQLite database that runs Oracle statements through rewriteSql, with the
// Oracle functions registered and small stand-ins for what the connection supplies:
// veska_sequence with veska_nextval/veska_currval, veska_call into test routines, DUAL.
class RewriteFixture : public ::testing::Test {
  protected:
    using Row = std::string;  // columns joined by '|', NULL written as NULL

    void SetUp() override;
    void TearDown() override;

    RewriteContext context() const;
    RewrittenStatement rewrite(const std::string& oracleSql) const;
    // Runs a statement; :name parameters come from `params` (text or NULL).
    std::vector<Row> rows(const std::string& oracleSql,
                          const std::map<std::string, std::string>& params = {});
    void exec(const std::string& oracleSql) { rows(oracleSql); }
    // The message of the DatabaseError the rewrite raises ("" when it raises none).
    std::string rewriteError(const std::string& oracleSql) const;

    static void nextval(sqlite3_context* ctx, int argc, sqlite3_value** argv);
    static void currval(sqlite3_context* ctx, int argc, sqlite3_value** argv);
    static void call(sqlite3_context* ctx, int argc, sqlite3_value** argv);

    sqlite3* db_ = nullptr;
    std::set<std::string> schemas_ = {"VESKA", "VESKA_PCP"};
    std::set<std::string> variables_;
    std::map<std::string, std::string> variableValues_;
    std::map<std::string, std::function<std::string(const std::vector<std::string>&)>> routines_;
    std::map<std::string, std::int64_t> currentValues_;
    double sysdate_ = 45322.5;  // 2024-01-31 12:00
    std::string user_ = "OPERADOR";
};

}  // namespace veska::db::dialect::testing
