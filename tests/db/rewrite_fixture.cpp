/*
 * Rewrites Oracle SQL and runs the result on an in-memory SQLite database or a PostgreSQL server,
 * returning each row as one "|"-separated string so that both can be held to the same expectation.
 * rows() rewrites the text using the schemas, routines and variables the fixture knows, then
 * sqliteRows or postgresRows binds the slots in order and reads the result. On SQLite, sequences
 * and routines are served by callbacks that reach the fixture through their user data. On
 * PostgreSQL everything runs in one transaction that is never committed, so a test leaves nothing
 * behind.
 */
#include "rewrite_fixture.h"

#include "platform/db/database_error.h"
#include "platform/db/dialect/oracle_functions.h"
#include "platform/db/dialect/postgres_compatibility.h"

namespace veska::db::dialect::testing {

namespace {

// Null is written as the text "NULL" throughout this fixture: in routine arguments, in bound
// values and in result rows.
std::string textOf(sqlite3_value* v) {
    const auto* t = sqlite3_value_text(v);
    return t ? reinterpret_cast<const char*>(t) : "NULL";
}

// DONE and ROW are what a successful sqlite3_step returns, so the same check serves preparing,
// executing and stepping.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw DatabaseError(sqlite3_errmsg(db));
}

RewriteFixture& fixtureOf(sqlite3_context* ctx) {
    return *static_cast<RewriteFixture*>(sqlite3_user_data(ctx));
}

// Runs a statement whose only parameter is the name. One step is enough to read the first row or
// to complete an update; without a row the result is 0.
std::int64_t scalar(sqlite3* db, const std::string& sql, const std::string& name) {
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    const std::int64_t value = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    // The value is read before this because finalizing ends access to the row, and the check comes
    // after it so that a throw does not leak the statement.
    sqlite3_finalize(st);
    check(rc, db);
    return value;
}

constexpr Oid kNumericOid = 1700;
constexpr Oid kTextOid = 25;

// A numeric as SQLite shows the same number: 50.00 -> 50, 2.50 -> 2.5.
std::string numberText(std::string text) {
    // Without this, the zeros of a whole number would be stripped too, turning 100 into 1.
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// Decides whether PostgreSQL gets a value as numeric: "-2.5" does, while "1e5" and the empty
// string go as text.
bool looksNumeric(const std::string& v) {
    return !v.empty() && v.find_first_not_of("0123456789.-") == std::string::npos;
}

// Runs one PostgreSQL call; an error becomes a DatabaseError "SQLSTATE: message".
struct PgResult {
    // Owned here and cleared once, also when check throws; a copy would clear it twice, hence the
    // deleted copy operations.
    PGresult* result;
    explicit PgResult(PGresult* r) : result(r) {}
    ~PgResult() { PQclear(result); }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    void check(PGconn* conn, const std::string& sql) const {
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        // There is no SQLSTATE when the error did not come from the server, such as a lost
        // connection; question marks then fill its place.
        const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        throw DatabaseError(std::string(state ? state : "?????") + ": " + PQerrorMessage(conn) +
                            " [" + sql + "]");
    }
};

void pgExec(PGconn* conn, const std::string& sql) {
    PgResult r(PQexec(conn, sql.c_str()));
    r.check(conn, sql);
}

}  // namespace

std::string targetName(Target target) {
    return target == Target::Postgres ? "Postgres" : "Sqlite";
}

void RewriteFixture::nextval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto& f = fixtureOf(ctx);
    const std::string name = textOf(argv[0]);
    const std::int64_t value =
        scalar(f.db_, "SELECT next_value FROM veska_sequence WHERE name = ?1", name);
    // Advances the sequence after reading it, so the caller gets the value from before the step:
    // with next_value 5 and increment_by 1, 5 is returned and 6 is stored.
    scalar(f.db_,
           "UPDATE veska_sequence SET next_value = next_value + increment_by WHERE name = ?1",
           name);
    f.currentValues_[name] = value;
    sqlite3_result_int64(ctx, value);
}

// Answers from what nextval last returned in this fixture, since the table's next_value has
// already moved past it.
void RewriteFixture::currval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int64(ctx, fixtureOf(ctx).currentValues_.at(textOf(argv[0])));
}

