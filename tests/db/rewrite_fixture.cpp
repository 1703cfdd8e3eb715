#include "rewrite_fixture.h"

#include "platform/db/database_error.h"
#include "platform/db/dialect/oracle_functions.h"

namespace veska::db::dialect::testing {

namespace {

std::string textOf(sqlite3_value* v) {
    const auto* t = sqlite3_value_text(v);
    return t ? reinterpret_cast<const char*>(t) : "NULL";
}

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw DatabaseError(sqlite3_errmsg(db));
}

RewriteFixture& fixtureOf(sqlite3_context* ctx) {
    return *static_cast<RewriteFixture*>(sqlite3_user_data(ctx));
}

std::int64_t scalar(sqlite3* db, const std::string& sql, const std::string& name) {
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    const std::int64_t value = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    check(rc, db);
    return value;
}

}  // namespace

void RewriteFixture::nextval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto& f = fixtureOf(ctx);
    const std::string name = textOf(argv[0]);
    const std::int64_t value =
        scalar(f.db_, "SELECT next_value FROM veska_sequence WHERE name = ?1", name);
    scalar(f.db_,
           "UPDATE veska_sequence SET next_value = next_value + increment_by WHERE name = ?1",
           name);
    f.currentValues_[name] = value;
    sqlite3_result_int64(ctx, value);
}

void RewriteFixture::currval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int64(ctx, fixtureOf(ctx).currentValues_.at(textOf(argv[0])));
}

void RewriteFixture::call(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(textOf(argv[i]));
    try {
        const std::string result = fixtureOf(ctx).routines_.at(textOf(argv[0]))(args);
        sqlite3_result_text(ctx, result.c_str(), -1, SQLITE_TRANSIENT);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void RewriteFixture::SetUp() {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    registerOracleFunctions(db_);
    const int flags = SQLITE_UTF8;
    sqlite3_create_function(db_, "veska_nextval", 1, flags, this, nextval, nullptr, nullptr);
    sqlite3_create_function(db_, "veska_currval", 1, flags, this, currval, nullptr, nullptr);
    sqlite3_create_function(db_, "veska_call", -1, flags, this, call, nullptr, nullptr);
    check(sqlite3_exec(db_,
                       "CREATE TABLE dual (dummy TEXT); INSERT INTO dual VALUES ('X');"
                       "CREATE TABLE veska_sequence (name TEXT PRIMARY KEY, next_value INTEGER,"
                       " increment_by INTEGER);",
                       nullptr, nullptr, nullptr),
          db_);
}

void RewriteFixture::TearDown() {
    sqlite3_close(db_);
}

RewriteContext RewriteFixture::context() const {
    RewriteContext c;
    c.isSchema = [this](const std::string& s) { return schemas_.count(s) > 0; };
    c.isRoutine = [this](const std::string& s) { return routines_.count(s) > 0; };
    if (!variables_.empty())
        c.isVariable = [this](const std::string& s) { return variables_.count(s) > 0; };
    return c;
}

RewrittenStatement RewriteFixture::rewrite(const std::string& oracleSql) const {
    return rewriteSql(tokenize(oracleSql), context());
}

std::string RewriteFixture::rewriteError(const std::string& oracleSql) const {
    try {
        rewrite(oracleSql);
    } catch (const DatabaseError& e) {
        return e.what();
    }
    return "";
}

std::vector<RewriteFixture::Row> RewriteFixture::rows(
    const std::string& oracleSql, const std::map<std::string, std::string>& params) {
    const RewrittenStatement r = rewrite(oracleSql);
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db_, r.sql.c_str(), -1, &st, nullptr), db_);
    for (std::size_t i = 0; i < r.slots.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        const BindSlot& s = r.slots[i];
        if (s.kind == BindSlot::Kind::Sysdate) {
            sqlite3_bind_double(st, index, sysdate_);
        } else if (s.kind == BindSlot::Kind::User) {
            sqlite3_bind_text(st, index, user_.c_str(), -1, SQLITE_TRANSIENT);
        } else {
            const auto& values = s.kind == BindSlot::Kind::Variable ? variableValues_ : params;
            const std::string& v = values.at(s.name);
            if (v != "NULL") sqlite3_bind_text(st, index, v.c_str(), -1, SQLITE_TRANSIENT);
        }
    }
    std::vector<Row> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* t = sqlite3_column_text(st, c);
            row += (c ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
        }
        out.push_back(row);
    }
    const std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    if (!error.empty()) throw DatabaseError(error + " [" + r.sql + "]");
    return out;
}

}  // namespace veska::db::dialect::testing
