#include "connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <set>

#include "busy_timeout.h"
#include "database_error.h"
#include "dialect/oracle_functions.h"
#include "dialect/plsql_block.h"
#include "names.h"
#include "sqlite_errors.h"
#include "sqlite_values.h"
#include "statement_cache.h"

namespace veska::db {
namespace {

std::mutex hooksMutex;
std::atomic<std::uint64_t> lastGeneration = 0;
std::vector<Connection::OpenHook>& openHooks() {
    static std::vector<Connection::OpenHook> hooks;
    return hooks;
}

const char* const kCatalog[] = {
    "CREATE TABLE IF NOT EXISTS veska_schema (name TEXT PRIMARY KEY)",
    "CREATE TABLE IF NOT EXISTS veska_sequence (name TEXT PRIMARY KEY, next_value INTEGER NOT "
    "NULL, increment_by INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS veska_setting (name TEXT PRIMARY KEY, value)",
    "CREATE TABLE IF NOT EXISTS DUAL (DUMMY VARCHAR2(1))",
    "INSERT INTO DUAL SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL)",
};

std::size_t partsOf(const std::string& dotted) {
    return static_cast<std::size_t>(std::count(dotted.begin(), dotted.end(), '.')) + 1;
}

// Finds a registered dotted name. A call may leave out the schema only, the way a
// session's synonyms resolve "PKG.F" to "SCHEMA.PKG.F"; an ambiguous short name finds none.
template <typename Map>
auto resolve(const Map& map, const std::string& dotted) {
    const std::string key = upperName(dotted);
    auto it = map.find(key);
    if (it != map.end()) return it;
    auto found = map.end();
    for (auto i = map.begin(); i != map.end(); ++i) {
        const std::string& name = i->first;
        if (partsOf(name) == partsOf(key) + 1 && name.ends_with("." + key)) {
            if (found != map.end()) return map.end();
            found = i;
        }
    }
    return found;
}

std::string textArg(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? p : "";
}

void sqlCall(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* self = static_cast<Connection*>(sqlite3_user_data(ctx));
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
    auto* self = static_cast<Connection*>(sqlite3_user_data(ctx));
    try {
        sqlite3_result_int64(ctx, (self->*Draw)(textArg(argv[0])));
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

// A dataset's field names are unique: a repeated name gets "_1", "_2" … appended, as the
// suite's datasets always did (label layouts rely on it).
void makeNamesUnique(std::vector<ResultColumn>& columns) {
    std::set<std::string> taken;
    for (auto& column : columns) {
        std::string name = column.name;
        for (int k = 1; taken.contains(upperName(name)); ++k)
            name = column.name + "_" + std::to_string(k);
        taken.insert(upperName(name));
        column.name = name;
    }
}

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
        shape->columns.push_back(
            {sqlite3_column_name(stmt, c), fieldTypeOf(declared, shape->dates.back(), Variant())});
    }
    makeNamesUnique(shape->columns);
    return shape;
}

}  // namespace

struct Connection::Statements {
    explicit Statements(sqlite3* db) : cache(db) {}
    StatementCache cache;
};

// Queries pass the names of their text, already in upper case: one search of the map, and
// no upper-case copy unless the name needs one.
void Binds::set(const std::string& name, Variant value) {
    const bool upper =
        std::none_of(name.begin(), name.end(), [](char c) { return c != upperNameChar(c); });
    const std::string upperCopy = upper ? std::string() : upperName(name);
    const std::string& key = upper ? name : upperCopy;
    auto it = values_.lower_bound(key);
    if (it != values_.end() && it->first == key)
        it->second = std::move(value);
    else
        values_.emplace_hint(it, key, std::move(value));
}

const Variant* Binds::find(const std::string& name) const {
    auto it = values_.find(name);  // names of the rewrite come in upper case already
    if (it == values_.end()) it = values_.find(upperName(name));
    return it == values_.end() ? nullptr : &it->second;
}

void Connection::addOpenHook(OpenHook hook) {
    std::lock_guard lock(hooksMutex);
    openHooks().push_back(std::move(hook));
}

std::shared_ptr<Connection> Connection::open(const std::string& path, const OpenOptions& options) {
    const bool memory = path == ":memory:" || path.starts_with("file:");
    if (!memory && !options.create && !std::filesystem::exists(path))
        throw DatabaseError("ORA-12154: database file not found: " + path);
    // The connection's own lock serialises every use of the handle, so the engine's is not needed.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    if (options.create) flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = engineMessage(db, rc);
        sqlite3_close(db);
        throw DatabaseError(message + ": " + path);
    }
    std::shared_ptr<Connection> c(new Connection(path, db));
    c->prepareCatalog();
    std::vector<OpenHook> hooks;
    {
        std::lock_guard lock(hooksMutex);
        hooks = openHooks();
    }
    for (const auto& hook : hooks) hook(*c, options);
    return c;
}