// The first argument names the routine and the others are passed to it as text. An exception
// becomes an SQLite error, because it must not unwind through SQLite's C code.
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
    if (target_ == Target::Postgres) {
        pg_ = PQconnectdb(VESKA_PG_URL);
        ASSERT_EQ(PQstatus(pg_), CONNECTION_OK) << PQerrorMessage(pg_);
        // Must come first: the SET LOCAL settings last only until the end of a transaction, and
        // TearDown relies on this one still being open to discard the test's changes.
        pgExec(pg_, "BEGIN");
        pgExec(pg_, "SET LOCAL client_min_messages = warning");
        pgExec(pg_, postgresCompatibilitySql());
        pgExec(pg_, "SET LOCAL search_path = " + postgresSearchPath() + ", veska, veska_pcp");
        setClock(sysdate_);
        return;
    }
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    registerOracleFunctions(db_);
    const int flags = SQLITE_UTF8;
    sqlite3_create_function(db_, "veska_nextval", 1, flags, this, nextval, nullptr, nullptr);
    sqlite3_create_function(db_, "veska_currval", 1, flags, this, currval, nullptr, nullptr);
    // The -1 lets veska_call take any number of arguments, as routines differ in how many they
    // have.
    sqlite3_create_function(db_, "veska_call", -1, flags, this, call, nullptr, nullptr);
    check(sqlite3_exec(db_,
                       "CREATE TABLE dual (dummy TEXT); INSERT INTO dual VALUES ('X');"
                       "CREATE TABLE veska_sequence (name TEXT PRIMARY KEY, next_value INTEGER,"
                       " increment_by INTEGER);",
                       nullptr, nullptr, nullptr),
          db_);
}

// The server's clock runs on: the offset puts it a tenth of a second past `day`, so that
// the test's statements in the next 0.9 s read `day` to the second.
void RewriteFixture::setClock(double day) {
    // timestamp - timestamp counts days here, as on Oracle.
    const std::string offset = std::to_string(day) +
                               " + 0.1 / 86400 - (statement_timestamp()::timestamp -"
                               " timestamp '1899-12-30')";
    // The server evaluates the expression once, on insert, and stores day + 0.1 s - now; adding
    // that to a later clock reading gives the test's day plus the time passed. The upsert lets a
    // test set the clock again.
    pgExec(pg_, "INSERT INTO veska_oracle.setting VALUES ('clock_offset_days', (" + offset +
                    ")::text) ON CONFLICT (name) DO UPDATE SET value = excluded.value");
}

void RewriteFixture::TearDown() {
    if (pg_) PQfinish(pg_);  // the open transaction is rolled back
    if (db_) sqlite3_close(db_);
}

// The predicates look into the fixture's sets when called, so later additions count, but the
// context must not outlive the fixture. isVariable stays unset when there are no variables.
RewriteContext RewriteFixture::context() const {
    RewriteContext c;
    c.target = target_;
    c.isSchema = [this](const std::string& s) { return schemas_.count(s) > 0; };
    c.isRoutine = [this](const std::string& s) { return routines_.count(s) > 0; };
    if (!variables_.empty())
        c.isVariable = [this](const std::string& s) { return variables_.count(s) > 0; };
    return c;
}

RewrittenStatement RewriteFixture::rewrite(const std::string& oracleSql) const {
    return rewriteSql(tokenize(oracleSql), context());
}

// Gives the message of a DatabaseError, or an empty string if the rewrite succeeds. Other
// exceptions pass through and fail the test.
std::string RewriteFixture::rewriteError(const std::string& oracleSql) const {
    try {
        rewrite(oracleSql);
    } catch (const DatabaseError& e) {
        return e.what();
    }
    return "";
}

std::string RewriteFixture::runError(const std::string& oracleSql) {
    try {
        rows(oracleSql);
    } catch (const DatabaseError& e) {
        return e.what();
    }
    return "";
}

// Runs the text as it is, without rewriting or a savepoint, so on PostgreSQL an error here aborts
// the test's whole transaction.
void RewriteFixture::execNative(const std::string& sql) {
    if (pg_) return pgExec(pg_, sql);
    check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), db_);
}

