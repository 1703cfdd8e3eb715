/*
 * Runs Oracle SQL on either a SQLite or a PostgreSQL engine. A statement is rewritten once, cached
 * by its text, given a value for each slot and passed to the engine; a PL/SQL block is run by
 * runBlock as one unit of work instead. Schemas, routines and package variables steer the
 * rewriting, so registering one empties the cache. Methods hold mutex_ while they call one
 * another, which requires it to be recursive.
 */
#include "connection.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>

#include "database_error.h"
#include "dialect/plsql_block.h"
#include "names.h"
#include "postgres/postgres_engine.h"
#include "sqlite_engine.h"

namespace veska::db {
namespace {

std::mutex hooksMutex;
// One counter serves all connections, so two of them never share a generation number.
std::atomic<std::uint64_t> lastGeneration = 0;
// Created at first use, so a hook added during another file's static initialization finds the list
// built. Callers hold hooksMutex.
std::vector<Connection::OpenHook>& openHooks() {
    static std::vector<Connection::OpenHook> hooks;
    return hooks;
}

bool isServerAddress(const std::string& path) {
    return path.starts_with("postgresql://") || path.starts_with("postgres://");
}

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
        // "F" finds "PKG.F" but not "SCHEMA.PKG.F", which has two parts more. The dot in front
        // keeps "F" from matching "PKG.XF".
        if (partsOf(name) == partsOf(key) + 1 && name.ends_with("." + key)) {
            if (found != map.end()) return map.end();
            found = i;
        }
    }
    return found;
}

}  // namespace

// Queries pass the names of their text, already in upper case: one search of the map, and
// no upper-case copy unless the name needs one.
void Binds::set(const std::string& name, Variant value) {
    const bool upper =
        std::none_of(name.begin(), name.end(), [](char c) { return c != upperNameChar(c); });
    const std::string upperCopy = upper ? std::string() : upperName(name);
    const std::string& key = upper ? name : upperCopy;
    // One search serves both cases: it finds the existing entry or the place where the new one
    // belongs.
    auto it = values_.lower_bound(key);
    if (it != values_.end() && it->first == key)
        it->second = std::move(value);
    else
        values_.emplace_hint(it, key, std::move(value));
}

// Null means the name was never bound, which differs from a pointer to a null value. The pointer
// refers into the map and does not outlive the entry.
const Variant* Binds::find(const std::string& name) const {
    auto it = values_.find(name);  // names of the rewrite come in upper case already
    if (it == values_.end()) it = values_.find(upperName(name));
    return it == values_.end() ? nullptr : &it->second;
}

// Takes effect for connections opened afterwards; those already open do not run the hook.
void Connection::addOpenHook(OpenHook hook) {
    std::lock_guard lock(hooksMutex);
    openHooks().push_back(std::move(hook));
}

std::unique_ptr<Engine> Connection::openEngine(const OpenOptions& options) {
    if (isServerAddress(path_)) {
        // An Oracle user name is upper case unless quoted, the server's role lower case.
        std::string login = options.user;
        for (auto& c : login) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return PostgresEngine::connect(path_, login, options.password);
    }
    // The callback holds a plain pointer to this connection, which owns the engine and so has to
    // outlast its use.
    return SqliteEngine::open(path_, options.create,
                              [this](const std::string& name, const std::vector<Variant>& args) {
                                  return callRoutine(name, args);
                              });
}

// The engine and its schemas are in place before the hooks run, so a hook gets a connection it can
// query. An exception from a hook reaches the caller, and the connection is dropped.
std::shared_ptr<Connection> Connection::open(const std::string& path, const OpenOptions& options) {
    std::shared_ptr<Connection> c(new Connection(path));
    c->engine_ = c->openEngine(options);
    c->schemas_ = c->engine_->schemas();
    std::vector<OpenHook> hooks;
    {
        std::lock_guard lock(hooksMutex);
        // Copied so that the hooks run without the lock: hooksMutex is not recursive, and a hook
        // that opens a connection or adds a hook would otherwise block itself.
        hooks = openHooks();
    }
    for (const auto& hook : hooks) hook(*c, options);
    return c;
}

