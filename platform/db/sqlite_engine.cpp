/*
 * Runs rewritten statements on one SQLite connection and keeps the bookkeeping tables they rely
 * on. Prepared statements come on lease from a cache, and a statement's column description is kept
 * with it. The functions registered on the connection point back at the engine, so a running
 * statement can re-enter it to call a routine or draw a sequence number. Exceptions there are
 * turned into SQLite errors, since they must not pass through C code.
 */
#include "sqlite_engine.h"

#include <sqlite3.h>

#include <filesystem>

#include "database_error.h"
#include "dialect/oracle_functions.h"
#include "names.h"
#include "sqlite_errors.h"
#include "sqlite_values.h"
#include "statement_cache.h"

namespace veska::db {
namespace {

// Each statement leaves existing data alone, so the list can run again over a half-filled catalog
// or after another process made it first. A new table must also be counted in catalogReady().
const char* const kCatalog[] = {
    "CREATE TABLE IF NOT EXISTS veska_schema (name TEXT PRIMARY KEY)",
    "CREATE TABLE IF NOT EXISTS veska_sequence (name TEXT PRIMARY KEY, next_value INTEGER NOT "
    "NULL, increment_by INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS veska_setting (name TEXT PRIMARY KEY, value)",
    "CREATE TABLE IF NOT EXISTS DUAL (DUMMY VARCHAR2(1))",
    "INSERT INTO DUAL SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL)",
};

std::string textArg(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? p : "";
}

void sqlCall(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* self = static_cast<SqliteEngine*>(sqlite3_user_data(ctx));
    try {
        std::vector<Variant> args;
        for (int i = 1; i < argc; ++i) args.push_back(valueVariant(argv[i]));
        resultVariant(ctx, self->callRoutine(textArg(argv[0]), args));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// NEXTVAL and CURRVAL of the sequence named by the function's argument.
template <auto Draw>
void sqlSequence(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* self = static_cast<SqliteEngine*>(sqlite3_user_data(ctx));
    try {
        // The name is looked up in upper case and SQLite's = tells case apart, so veska_sequence
        // has to hold upper-case names.
        sqlite3_result_int64(ctx, (self->*Draw)(upperName(textArg(argv[0]))));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void nativeCall(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto& function = *static_cast<NativeFunction*>(sqlite3_user_data(ctx));
    try {
        std::vector<Variant> args;
        for (int i = 0; i < argc; ++i) args.push_back(valueVariant(argv[i]));
        resultVariant(ctx, function(args));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

bool declaredAs(const char* decltype_, std::string_view prefix) {
    return decltype_ && sameName(std::string_view(decltype_).substr(0, prefix.size()), prefix);
}

bool isDateDeclared(const char* decltype_) {
    return declaredAs(decltype_, "DATE") || declaredAs(decltype_, "TIMESTAMP");
}

// An expression column has no declared type: its first value that is not null tells it.
Variant firstValue(const std::vector<std::vector<Variant>>& rows, std::size_t column) {
    for (const auto& row : rows)
        if (!row[column].isNull()) return row[column];
    return {};
}

// A date hint or declaration wins, then the declared type, and the sample value decides last. The
// tests run in order: VARCHAR2(20) is String by its CHAR, and NUMBER(10) is Float although it
// holds whole numbers.
FieldType fieldTypeOf(const char* decltype_, bool hintedDate, const Variant& sample) {
    if (isDateDeclared(decltype_) || hintedDate) return FieldType::DateTime;
    if (decltype_) {
        const std::string t = upperName(decltype_);
        if (t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos ||
            t.find("TEXT") != std::string::npos)
            return FieldType::String;
        if (t.find("BLOB") != std::string::npos || t.find("RAW") != std::string::npos)
            return FieldType::Blob;
        if (t.starts_with("NUMBER") || t.starts_with("NUMERIC") || t.starts_with("FLOAT") ||
            t.starts_with("REAL") || t.starts_with("DEC") || t.starts_with("DOUBLE"))
            return FieldType::Float;
        if (t.starts_with("INT") || t.starts_with("SMALLINT")) return FieldType::Integer;
    }
    switch (sample.type()) {
        case VariantType::Integer:
            return FieldType::Integer;
        case VariantType::Float:
            return FieldType::Float;
        case VariantType::String:
            return FieldType::String;
        case VariantType::Bytes:
            return FieldType::Blob;
        case VariantType::DateTime:
            return FieldType::DateTime;
        default:
            return FieldType::Unknown;
    }
}

// The engine counts no row for a statement on a view that its INSTEAD OF triggers carry
// out; the rows those triggers changed are the statement's rows then.
std::int64_t rowsChanged(sqlite3* db, sqlite3_int64 totalBefore) {
    // An update through a view whose trigger changes 3 rows has a direct count of 0; with the
    // total going from 10 to 13 the result is 3. A plain update that matches nothing gives 0 both
    // ways.
    const sqlite3_int64 direct = sqlite3_changes64(db);
    return direct != 0 ? direct : sqlite3_total_changes64(db) - totalBefore;
}

std::shared_ptr<const StatementColumns> describe(sqlite3_stmt* stmt,
                                                 const dialect::RewrittenStatement& statement) {
    auto shape = std::make_shared<StatementColumns>();
    const int count = sqlite3_column_count(stmt);
    for (int c = 0; c < count; ++c) {
        const auto k = static_cast<std::size_t>(c);
        const bool hinted = k < statement.columnHints.size() &&
                            statement.columnHints[k] == dialect::ColumnHint::Date;
        const char* declared = sqlite3_column_decltype(stmt, c);
        shape->dates.push_back(hinted || isDateDeclared(declared));
        // No row has been read yet, so an empty sample is passed: a column without a usable
        // declared type stays Unknown here, and run() settles it from the rows.
        shape->columns.push_back(
            {sqlite3_column_name(stmt, c), fieldTypeOf(declared, shape->dates.back(), Variant())});
    }
    makeNamesUnique(shape->columns);
    return shape;
}

}  // namespace

std::unique_ptr<SqliteEngine> SqliteEngine::open(const std::string& path, bool create,
                                                 RoutineCaller callRoutine) {
    const bool memory = path == ":memory:" || path.starts_with("file:");
    if (!memory && !create && !std::filesystem::exists(path))
        throw DatabaseError("ORA-12154: database file not found: " + path);
    // The connection's own lock serialises every use of the handle, so the engine's is not needed.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    if (create) flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The message is taken first because its text may belong to the handle, which has to be
        // closed even after a failed open.
        const std::string message = engineMessage(db, rc);
        sqlite3_close(db);
        throw DatabaseError(message + ": " + path);
    }
    std::unique_ptr<SqliteEngine> engine(new SqliteEngine(db, std::move(callRoutine)));
    engine->prepareCatalog();
    return engine;
}

SqliteEngine::SqliteEngine(sqlite3* db, RoutineCaller callRoutine)
    : db_(db),
      callRoutine_(std::move(callRoutine)),
      statements_(std::make_unique<StatementCache>(db)),
      busyWait_(busyTimeoutMs()) {}

SqliteEngine::~SqliteEngine() {
    statements_.reset();
    sqlite3_close_v2(db_);
}

void SqliteEngine::prepareCatalog() {
    busyWait_.install(db_);
    sqlite3_extended_result_codes(db_, 1);
    // A file that is not a database fails here, with the engine's own message.
    check(db_, sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr));
    // Oracle's LIKE tells upper from lower case.
    check(db_, sqlite3_exec(db_, "PRAGMA case_sensitive_like=ON", nullptr, nullptr, nullptr));
    // Only a new file is written to: opening must not wait for another process's writer.
    if (!catalogReady()) {
        // Another process may fill the catalog between the test and this lock; the statements then
        // find everything there and change nothing. One transaction keeps a failure from leaving
        // part of the tables.
        begin();
        try {
            for (const char* sql : kCatalog)
                check(db_, sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
        } catch (...) {
            rollback({});
            throw;
        }
        commit();
    }
    dialect::registerOracleFunctions(db_);
    // Functions belong to the connection, not the file, so they are registered at each open.
    // SQLITE_DETERMINISTIC is left out: veska_nextval must draw anew at every call, even with the
    // same argument.
    const int utf8 = SQLITE_UTF8;
    check(db_,
          sqlite3_create_function(db_, "veska_call", -1, utf8, this, sqlCall, nullptr, nullptr));
    check(db_, sqlite3_create_function(db_, "veska_nextval", 1, utf8, this,
                                       sqlSequence<&SqliteEngine::nextValue>, nullptr, nullptr));
    check(db_, sqlite3_create_function(db_, "veska_currval", 1, utf8, this,
                                       sqlSequence<&SqliteEngine::currentValue>, nullptr, nullptr));
}

bool SqliteEngine::catalogReady() {
    const auto tables = nativeColumn(
        "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('veska_schema', "
        "'veska_sequence', 'veska_setting', 'DUAL')",
        {});
    // The second query runs only once all four tables exist, so a missing DUAL raises no error. An
    // empty DUAL counts as not ready, and the catalog's last statement then fills it.
    return tables.front().toInt() == 4 && !nativeColumn("SELECT 1 FROM DUAL", {}).empty();
}

// Reads the first column of all rows, and also serves statements that return none: stepping to the
// end carries out an INSERT and gives an empty list. Parameter numbers start at 1, so args[0]
// binds to ?1.
std::vector<Variant> SqliteEngine::nativeColumn(const std::string& sql,
                                                const std::vector<Variant>& args) {
    auto lease = statements_->acquire(sql);
    sqlite3_stmt* stmt = lease.get();
    for (std::size_t i = 0; i < args.size(); ++i)
        check(db_, bindVariant(stmt, static_cast<int>(i + 1), args[i]));
    std::vector<Variant> values;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) values.push_back(columnVariant(stmt, 0, false));
    check(db_, rc);
    return values;
}

void SqliteEngine::runNative(const std::string& script) {
    check(db_, sqlite3_exec(db_, script.c_str(), nullptr, nullptr, nullptr));
}

void SqliteEngine::defineFunction(const std::string& name, int argumentCount,
                                  NativeFunction function) {
    // SQLite owns this copy and deletes it through the last argument when the function is
    // replaced, the connection closes or the registration itself fails, so a throw from check()
    // needs no delete here.
    auto* kept = new NativeFunction(std::move(function));
    check(db_, sqlite3_create_function_v2(db_, name.c_str(), argumentCount, SQLITE_UTF8, kept,
                                          nativeCall, nullptr, nullptr,
                                          [](void* p) { delete static_cast<NativeFunction*>(p); }));
}

// Rows go into `into`, whose vectors are used again: a query opened over and over keeps
// its buffers.
std::int64_t SqliteEngine::run(const dialect::RewrittenStatement& statement,
                               const std::vector<Variant>& values, ResultSet* into) {
    auto lease = statements_->acquire(statement.sql);
    sqlite3_stmt* stmt = lease.get();
    for (std::size_t i = 0; i < values.size(); ++i)
        check(db_, bindVariant(stmt, static_cast<int>(i + 1), values[i]));
    auto& shape = lease.columns();
    if (!shape) shape = describe(stmt, statement);
    const auto& dates = shape->dates;
    const auto kind = statement.kind;
    const bool changes = kind == dialect::StatementKind::Insert ||
                         kind == dialect::StatementKind::Update ||
                         kind == dialect::StatementKind::Delete;
    const sqlite3_int64 changesBefore = changes ? sqlite3_total_changes64(db_) : 0;
    std::size_t count = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!into) continue;
        // With 3 rows kept and 5 read, the first 3 are overwritten and 2 added; with 2 read, the
        // resize below drops the third. A failing step throws before that resize, leaving old and
        // new rows mixed under the old columns.
        if (count == into->rows.size()) into->rows.emplace_back();
        auto& row = into->rows[count++];
        row.resize(dates.size());  // a row kept from the last read takes the new values in place
        for (std::size_t c = 0; c < dates.size(); ++c)
            row[c] = columnVariant(stmt, static_cast<int>(c), dates[c] != 0);
    }
    check(db_, rc);
    if (into) {
        into->rows.resize(count);
        // Holding describedBy keeps the description alive, so an equal pointer proves the same
        // description and the copy can be skipped.
        if (into->describedBy != shape) into->columns = shape->columns;
        into->describedBy = shape;
        // The test looks at the description's type, not at the result's, which may still hold the
        // last read's guess. A column guessed Integer last time becomes Unknown again when all its
        // values are now null.
        for (std::size_t k = 0; k < into->columns.size(); ++k)
            if (shape->columns[k].type == FieldType::Unknown)
                into->columns[k].type = fieldTypeOf(nullptr, false, firstValue(into->rows, k));
    }
    return changes ? rowsChanged(db_, changesBefore) : 0;
}

bool SqliteEngine::inTransaction() {
    return !sqlite3_get_autocommit(db_);
}

// A unit's own statements, prepared once: a label runs several units and nested ones.
void SqliteEngine::control(const std::string& sql) {
    auto lease = statements_->acquire(sql);
    const int rc = sqlite3_step(lease.get());
    if (rc != SQLITE_DONE) check(db_, rc);
}

// The write lock is taken at the start: a unit that read first could not upgrade to
// writing while another process writes, and would fail instead of waiting.
void SqliteEngine::begin() {
    control("BEGIN IMMEDIATE");
}

void SqliteEngine::commit() {
    // A COMMIT that fails, for instance on a busy database, can leave the transaction open, and
    // the next BEGIN would then fail. The rollback's own result is ignored so that the caller gets
    // the commit's error.
    try {
        control("COMMIT");
    } catch (const DatabaseError&) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteEngine::savepoint(const std::string& name) {
    control("SAVEPOINT " + name);
}

void SqliteEngine::release(const std::string& name) {
    control("RELEASE " + name);
}

// The engine may have rolled the transaction back already (a busy or full database).
void SqliteEngine::rollback(const std::string& savepoint) noexcept {
    // ROLLBACK TO undoes the work but leaves the savepoint standing, so RELEASE must follow. The
    // pair is two statements, which sqlite3_exec runs in one go and a single prepare would not.
    const std::string sql =
        savepoint.empty() ? "ROLLBACK" : "ROLLBACK TO " + savepoint + "; RELEASE " + savepoint;
    sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

std::vector<std::string> SqliteEngine::schemas() {
    std::vector<std::string> names;
    for (const auto& name : nativeColumn("SELECT name FROM veska_schema", {}))
        names.push_back(upperName(name.toString()));
    return names;
}

void SqliteEngine::createSchema(const std::string& name) {
    nativeColumn("INSERT OR IGNORE INTO veska_schema(name) VALUES (?1)", {name});
}

std::optional<Variant> SqliteEngine::setting(const std::string& name) {
    const auto values = nativeColumn("SELECT value FROM veska_setting WHERE name = ?1", {name});
    // No value means the setting has no row; a row that holds null comes back as a null Variant.
    if (values.empty()) return std::nullopt;
    return values.front();
}

void SqliteEngine::setSetting(const std::string& name, const Variant& value) {
    nativeColumn("INSERT OR REPLACE INTO veska_setting(name, value) VALUES (?1, ?2)",
                 {name, value});
}

// The machine's clock plus an offset kept in the file, so that every connection to one
// database file sees the same server time.
TDateTime SqliteEngine::serverNow() {
    const auto offset = setting("clock_offset_days");
    const double days = offset ? offset->toDouble() : 0.0;
    return {TDateTime::now().value + days};
}

void SqliteEngine::createSequence(const std::string& name, std::int64_t start,
                                  std::int64_t increment) {
    // The start value is the first number drawn, since next_value holds the number not yet given
    // out. A second sequence of the same name fails on the primary key.
    nativeColumn("INSERT INTO veska_sequence(name, next_value, increment_by) VALUES (?1, ?2, ?3)",
                 {name, start, increment});
}

std::int64_t SqliteEngine::nextValue(const std::string& name) {
    // RETURNING sees the updated row, so the step is taken off again: with next_value 10 and
    // increment_by 5 the row becomes 15 and 10 is returned. One statement reads and advances, so
    // no other connection can read in between. A rollback of the transaction also undoes the
    // advance.
    const auto drawn = nativeColumn(
        "UPDATE veska_sequence SET next_value = next_value + increment_by WHERE name = ?1 "
        "RETURNING next_value - increment_by",
        {name});
    if (drawn.empty()) throw DatabaseError("ORA-02289: sequence does not exist (" + name + ")");
    currentValues_[name] = drawn.front().toInt();
    return currentValues_[name];
}

std::int64_t SqliteEngine::currentValue(const std::string& name) {
    // CURRVAL comes from this engine's memory, not the table, so numbers drawn on other
    // connections do not show, and a sequence not yet drawn from here raises an error.
    auto it = currentValues_.find(name);
    if (it == currentValues_.end())
        throw DatabaseError("ORA-08002: sequence " + name +
                            ".CURRVAL is not yet defined in this session");
    return it->second;
}

}  // namespace veska::db