Connection::Connection(std::string path, sqlite3* db)
    : path_(std::move(path)),
      db_(db),
      statements_(std::make_unique<Statements>(db)),
      generation_(++lastGeneration),
      busyWait_(busyTimeoutMs()) {}

Connection::~Connection() {
    statements_.reset();
    sqlite3_close_v2(db_);
}

void Connection::prepareCatalog() {
    busyWait_.install(db_);
    sqlite3_extended_result_codes(db_, 1);
    // A file that is not a database fails here, with the engine's own message.
    check(db_, sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr));
    // Oracle's LIKE tells upper from lower case.
    check(db_, sqlite3_exec(db_, "PRAGMA case_sensitive_like=ON", nullptr, nullptr, nullptr));
    // Only a new file is written to: opening must not wait for another process's writer.
    if (!catalogReady())
        atomically([this] {
            for (const char* sql : kCatalog)
                check(db_, sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
        });
    dialect::registerOracleFunctions(db_);
    const int utf8 = SQLITE_UTF8;
    check(db_,
          sqlite3_create_function(db_, "veska_call", -1, utf8, this, sqlCall, nullptr, nullptr));
    check(db_, sqlite3_create_function(db_, "veska_nextval", 1, utf8, this,
                                       sqlSequence<&Connection::nextValue>, nullptr, nullptr));
    check(db_, sqlite3_create_function(db_, "veska_currval", 1, utf8, this,
                                       sqlSequence<&Connection::currentValue>, nullptr, nullptr));
    for (const auto& name : rawColumn("SELECT name FROM veska_schema", {}))
        schemas_.push_back(upperName(name.toString()));
}

bool Connection::catalogReady() {
    const auto tables = rawColumn(
        "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('veska_schema', "
        "'veska_sequence', 'veska_setting', 'DUAL')",
        {});
    return tables.front().toInt() == 4 && !rawColumn("SELECT 1 FROM DUAL", {}).empty();
}

std::vector<Variant> Connection::rawColumn(const std::string& sql,
                                           const std::vector<Variant>& args) {
    std::lock_guard lock(mutex_);
    auto lease = statements_->cache.acquire(sql);
    sqlite3_stmt* stmt = lease.get();
    for (std::size_t i = 0; i < args.size(); ++i)
        check(db_, bindVariant(stmt, static_cast<int>(i + 1), args[i]));
    std::vector<Variant> values;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) values.push_back(columnVariant(stmt, 0, false));
    check(db_, rc);
    return values;
}

dialect::RewriteContext Connection::rewriteContext() const {
    dialect::RewriteContext context;
    context.isSchema = [this](const std::string& name) { return isSchema(name); };
    context.isRoutine = [this](const std::string& name) { return isRoutine(name); };
    context.isVariable = [this](const std::string& name) { return isPackageVariable(name); };
    return context;
}

void Connection::forgetRewrites() {
    rewrites_.clear();
    generation_ = ++lastGeneration;
}

