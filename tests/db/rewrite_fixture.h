#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/db/dialect/rewrite.h"

namespace veska::db::dialect::testing {

// Runs Oracle statements through rewriteSql on a raw engine of `target_`:
// - SQLite: an in-memory database with the Oracle functions registered and small
//   stand-ins for what the connection supplies: veska_sequence with
//   veska_nextval/veska_currval, veska_call into test routines, DUAL.
// - PostgreSQL: the private server (VESKA_PG_URL) over libpq, inside one transaction that
//   is rolled back at the end (so each test starts from an empty database), with the
//   compatibility schema applied and the search_path the connection sets. Routines are
//   not registered there: the server's own functions are the routines.
class RewriteFixture : public ::testing::Test {
  protected:
    using Row = std::string;  // columns joined by '|', NULL written as NULL

    void SetUp() override;
    void TearDown() override;

    RewriteContext context() const;
    RewrittenStatement rewrite(const std::string& oracleSql) const;
    // Runs a statement; :name parameters come from `params` (text or NULL). A number
    // column reads as SQLite writes the number (no trailing zeros).
    std::vector<Row> rows(const std::string& oracleSql,
                          const std::map<std::string, std::string>& params = {});
    void exec(const std::string& oracleSql) { rows(oracleSql); }
    // The message of the DatabaseError the rewrite raises ("" when it raises none).
    std::string rewriteError(const std::string& oracleSql) const;
    // The message of the engine's error for the statement ("" when it runs); on
    // PostgreSQL it starts with the SQLSTATE.
    std::string runError(const std::string& oracleSql);
    // Plain SQL straight to the engine (PostgreSQL: several statements allowed).
    void execNative(const std::string& sql);
    // PostgreSQL: SYSDATE reads `day` (a day number) from now on.
    void setClock(double day);

    static void nextval(sqlite3_context* ctx, int argc, sqlite3_value** argv);
    static void currval(sqlite3_context* ctx, int argc, sqlite3_value** argv);
    static void call(sqlite3_context* ctx, int argc, sqlite3_value** argv);

    Target target_ = Target::Sqlite;
    sqlite3* db_ = nullptr;
    PGconn* pg_ = nullptr;
    std::set<std::string> schemas_ = {"VESKA", "VESKA_PCP"};
    std::set<std::string> variables_;
    std::map<std::string, std::string> variableValues_;
    std::map<std::string, std::function<std::string(const std::vector<std::string>&)>> routines_;
    std::map<std::string, std::int64_t> currentValues_;
    double sysdate_ = 45322.5;  // 2024-01-31 12:00
    std::string user_ = "OPERADOR";

  private:
    std::vector<Row> sqliteRows(const RewrittenStatement& r,
                                const std::map<std::string, std::string>& params);
    std::vector<Row> postgresRows(const RewrittenStatement& r,
                                  const std::map<std::string, std::string>& params);
    const std::string& slotValue(const BindSlot& slot,
                                 const std::map<std::string, std::string>& params) const;
};

// The engines a case table runs on, for INSTANTIATE_TEST_SUITE_P.
inline const Target kBothTargets[] = {Target::Sqlite, Target::Postgres};
std::string targetName(Target target);

}  // namespace veska::db::dialect::testing