Connection::Connection(std::string path) : path_(std::move(path)), generation_(++lastGeneration) {}

Connection::~Connection() = default;

// The lambdas ask this connection at the time of the call, so the context must not outlive it.
dialect::RewriteContext Connection::rewriteContext() const {
    dialect::RewriteContext context;
    context.target = target();
    context.isSchema = [this](const std::string& name) { return isSchema(name); };
    context.isRoutine = [this](const std::string& name) { return isRoutine(name); };
    context.isVariable = [this](const std::string& name) { return isPackageVariable(name); };
    return context;
}

// Call this whenever the set of known names changes, because the same text may now be read
// differently. Statements still held elsewhere survive the clearing through their shared pointers;
// the new generation number sets them apart from later ones.
void Connection::forgetRewrites() {
    rewrites_.clear();
    routinesStale_ = true;
    generation_ = ++lastGeneration;
}

std::shared_ptr<const dialect::RewrittenStatement> Connection::rewrite(
    const std::string& oracleSql) {
    std::lock_guard lock(mutex_);
    // The key is the exact text: a difference in spacing or case makes another entry. A rewrite
    // that throws leaves none behind.
    auto it = rewrites_.find(oracleSql);
    if (it != rewrites_.end()) return it->second;
    auto statement = std::make_shared<const dialect::RewrittenStatement>(
        dialect::rewriteStatement(oracleSql, rewriteContext()));
    rewrites_.emplace(oracleSql, statement);
    return statement;
}

// Without wantRows the engine gets a null result pointer, and the outcome's result stays empty.
Connection::Outcome Connection::run(const dialect::RewrittenStatement& statement,
                                    const std::function<Variant(const dialect::BindSlot&)>& slot,
                                    bool wantRows) {
    Outcome outcome;
    outcome.rowsAffected = runInto(statement, slot, wantRows ? &outcome.result : nullptr);
    return outcome;
}

std::int64_t Connection::runInto(const dialect::RewrittenStatement& statement,
                                 const std::function<Variant(const dialect::BindSlot&)>& slot,
                                 ResultSet* into) {
    using Kind = dialect::BindSlot::Kind;
    std::lock_guard lock(mutex_);
    // A role change never reaches the engine as a statement: it becomes a routine call, its slots
    // are not read and the count is 0.
    if (statement.setRole) {
        // The server's SYS.SET_ROLE checks the password, which never stands in a text.
        const auto& request = *statement.setRole;
        callRoutine("SYS.SET_ROLE",
                    {request.role, request.password ? Variant(*request.password) : Variant()});
        return 0;
    }
    // One value per slot, in the order of the slots. The current date and the user come from the
    // connection, the rest from the caller's function.
    std::vector<Variant> values;
    values.reserve(statement.slots.size());
    std::optional<TDateTime> now;
    for (const auto& s : statement.slots) {
        if (s.kind == Kind::Sysdate) {
            if (!now) now = serverNow();  // one clock reading per execution, as Oracle's SYSDATE
            values.emplace_back(*now);
        } else if (s.kind == Kind::User) {
            values.emplace_back(user_);
        } else {
            values.push_back(slot(s));
        }
    }
    return engine_->run(statement, values, into);
}

namespace {
// The returned function refers to the binds without copying them, so it may only be used while
// they exist. A name bound to null passes; a name not bound at all raises.
std::function<Variant(const dialect::BindSlot&)> slotsFrom(const Binds& binds) {
    return [&binds](const dialect::BindSlot& slot) -> Variant {
        if (const Variant* v = binds.find(slot.name)) return *v;
        throw DatabaseError("ORA-01008: not all variables bound (:" + slot.name + ")");
    };
}
}  // namespace