std::shared_ptr<const dialect::RewrittenStatement> Connection::rewrite(
    const std::string& oracleSql) {
    std::lock_guard lock(mutex_);
    auto it = rewrites_.find(oracleSql);
    if (it != rewrites_.end()) return it->second;
    auto rewritten = dialect::rewriteStatement(oracleSql, rewriteContext());
    rewritten.drawsSequence = rewritten.kind == dialect::StatementKind::Select &&
                              rewritten.sql.find("veska_nextval(") != std::string::npos;
    auto statement = std::make_shared<const dialect::RewrittenStatement>(std::move(rewritten));
    rewrites_.emplace(oracleSql, statement);
    return statement;
}

Connection::Outcome Connection::run(const dialect::RewrittenStatement& statement,
                                    const std::function<Variant(const dialect::BindSlot&)>& slot,
                                    bool wantRows) {
    Outcome outcome;
    outcome.rowsAffected = runInto(statement, slot, wantRows ? &outcome.result : nullptr);
    return outcome;
}

// Rows go into `into`, whose vectors are used again: a query opened over and over keeps
// its buffers.
std::int64_t Connection::runInto(const dialect::RewrittenStatement& statement,
                                 const std::function<Variant(const dialect::BindSlot&)>& slot,
                                 ResultSet* into) {
    using Kind = dialect::BindSlot::Kind;
    std::lock_guard lock(mutex_);
    auto lease = statements_->cache.acquire(statement.sql);
    sqlite3_stmt* stmt = lease.get();
    std::optional<TDateTime> now;
    for (std::size_t i = 0; i < statement.slots.size(); ++i) {
        const auto& s = statement.slots[i];
        Variant value;
        if (s.kind == Kind::Sysdate) {
            if (!now) now = serverNow();  // one clock reading per execution, as Oracle's SYSDATE
            value = *now;
        } else if (s.kind == Kind::User) {
            value = user_;
        } else {
            value = slot(s);
        }
        check(db_, bindVariant(stmt, static_cast<int>(i + 1), value));
    }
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
        if (count == into->rows.size()) into->rows.emplace_back();
        auto& row = into->rows[count++];
        row.resize(dates.size());  // a row kept from the last read takes the new values in place
        for (std::size_t c = 0; c < dates.size(); ++c)
            row[c] = columnVariant(stmt, static_cast<int>(c), dates[c] != 0);
    }
    check(db_, rc);
    if (into) {
        into->rows.resize(count);
        if (into->describedBy != shape) into->columns = shape->columns;
        into->describedBy = shape;
        for (std::size_t k = 0; k < into->columns.size(); ++k)
            if (shape->columns[k].type == FieldType::Unknown)
                into->columns[k].type = fieldTypeOf(nullptr, false, firstValue(into->rows, k));
    }
    return changes ? rowsChanged(db_, changesBefore) : 0;
}

namespace {
std::function<Variant(const dialect::BindSlot&)> slotsFrom(const Binds& binds) {
    return [&binds](const dialect::BindSlot& slot) -> Variant {
        if (const Variant* v = binds.find(slot.name)) return *v;
        throw DatabaseError("ORA-01008: not all variables bound (:" + slot.name + ")");
    };
}
}  // namespace

ResultSet Connection::select(const std::string& oracleSql, const Binds& binds) {
    std::lock_guard lock(mutex_);
    return select(*rewrite(oracleSql), binds);
}

ResultSet Connection::select(const dialect::RewrittenStatement& statement, const Binds& binds) {
    ResultSet result;
    select(statement, binds, result);
    return result;
}

void Connection::select(const dialect::RewrittenStatement& statement, const Binds& binds,
                        ResultSet& into) {
    if (statement.kind == dialect::StatementKind::Block)
        throw DatabaseError("ORA-24333: a block returns no rows; execute it instead");
    if (!statement.drawsSequence) {
        runInto(statement, slotsFrom(binds), &into);
        return;
    }
    atomically([&] { runInto(statement, slotsFrom(binds), &into); });
}

