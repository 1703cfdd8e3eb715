// What the layer keeps on the server: schemas, settings, the clock, sequences, the
// suite's routines as functions and its package variables as session settings.
#include <libpq-fe.h>

#include <algorithm>

#include "platform/db/database_error.h"
#include "platform/db/dialect/postgres_compatibility.h"
#include "platform/db/names.h"
#include "postgres_engine.h"
#include "postgres_values.h"

namespace veska::db {
namespace {

// The suite's schemas: every schema but the server's own, the public one, the layer's
// compatibility schema and those an extension (orafce) brought.
constexpr const char* kSuiteSchemas =
    "n.nspname NOT LIKE 'pg\\_%' AND n.nspname NOT IN ('information_schema', 'public', "
    "'veska_oracle') AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = "
    "'pg_namespace'::regclass AND d.objid = n.oid AND d.deptype = 'e')";

// Names go into statement texts unquoted (the server folds them): only plain ones pass.
std::string plainName(const std::string& name) {
    // all_of is true for an empty text, so emptiness is tested apart. The dot lets a qualified
    // name through whole, while a quote, space or semicolon is refused and cannot end the
    // statement the name is joined to.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '.' || c == '$';
    });
    if (!plain) throw DatabaseError("ORA-00911: invalid character in name " + name);
    return name;
}

// The Oracle name of a suite function: veska.pkg_veska__get_empresa is
// VESKA.PKG_VESKA.GET_EMPRESA (see dialect::postgresRoutineName).
std::string oracleRoutineName(const std::string& schema, std::string function) {
    // Each search starts just past the dot written last. Single underscores stay: a_b__c__d
    // becomes a_b.c.d.
    for (auto at = function.find("__"); at != std::string::npos; at = function.find("__", at + 1))
        function.replace(at, 2, ".");
    return upperName(schema + "." + function);
}

}  // namespace

std::vector<std::string> PostgresEngine::schemas() {
    std::vector<std::string> names;
    // The shared condition names n.nspname and n.oid, so a query that uses it must give
    // pg_namespace the alias n.
    const auto found = nativeColumn(
        std::string("SELECT upper(n.nspname) FROM pg_namespace n WHERE ") + kSuiteSchemas, {});
    for (const auto& name : found) names.push_back(name.toString());
    return names;
}

void PostgresEngine::createSchema(const std::string& name) {
    runNative("CREATE SCHEMA IF NOT EXISTS " + plainName(name));
    // The search path lists the schemas one by one, so it is built again for unqualified names to
    // find the new one.
    setSearchPath();
}

std::optional<Variant> PostgresEngine::setting(const std::string& name) {
    const auto values =
        nativeColumn("SELECT value FROM veska_oracle.setting WHERE name = $1", {name});
    // No row gives nullopt; a row whose value is null gives a null Variant instead, so callers can
    // tell the two apart.
    if (values.empty()) return std::nullopt;
    return values.front();
}

void PostgresEngine::setSetting(const std::string& name, const Variant& value) {
    // A single statement inserts or replaces, which leaves no gap between looking for the row and
    // writing it.
    statement(
        "INSERT INTO veska_oracle.setting (name, value) VALUES ($1, $2) ON CONFLICT (name) DO "
        "UPDATE SET value = excluded.value",
        {name, value}, {.typing = postgres::Typing::AllInferred});
}

TDateTime PostgresEngine::serverNow() {
    return nativeColumn("SELECT veska_oracle.sysdate()", {}).front().toDateTime();
}

void PostgresEngine::createSequence(const std::string& name, std::int64_t start,
                                    std::int64_t increment) {
    // An ascending sequence has a default minimum of 1, and the server refuses a start below the
    // minimum. Start 0 therefore gives MINVALUE 0, while start 500 gives MINVALUE 1.
    runNative("CREATE SEQUENCE " + plainName(name) + " START WITH " + std::to_string(start) +
              " INCREMENT BY " + std::to_string(increment) + " MINVALUE " +
              std::to_string(std::min<std::int64_t>(start, 1)));
}