ResultSet Connection::select(const std::string& oracleSql, const Binds& binds) {
    // Held from rewriting to running, so another thread cannot register a name in between and make
    // the rewrite outdated.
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
    // Drawing from a sequence changes the database, so the query runs as a unit that is rolled
    // back if it fails.
    atomically([&] { runInto(statement, slotsFrom(binds), &into); });
}

std::int64_t Connection::execute(const std::string& oracleSql, const Binds& binds) {
    std::lock_guard lock(mutex_);
    // The shared pointer keeps the statement alive while it runs, even if a routine it calls
    // registers something and so empties the cache.
    const auto statement = rewrite(oracleSql);
    if (statement->kind != dialect::StatementKind::Block)
        return run(*statement, slotsFrom(binds), false).rowsAffected;
    // A block is all or nothing: an error in its third statement also undoes the first two. Its
    // row count is reported as 0.
    atomically([&] {
        dialect::plsql::runBlock(*statement->block, *this, [&binds](const std::string& name) {
            if (const Variant* v = binds.find(name)) return *v;
            throw DatabaseError("ORA-01008: not all variables bound (:" + name + ")");
        });
    });
    return 0;
}

// Runs the work so that it takes effect as a whole or not at all. Outside a transaction it begins
// and commits one; inside, it uses a savepoint and leaves the commit to whoever began the
// transaction. A failure leaves through runUnit's exception, so commit and release are reached
// only after success.
void Connection::atomically(const std::function<void()>& work) {
    std::lock_guard lock(mutex_);
    if (!engine_->inTransaction()) {
        engine_->begin();
        runUnit(work, {});
        engine_->commit();
        return;
    }
    // The depth keeps nested names apart: in a caller's transaction the first unit is veska_unit_0
    // and one within it veska_unit_1.
    const std::string name = "veska_unit_" + std::to_string(blockDepth_);
    engine_->savepoint(name);
    runUnit(work, name);
    engine_->release(name);
}

// An empty savepoint name rolls back the whole transaction, any other only what was done since
// that savepoint. The depth is restored on both ways out, as later savepoint names depend on it.
void Connection::runUnit(const std::function<void()>& work, const std::string& savepoint) {
    ++blockDepth_;
    try {
        work();
    } catch (...) {
        --blockDepth_;
        engine_->rollback(savepoint);  // the work's own error is the one to report
        throw;
    }
    --blockDepth_;
}

void Connection::createSchema(const std::string& name) {
    std::lock_guard lock(mutex_);
    const std::string key = upperName(name);
    engine_->createSchema(key);
    // The engine comes first, so a schema it refuses is not listed, and one already known is not
    // listed twice.
    if (!isSchema(key)) schemas_.push_back(key);
    forgetRewrites();  // earlier rewrites may have read the name as a table alias
}

bool Connection::isSchema(const std::string& upperName_) const {
    std::lock_guard lock(mutex_);
    return std::find(schemas_.begin(), schemas_.end(), upperName(upperName_)) != schemas_.end();
}

// Registering a name again replaces the earlier routine. The table belongs to the server's
// functions when the engine has them, and loading those would wipe an entry added here.
void Connection::registerRoutine(const std::string& dottedName, Routine routine) {
    std::lock_guard lock(mutex_);
    if (engine_->routinesOnServer())
        throw DatabaseError("Routine " + upperName(dottedName) +
                            " cannot be registered: on a server the routines are its functions");
    routines_[upperName(dottedName)] = std::move(routine);
    forgetRewrites();
}

// The server's functions stand in the same table as registered routines, each calling
// its function, so that names resolve the same way on both engines.
void Connection::loadServerRoutines() const {
    // Loaded at the first lookup after the names went stale, not at each call. With an engine that
    // keeps no routines the table stays as registered.
    if (!routinesStale_ || !engine_->routinesOnServer()) return;
    routines_.clear();
    // Each entry captures the bare engine pointer; table and engine belong to the same connection.
    Engine* engine = engine_.get();
    for (const auto& name : engine->serverRoutines())
        routines_[name] = [engine, name](Connection&, const std::vector<Variant>& args) {
            return engine->callServerRoutine(name, args);
        };
    routinesStale_ = false;
}