std::int64_t Connection::execute(const std::string& oracleSql, const Binds& binds) {
    std::lock_guard lock(mutex_);
    const auto statement = rewrite(oracleSql);
    if (statement->kind != dialect::StatementKind::Block)
        return run(*statement, slotsFrom(binds), false).rowsAffected;
    atomically([&] {
        dialect::plsql::runBlock(*statement->block, *this, [&binds](const std::string& name) {
            if (const Variant* v = binds.find(name)) return *v;
            throw DatabaseError("ORA-01008: not all variables bound (:" + name + ")");
        });
    });
    return 0;
}

void Connection::atomically(const std::function<void()>& work) {
    std::lock_guard lock(mutex_);
    // The outermost unit takes the write lock at its start: a unit that read first could
    // not upgrade to writing while another process writes, and would fail instead of waiting.
    if (sqlite3_get_autocommit(db_)) {
        check(db_, control("BEGIN IMMEDIATE"));
        runUnit(work, "ROLLBACK");
        const int rc = control("COMMIT");
        if (rc == SQLITE_OK) return;
        const std::string message = engineMessage(db_, rc);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw DatabaseError(message);
    }
    const std::string name = "veska_unit_" + std::to_string(blockDepth_);
    check(db_, control("SAVEPOINT " + name));
    runUnit(work, "ROLLBACK TO " + name + "; RELEASE " + name);
    check(db_, control("RELEASE " + name));
}

