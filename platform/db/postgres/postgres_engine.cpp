#include "postgres_engine.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "platform/db/busy_timeout.h"
#include "platform/db/database_error.h"
#include "platform/db/dialect/postgres_compatibility.h"
#include "platform/db/names.h"
#include "postgres_errors.h"
#include "postgres_values.h"

namespace veska::db {

using postgres::Oid;

namespace {

// The key of the advisory lock that the outermost unit of every process holds.
constexpr const char* kWriteLock = "SELECT pg_advisory_xact_lock(5641803247)";

bool refusedLogin(const std::string& message) {
    return message.find("authentication failed") != std::string::npos ||
           message.find("no password supplied") != std::string::npos;
}

std::string_view sqlState(const postgres::Result& result) {
    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    return state ? state : "";
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

// The columns of a statement's result, the same at every execution of a prepared one.
struct PostgresEngine::Shape {
    std::vector<ResultColumn> columns;
    std::vector<Oid> types;
};

std::unique_ptr<PostgresEngine> PostgresEngine::connect(const std::string& address,
                                                        const std::string& user,
                                                        const std::string& password) {
    std::vector<const char*> keys{"dbname", "application_name"};
    std::vector<const char*> values{address.c_str(), "veska"};
    if (!user.empty()) {
        keys.push_back("user");
        values.push_back(user.c_str());
    }
    if (!password.empty()) {
        keys.push_back("password");
        values.push_back(password.c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* connection = PQconnectdbParams(keys.data(), values.data(), 1);
    if (PQstatus(connection) != CONNECTION_OK) {
        const std::string message = trimmed(PQerrorMessage(connection));
        PQfinish(connection);
        if (refusedLogin(message))
            throw DatabaseError("ORA-01017: invalid username/password; logon denied (" + message +
                                ")");
        throw DatabaseError("ORA-12541: cannot connect to the database server (" + message + ")");
    }
    std::unique_ptr<PostgresEngine> engine(new PostgresEngine(connection));
    engine->prepareSession();
    return engine;
}

PostgresEngine::PostgresEngine(pg_conn* connection) : connection_(connection) {
    // Notices (an object that already exists…) are no errors; nobody reads them.
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
}

PostgresEngine::~PostgresEngine() {
    PQfinish(connection_);
}

void PostgresEngine::prepareSession() {
    // A unit waits for another process's unit as long as the embedded engine waits for
    // the file's lock, then fails with ORA-00054.
    command("SET client_encoding = 'UTF8'; SET datestyle = 'ISO, YMD'; SET lock_timeout = " +
            std::to_string(busyTimeoutMs()));
    makeCompatibilitySchema();
    setSearchPath();
    for (const auto& [name, value] : variables_) storePackageVariable(name, value);
}

// Made by the first login; completed by the first login allowed to after a newer library
// added to it (a login that may not goes on with what is there).
void PostgresEngine::makeCompatibilitySchema() {
    const auto made = statement(
        "SELECT to_regclass('veska_oracle.setting') IS NOT NULL, to_regprocedure($1) IS NOT NULL",
        {dialect::postgresCompatibilityMark()}, {});
    const bool schema = std::string_view(PQgetvalue(made.get(), 0, 0)) == "t";
    if (schema && std::string_view(PQgetvalue(made.get(), 0, 1)) == "t") return;
    // Several sessions may find it missing at once: one makes it, under the write lock.
    begin();
    try {
        command(dialect::postgresCompatibilitySql());
        // Every login uses it, not only the one that made it.
        command(
            "GRANT USAGE ON SCHEMA veska_oracle TO PUBLIC; GRANT SELECT, INSERT, UPDATE ON "
            "veska_oracle.setting TO PUBLIC");
    } catch (const DatabaseError& e) {
        rollback({});
        if (schema && std::string_view(e.what()).starts_with("ORA-01031")) return;
        throw;
    } catch (...) {
        rollback({});
        throw;
    }
    commit();
}

// The compatibility functions stand before the server's own; the suite's schemas follow,
// so that a name left without its schema finds them.
void PostgresEngine::setSearchPath() {
    std::string path = "SET search_path = " + dialect::postgresSearchPath();
    for (const auto& schema : schemas()) path += ", " + std::string(schema);
    command(path);
}

void PostgresEngine::reconnectIfLost() {
    if (PQstatus(connection_) == CONNECTION_OK) return;
    // The unit's work is gone with the session: its unit must fail as a whole.
    if (inUnit_)
        throw DatabaseError(postgres::lostConnectionMessage("connection lost during a unit"));
    PQreset(connection_);
    if (PQstatus(connection_) != CONNECTION_OK)
        throw DatabaseError(postgres::lostConnectionMessage(PQerrorMessage(connection_)));
    prepared_.clear();
    prepareSession();
}

postgres::Result PostgresEngine::checked(pg_result* raw) {
    postgres::Result result(raw);
    const auto status = PQresultStatus(raw);
    if (raw && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)) return result;
    // What the server said before it went away is the answer's message, or else the
    // connection's.
    if (!raw || PQstatus(connection_) != CONNECTION_OK) {
        const char* said = raw ? PQresultErrorMessage(raw) : "";
        throw DatabaseError(
            postgres::lostConnectionMessage(*said ? said : PQerrorMessage(connection_)));
    }
    const char* state = PQresultErrorField(raw, PG_DIAG_SQLSTATE);
    const char* message = PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY);
    throw DatabaseError(postgres::oracleMessage(state ? state : "", message ? message : ""));
}

void PostgresEngine::command(const std::string& sql) {
    checked(PQexec(connection_, sql.c_str()));
}

// The savepoints of nested units wait to go with the next statement: most units are
// released before any statement needs them.
std::string PostgresEngine::takePending() {
    std::string commands;
    for (const auto& pending : pending_) commands += pending + "; ";
    pending_.clear();
    return commands;
}

void PostgresEngine::undoStatement() {
    if (PQstatus(connection_) == CONNECTION_OK)
        PQclear(PQexec(connection_,
                       "ROLLBACK TO SAVEPOINT veska_statement; RELEASE SAVEPOINT "
                       "veska_statement"));
}

// Inside a unit a statement has a savepoint of its own, so that a failed one is undone
// alone (as Oracle and the embedded engine do) and the unit may go on. The waiting
// savepoints, the statement's own, the statement and its release go in one round trip.
PostgresEngine::Attempt PostgresEngine::send(const std::string& sql, const postgres::Parameters& p,
                                             const std::string& key) {
    Attempt a;
    postgres::Pipeline pipeline;
    for (auto& pending : pending_) pipeline.command(std::move(pending));
    pending_.clear();
    if (inUnit_) a.savepoint = pipeline.command("SAVEPOINT veska_statement");
    const auto known = key.empty() ? prepared_.end() : prepared_.find(key);
    if (known != prepared_.end()) a.name = known->second.name;
    if (!key.empty() && a.name.empty()) {
        a.name = "veska_" + std::to_string(++lastPrepared_);
        a.preparing = pipeline.prepare(a.name, sql, p);
    }
    a.answer = a.name.empty() ? pipeline.execute(sql, p) : pipeline.executePrepared(a.name, p);
    if (inUnit_) pipeline.command("RELEASE SAVEPOINT veska_statement");
    a.answers = pipeline.run(connection_);
    a.failed = postgres::firstFailure(a.answers);
    if (a.preparing < a.failed) prepared_.emplace(key, Prepared{a.name, nullptr});
    if (a.failed < a.answers.size() && a.failed > a.savepoint) undoStatement();
    return a;
}

postgres::Result PostgresEngine::statement(const std::string& sql, const std::vector<Variant>& args,
                                           Mode mode, Prepared** used) {
    reconnectIfLost();
    auto p = postgres::parametersOf(args, mode.typing);
    const std::string key = p.signature + '\n' + sql;
    for (int attempt = 0;; ++attempt) {
        Attempt a = send(sql, p, mode.prepared ? key : "");
        if (a.failed == a.answers.size()) {
            if (used && !a.name.empty()) *used = &prepared_.at(key);
            return std::move(a.answers[a.answer]);
        }
        const auto state = sqlState(a.answers[a.failed]);
        // A statement prepared before a table it reads was changed may no longer describe
        // its result: the server refuses it then, and it is prepared again once.
        if (attempt == 0 && !inUnit_ && a.failed == a.answer && !a.name.empty() &&
            a.preparing == kNone && state == "0A000") {
            command("DEALLOCATE " + a.name);
            prepared_.erase(key);
            continue;
        }
        // The server could not tell the type of a text or null value from where it stands.
        if (attempt == 0 && mode.typing == postgres::Typing::Inferred &&
            (state == "42P08" || state == "42P18" || state == "42725")) {
            p = postgres::parametersOf(args, postgres::Typing::TextsAsText);
            continue;
        }
        checked(a.answers[a.failed].release());
    }
}

// Scripts of several statements go as they are, with the savepoints in their own round trip.
postgres::Result PostgresEngine::script(const std::string& sql) {
    reconnectIfLost();
    if (!inUnit_) return checked(PQexec(connection_, sql.c_str()));
    command(takePending() + "SAVEPOINT veska_statement");
    postgres::Result result;
    try {
        result = checked(PQexec(connection_, sql.c_str()));
    } catch (...) {
        undoStatement();
        throw;
    }
    command("RELEASE SAVEPOINT veska_statement");
    return result;
}

postgres::Result PostgresEngine::runStatement(const dialect::RewrittenStatement& statement,
                                              const std::vector<Variant>& values, Prepared** used) {
    // Schema statements run once: nothing to prepare. Without values they go as a script,
    // since the schema statement of a table may create its schema first.
    if (statement.kind == dialect::StatementKind::Other)
        return values.empty() ? script(statement.sql) : this->statement(statement.sql, values, {});
    return this->statement(statement.sql, values, {.prepared = true}, used);
}

std::int64_t PostgresEngine::run(const dialect::RewrittenStatement& statement,
                                 const std::vector<Variant>& values, ResultSet* into) {
    Prepared* prepared = nullptr;
    const auto result = runStatement(statement, values, &prepared);
    if (into) {
        std::shared_ptr<const Shape> shape = prepared ? prepared->shape : nullptr;
        if (!shape) {
            auto made = std::make_shared<Shape>();
            for (int c = 0; c < PQnfields(result.get()); ++c) {
                std::string name = PQfname(result.get(), c);
                // The server folds unquoted names to lower case, Oracle to upper case.
                if (std::none_of(name.begin(), name.end(),
                                 [](char ch) { return ch >= 'A' && ch <= 'Z'; }))
                    name = upperName(name);
                made->types.push_back(PQftype(result.get(), c));
                made->columns.push_back({name, postgres::fieldTypeOf(made->types.back())});
            }
            makeNamesUnique(made->columns);
            shape = made;
            if (prepared) prepared->shape = shape;
        }
        const int rows = PQntuples(result.get());
        into->rows.resize(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            auto& row = into->rows[static_cast<std::size_t>(r)];
            row.resize(shape->types.size());
            for (std::size_t c = 0; c < shape->types.size(); ++c) {
                const int k = static_cast<int>(c);
                row[c] =
                    PQgetisnull(result.get(), r, k)
                        ? Variant()
                        : postgres::readValue(PQgetvalue(result.get(), r, k),
                                              PQgetlength(result.get(), r, k), shape->types[c]);
            }
        }
        if (into->describedBy != shape) into->columns = shape->columns;
        into->describedBy = shape;
    }
    const auto kind = statement.kind;
    const bool changes = kind == dialect::StatementKind::Insert ||
                         kind == dialect::StatementKind::Update ||
                         kind == dialect::StatementKind::Delete;
    return changes ? std::atoll(PQcmdTuples(result.get())) : 0;
}

std::vector<Variant> PostgresEngine::firstColumn(const postgres::Result& result) const {
    std::vector<Variant> values;
    for (int r = 0; r < PQntuples(result.get()); ++r)
        values.push_back(PQgetisnull(result.get(), r, 0)
                             ? Variant()
                             : postgres::readValue(PQgetvalue(result.get(), r, 0),
                                                   PQgetlength(result.get(), r, 0),
                                                   PQftype(result.get(), 0)));
    return values;
}

void PostgresEngine::runNative(const std::string& script) {
    this->script(script);
}

std::vector<Variant> PostgresEngine::nativeColumn(const std::string& sql,
                                                  const std::vector<Variant>& args) {
    return firstColumn(statement(sql, args, {}));
}

void PostgresEngine::defineFunction(const std::string& name, int, NativeFunction) {
    throw DatabaseError("ORA-00904: " + name +
                        ": the program's own functions do not run on a database server");
}

// BEGIN and the write lock go in one round trip.
void PostgresEngine::begin() {
    reconnectIfLost();
    try {
        command(std::string("BEGIN; ") + kWriteLock);
    } catch (...) {
        rollback({});
        throw;
    }
    inUnit_ = true;
}

// A transaction that failed inside ends with ROLLBACK even when asked to commit: only
// the server's word that it committed is a success. Savepoints still waiting end with it.
void PostgresEngine::commit() {
    pending_.clear();
    inUnit_ = false;
    const auto result = checked(PQexec(connection_, "COMMIT"));
    if (std::string_view(PQcmdStatus(result.get())) != "COMMIT")
        throw DatabaseError("ORA-02091: transaction rolled back");
}

void PostgresEngine::savepoint(const std::string& name) {
    pending_.push_back("SAVEPOINT " + name);
}

// A savepoint released before any statement needed it was never sent.
void PostgresEngine::release(const std::string& name) {
    if (!pending_.empty() && pending_.back() == "SAVEPOINT " + name)
        pending_.pop_back();
    else
        pending_.push_back("RELEASE SAVEPOINT " + name);
}

void PostgresEngine::rollback(const std::string& savepoint) noexcept {
    if (savepoint.empty()) {
        pending_.clear();
        inUnit_ = false;
        if (PQstatus(connection_) == CONNECTION_OK) PQclear(PQexec(connection_, "ROLLBACK"));
        return;
    }
    // A savepoint that still waits was set after the last statement: dropping it, and what
    // waits after it, is all there is to undo.
    const auto waiting = std::find(pending_.rbegin(), pending_.rend(), "SAVEPOINT " + savepoint);
    if (waiting != pending_.rend()) {
        pending_.erase(std::prev(waiting.base()), pending_.end());
        return;
    }
    if (PQstatus(connection_) != CONNECTION_OK) return;
    const std::string sql =
        takePending() + "ROLLBACK TO SAVEPOINT " + savepoint + "; RELEASE SAVEPOINT " + savepoint;
    PQclear(PQexec(connection_, sql.c_str()));
}

}  // namespace veska::db