bool Connection::isRoutine(const std::string& dottedName) const {
    std::lock_guard lock(mutex_);
    loadServerRoutines();
    return resolve(routines_, dottedName) != routines_.end();
}

// The lock stays held while the routine runs, so other threads wait, whereas the routine itself
// can use the connection on the same thread.
Variant Connection::callRoutine(const std::string& dottedName, const std::vector<Variant>& args) {
    std::lock_guard lock(mutex_);
    loadServerRoutines();
    auto it = resolve(routines_, dottedName);
    if (it == routines_.end())
        throw DatabaseError("PLS-00201: identifier '" + upperName(dottedName) +
                            "' must be declared");
    const Routine routine = it->second;  // a routine may register others while it runs
    return routine(*this, args);
}

void Connection::declarePackageVariable(const std::string& dottedName, Variant initial) {
    std::lock_guard lock(mutex_);
    const std::string key = upperName(dottedName);
    // Stored in the engine before the map changes, so a failed store declares nothing here.
    engine_->storePackageVariable(key, initial);
    packageVariables_[key] = std::move(initial);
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
    // A short name has been resolved by now; the engine is asked under the full registered one.
    return engine_->loadPackageVariable(it->first, it->second);
}

void Connection::setPackageVariable(const std::string& dottedName, Variant value) {
    std::lock_guard lock(mutex_);
    auto it = resolve(packageVariables_, dottedName);
    if (it == packageVariables_.end())
        throw DatabaseError("PLS-00201: identifier '" + upperName(dottedName) +
                            "' must be declared");
    // The order matters: moving the value into the map first would leave nothing to store. The set
    // of names is unchanged, so cached rewrites stay valid.
    engine_->storePackageVariable(it->first, value);
    packageVariables_[it->first] = std::move(value);
}

TDateTime Connection::serverNow() const {
    std::lock_guard lock(mutex_);
    return engine_->serverNow();
}

// The offset is in days with fractions: 0.5 is twelve hours.
void Connection::setClockOffset(double days) {
    setSetting("clock_offset_days", days);
}

std::optional<Variant> Connection::setting(const std::string& name) {
    std::lock_guard lock(mutex_);
    return engine_->setting(name);
}

void Connection::setSetting(const std::string& name, const Variant& value) {
    std::lock_guard lock(mutex_);
    engine_->setSetting(name, value);
}

// The script skips the Oracle rewriting, so it must be written in the engine's own dialect.
void Connection::runNative(const std::string& script) {
    std::lock_guard lock(mutex_);
    engine_->runNative(script);
}

// Also runs without rewriting, and takes its arguments by position instead of as named binds.
std::vector<Variant> Connection::nativeColumn(const std::string& sql,
                                              const std::vector<Variant>& args) {
    std::lock_guard lock(mutex_);
    return engine_->nativeColumn(sql, args);
}

void Connection::defineFunction(const std::string& name, int argumentCount,
                                NativeFunction function) {
    std::lock_guard lock(mutex_);
    engine_->defineFunction(name, argumentCount, std::move(function));
}

// Creating, advancing and reading a sequence all put the name in upper case first, so callers may
// spell it either way.
void Connection::createSequence(const std::string& name, std::int64_t start,
                                std::int64_t increment) {
    std::lock_guard lock(mutex_);
    engine_->createSequence(upperName(name), start, increment);
}

std::int64_t Connection::nextValue(const std::string& sequence) {
    std::lock_guard lock(mutex_);
    return engine_->nextValue(upperName(sequence));
}

std::int64_t Connection::currentValue(const std::string& sequence) const {
    std::lock_guard lock(mutex_);
    return engine_->currentValue(upperName(sequence));
}

}  // namespace veska::db