// A unit's own statements, prepared once: a label runs several units and nested ones.
int Connection::control(const std::string& sql) {
    auto lease = statements_->cache.acquire(sql);
    const int rc = sqlite3_step(lease.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void Connection::runUnit(const std::function<void()>& work, const std::string& undo) {
    ++blockDepth_;
    try {
        work();
    } catch (...) {
        --blockDepth_;
        // The engine may have rolled the transaction back already (a busy or full
        // database); the work's own error is the one to report.
        sqlite3_exec(db_, undo.c_str(), nullptr, nullptr, nullptr);
        throw;
    }
    --blockDepth_;
}

void Connection::createSchema(const std::string& name) {
    std::lock_guard lock(mutex_);
    const std::string key = upperName(name);
    rawColumn("INSERT OR IGNORE INTO veska_schema(name) VALUES (?1)", {key});
    if (!isSchema(key)) schemas_.push_back(key);
    forgetRewrites();  // earlier rewrites may have read the name as a table alias
}

bool Connection::isSchema(const std::string& upperName_) const {
    std::lock_guard lock(mutex_);
    return std::find(schemas_.begin(), schemas_.end(), upperName(upperName_)) != schemas_.end();
}

void Connection::registerRoutine(const std::string& dottedName, Routine routine) {
    std::lock_guard lock(mutex_);
    routines_[upperName(dottedName)] = std::move(routine);
    forgetRewrites();
}

bool Connection::isRoutine(const std::string& dottedName) const {
    std::lock_guard lock(mutex_);
    return resolve(routines_, dottedName) != routines_.end();
}

Variant Connection::callRoutine(const std::string& dottedName, const std::vector<Variant>& args) {
    std::lock_guard lock(mutex_);
    auto it = resolve(routines_, dottedName);
    if (it == routines_.end())
        throw DatabaseError("PLS-00201: identifier '" + upperName(dottedName) +
                            "' must be declared");
    const Routine routine = it->second;  // a routine may register others while it runs
    return routine(*this, args);
}

void Connection::declarePackageVariable(const std::string& dottedName, Variant initial) {
    std::lock_guard lock(mutex_);
    packageVariables_[upperName(dottedName)] = std::move(initial);
    forgetRewrites();
}

bool Connection::isPackageVariable(const std::string& dottedName) const {
    std::lock_guard lock(mutex_);
    return resolve(packageVariables_, dottedName) != packageVariables_.end();
}

Variant Connection::packageVariable(const std::string& dottedName) const {
    std::lock_guard lock(mutex_);
    auto it = resolve(packageVariables_, dottedName);
    if (it == packageVariables_.end())
        throw DatabaseError("PLS-00201: identifier '" + upperName(dottedName) +
                            "' must be declared");
    return it->second;
}

void Connection::setPackageVariable(const std::string& dottedName, Variant value) {
    std::lock_guard lock(mutex_);
    auto it = resolve(packageVariables_, dottedName);
    if (it == packageVariables_.end())
        throw DatabaseError("PLS-00201: identifier '" + upperName(dottedName) +
                            "' must be declared");
    packageVariables_[it->first] = std::move(value);
}

TDateTime Connection::serverNow() const {
    auto* self = const_cast<Connection*>(this);
    const auto offset =
        self->rawColumn("SELECT value FROM veska_setting WHERE name = 'clock_offset_days'", {});
    const double days = offset.empty() ? 0.0 : offset.front().toDouble();
    return {TDateTime::now().value + days};
}

void Connection::setClockOffset(double days) {
    rawColumn("INSERT OR REPLACE INTO veska_setting(name, value) VALUES ('clock_offset_days', ?1)",
              {days});
}

std::optional<Variant> Connection::setting(const std::string& name) {
    const auto values = rawColumn("SELECT value FROM veska_setting WHERE name = ?1", {name});
    if (values.empty()) return std::nullopt;
    return values.front();
}

void Connection::setSetting(const std::string& name, const Variant& value) {
    rawColumn("INSERT OR REPLACE INTO veska_setting(name, value) VALUES (?1, ?2)", {name, value});
}

void Connection::runNative(const std::string& script) {
    std::lock_guard lock(mutex_);
    check(db_, sqlite3_exec(db_, script.c_str(), nullptr, nullptr, nullptr));
}

std::vector<Variant> Connection::nativeColumn(const std::string& sql,
                                              const std::vector<Variant>& args) {
    return rawColumn(sql, args);
}

namespace {
void nativeCall(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto& function = *static_cast<Connection::NativeFunction*>(sqlite3_user_data(ctx));
    try {
        std::vector<Variant> args;
        for (int i = 0; i < argc; ++i) args.push_back(valueVariant(argv[i]));
        resultVariant(ctx, function(args));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}
}  // namespace

void Connection::defineFunction(const std::string& name, int argumentCount,
                                NativeFunction function) {
    std::lock_guard lock(mutex_);
    auto* kept = new NativeFunction(std::move(function));
    check(db_, sqlite3_create_function_v2(db_, name.c_str(), argumentCount, SQLITE_UTF8, kept,
                                          nativeCall, nullptr, nullptr,
                                          [](void* p) { delete static_cast<NativeFunction*>(p); }));
}

void Connection::createSequence(const std::string& name, std::int64_t start,
                                std::int64_t increment) {
    rawColumn("INSERT INTO veska_sequence(name, next_value, increment_by) VALUES (?1, ?2, ?3)",
              {upperName(name), start, increment});
}

std::int64_t Connection::nextValue(const std::string& sequence) {
    std::lock_guard lock(mutex_);
    const std::string key = upperName(sequence);
    const auto drawn = rawColumn(
        "UPDATE veska_sequence SET next_value = next_value + increment_by WHERE name = ?1 "
        "RETURNING next_value - increment_by",
        {key});
    if (drawn.empty()) throw DatabaseError("ORA-02289: sequence does not exist (" + key + ")");
    currentValues_[key] = drawn.front().toInt();
    return currentValues_[key];
}

std::int64_t Connection::currentValue(const std::string& sequence) const {
    std::lock_guard lock(mutex_);
    const std::string key = upperName(sequence);
    auto it = currentValues_.find(key);
    if (it == currentValues_.end())
        throw DatabaseError("ORA-08002: sequence " + key +
                            ".CURRVAL is not yet defined in this session");
    return it->second;
}

}  // namespace veska::db