std::int64_t PostgresEngine::nextValue(const std::string& name) {
    try {
        // nextval reads its text as an unquoted identifier and folds it, so the upper-case name
        // finds a lower-case sequence. A number once taken is not given back by a rollback.
        return nativeColumn("SELECT nextval($1)", {plainName(name)}).front().toInt();
    } catch (const DatabaseError& e) {
        // A missing sequence is reported like a missing table; only that error is reworded, the
        // others pass unchanged.
        if (!std::string_view(e.what()).starts_with("ORA-00942")) throw;
        throw DatabaseError("ORA-02289: sequence does not exist (" + name + ")");
    }
}

std::int64_t PostgresEngine::currentValue(const std::string& name) {
    try {
        return nativeColumn("SELECT currval($1)", {plainName(name)}).front().toInt();
    } catch (const DatabaseError& e) {
        // currval has a value only after nextval ran in the same session, so a reconnect brings
        // this error back until nextValue() is called again.
        if (std::string_view(e.what()).find("not yet defined") == std::string_view::npos) throw;
        throw DatabaseError("ORA-08002: sequence " + name +
                            ".CURRVAL is not yet defined in this session");
    }
}

std::vector<std::string> PostgresEngine::serverRoutines() {
    const auto result = statement(std::string("SELECT n.nspname, p.proname FROM pg_proc p JOIN "
                                              "pg_namespace n ON n.oid = p.pronamespace WHERE ") +
                                      kSuiteSchemas,
                                  {}, {});
    std::vector<std::string> names;
    // A function with several declarations has a pg_proc row for each, so its name appears here as
    // many times.
    for (int r = 0; r < PQntuples(result.get()); ++r)
        names.push_back(
            oracleRoutineName(PQgetvalue(result.get(), r, 0), PQgetvalue(result.get(), r, 1)));
    return names;
}

// The arguments go untyped: the server takes them as its function's parameter types.
Variant PostgresEngine::callServerRoutine(const std::string& name,
                                          const std::vector<Variant>& args) {
    const std::string function = dialect::postgresRoutineName(plainName(name));
    std::string sql = "SELECT " + function + "(";
    // Two arguments give "($1, $2)" and none gives "()". The count is part of the text, so calls
    // with different counts are prepared separately.
    for (std::size_t i = 0; i < args.size(); ++i) sql += (i ? ", $" : "$") + std::to_string(i + 1);
    sql += ")";
    try {
        return firstColumn(statement(sql, args,
                                     {.prepared = true, .typing = postgres::Typing::AllInferred}))
            .front();
    } catch (const DatabaseError& e) {
        // The routine exists by its name: no declaration of it takes these arguments.
        if (std::string_view(e.what()).find("function " + function + "(") == std::string::npos)
            throw;
        throw DatabaseError("PLS-00306: wrong number or types of arguments in call to '" +
                            upperName(name) + "'");
    }
}

void PostgresEngine::storePackageVariable(const std::string& name, const Variant& value) {
    // Recorded before it is sent: if statement() finds the session lost, the reconnect replays
    // variables_ with this value included. prepareSession() calls this method while walking the
    // map, which works because the key is already there and nothing is inserted.
    variables_[name] = value;  // set again on a new session after a lost one
    // The false makes the setting outlast the current transaction. Settings hold only text, so a
    // null is stored as empty text.
    statement("SELECT set_config($1, coalesce($2, ''), false)",
              {dialect::postgresPackageSetting(name), value},
              {.typing = postgres::Typing::AllInferred});
}

// The true makes current_setting answer null instead of failing when the session has no such
// setting. A setting carries no type of its own, so the kept value goes to readLike() along with
// the text.
Variant PostgresEngine::loadPackageVariable(const std::string& name, const Variant& kept) {
    const auto value =
        nativeColumn("SELECT current_setting($1, true)", {dialect::postgresPackageSetting(name)});
    return postgres::readLike(value.front().toString(), kept);
}

}  // namespace veska::db