std::vector<RewriteFixture::Row> RewriteFixture::rows(
    const std::string& oracleSql, const std::map<std::string, std::string>& params) {
    const RewrittenStatement r = rewrite(oracleSql);
    return pg_ ? postgresRows(r, params) : sqliteRows(r, params);
}

// Returns a reference into the fixture or the caller's map, because postgresRows keeps pointers
// into the string. A name without a value throws std::out_of_range, which runError does not catch.
const std::string& RewriteFixture::slotValue(
    const BindSlot& s, const std::map<std::string, std::string>& params) const {
    if (s.kind == BindSlot::Kind::User) return user_;
    const auto& values = s.kind == BindSlot::Kind::Variable ? variableValues_ : params;
    return values.at(s.name);
}

std::vector<RewriteFixture::Row> RewriteFixture::sqliteRows(
    const RewrittenStatement& r, const std::map<std::string, std::string>& params) {
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db_, r.sql.c_str(), -1, &st, nullptr), db_);
    for (std::size_t i = 0; i < r.slots.size(); ++i) {
        // SQLite numbers parameters from 1, the slots from 0.
        const int index = static_cast<int>(i + 1);
        if (r.slots[i].kind == BindSlot::Kind::Sysdate) {
            sqlite3_bind_double(st, index, sysdate_);
            continue;
        }
        const std::string& v = slotValue(r.slots[i], params);
        // A parameter left unbound is NULL to SQLite, so null values need no call.
        if (v != "NULL") sqlite3_bind_text(st, index, v.c_str(), -1, SQLITE_TRANSIENT);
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
    // The message is copied before finalizing, and the throw waits until the statement is
    // released.
    const std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    if (!error.empty()) throw DatabaseError(error + " [" + r.sql + "]");
    return out;
}

// Values are bound typed as the engine binds a Variant: numbers as numeric, text as text,
// NULL untyped. A failing statement is undone alone, as a statement of Oracle's is.
std::vector<RewriteFixture::Row> RewriteFixture::postgresRows(
    const RewrittenStatement& r, const std::map<std::string, std::string>& params) {
    std::vector<Oid> types;
    std::vector<const char*> values;
    for (const BindSlot& s : r.slots) {
        const std::string& v = slotValue(s, params);
        // Type 0 leaves it to the server to infer the type of a null from where it is used.
        types.push_back(v == "NULL" ? 0 : looksNumeric(v) ? kNumericOid : kTextOid);
        values.push_back(v == "NULL" ? nullptr : v.c_str());
    }
    // After an error PostgreSQL refuses further commands in the transaction; rolling back to this
    // point lets the test go on.
    pgExec(pg_, "SAVEPOINT veska_statement");
    // PQexec accepts several statements in one string, PQexecParams just one, so the latter is
    // used only when there are values to bind.
    PgResult result(r.slots.empty()
                        ? PQexec(pg_, r.sql.c_str())
                        : PQexecParams(pg_, r.sql.c_str(), static_cast<int>(values.size()),
                                       types.data(), values.data(), nullptr, nullptr, 0));
    try {
        // Builds the error text before the rollback, which would replace the connection's last
        // message.
        result.check(pg_, r.sql);
    } catch (const DatabaseError&) {
        pgExec(pg_, "ROLLBACK TO SAVEPOINT veska_statement");
        throw;
    }
    pgExec(pg_, "RELEASE SAVEPOINT veska_statement");
    std::vector<Row> out;
    for (int i = 0; i < PQntuples(result.result); ++i) {
        Row row;
        for (int c = 0; c < PQnfields(result.result); ++c) {
            std::string v =
                PQgetisnull(result.result, i, c) ? "NULL" : PQgetvalue(result.result, i, c);
            // Only numeric columns are shortened; a text column holding '2.50' keeps its zero.
            if (PQftype(result.result, c) == kNumericOid) v = numberText(v);
            row += (c ? "|" : "") + v;
        }
        out.push_back(row);
    }
    return out;
}

}  // namespace veska::db::dialect::testing
