/*
 * Sets up and removes the suite's side of a PostgreSQL server: native routines, roles, grants and
 * schemas. Role names are folded and checked by serverRoleName(), then created or altered through
 * createOrAlterRole(), which relies on roleExists() to refuse superusers. installServerRoutines()
 * creates the shared users role that createServerUser() grants, so it has to run before the first
 * user is made.
 */
#include "server_suite.h"

#include <cctype>
#include <regex>

#include "platform/db/database_error.h"
#include "platform/db/names.h"
#include "schema_files.h"
#include "scram_verifier.h"

namespace veska::suite {
namespace {

std::string lowerName(std::string name) {
    // The cast matters: std::tolower is undefined for negative char values.
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The server's name of a suite user or role: the Oracle name folded to lower case, as an
// unquoted name; anything that is not a plain name is refused before it reaches a statement.
std::string serverRoleName(const std::string& name) {
    // The name is later joined unquoted into statements, as role names cannot be bound parameters.
    // The pattern allows at most 63 characters, PostgreSQL's usual identifier limit.
    const std::string role = lowerName(db::upperName(name));
    static const std::regex plain("[a-z_][a-z0-9_$]{0,62}");
    if (!std::regex_match(role, plain))
        throw db::DatabaseError("ORA-01935: missing user or role name: " + name);
    return role;
}

// Whether the server knows the role; a role that administers the server is no suite
// account and is never changed as one.
bool roleExists(db::Connection& connection, const std::string& role) {
    // No row means an unknown role, 0 an ordinary one, 1 a superuser.
    const auto super =
        connection.nativeColumn("SELECT rolsuper::int FROM pg_roles WHERE rolname = $1", {role});
    if (!super.empty() && super.front().toInt() == 1)
        throw db::DatabaseError("ORA-01920: user name '" + db::upperName(role) +
                                "' conflicts with another user or role name");
    return !super.empty();
}

// CREATE ROLE, or ALTER ROLE for a name the server knows; `options` never holds a password,
// only its verifier.
void createOrAlterRole(db::Connection& connection, const std::string& role,
                       const std::string& options) {
    // The lookup raises for a superuser, so no ALTER ROLE is ever sent for one.
    const char* verb = roleExists(connection, role) ? "ALTER ROLE " : "CREATE ROLE ";
    connection.runNative(verb + role + " " + options);
}

}  // namespace

bool isServerAddress(const std::string& address) {
    return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

bool onServer(const db::Connection& connection) {
    return connection.target() != db::dialect::Target::Sqlite;
}

void installServerRoutines(db::Connection& connection) {
    // Each file is sent whole, because splitStatements() would cut a PL/pgSQL body at its inner
    // semicolons.
    for (const auto& file : postgresFiles()) {
        try {
            connection.runNative(readTextFile(file));
        } catch (const db::DatabaseError& e) {
            throw db::DatabaseError(std::string(e.what()) + " (" + file + ")");
        }
    }
    // Roles belong to the whole server, so another database may have created this one already, and
    // CREATE ROLE has no IF NOT EXISTS.
    if (!roleExists(connection, kSuiteUsersRole))
        connection.runNative(std::string("CREATE ROLE ") + kSuiteUsersRole + " NOLOGIN");
    const std::string to = std::string(" TO ") + kSuiteUsersRole + ";\n";
    // ALL TABLES covers only tables that exist at this moment, so the schema files must have run
    // first; tables added later need the grants again.
    std::string grants = "GRANT USAGE ON SCHEMA veska_oracle" + to +
                         "GRANT SELECT, INSERT, UPDATE ON ALL TABLES IN SCHEMA veska_oracle" + to;
    for (const auto& schema : suiteSchemas()) {
        const std::string name = lowerName(schema);
        grants += "GRANT USAGE ON SCHEMA " + name + to +
                  "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA " + name + to +
                  "GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA " + name + to;
    }
    connection.runNative(grants);
}

void createServerUser(db::Connection& connection, const std::string& name,
                      const std::string& password) {
    const std::string role = serverRoleName(name);
    // The verifier holds only base64 text, digits and fixed punctuation, never a quote, so it fits
    // inside the literal.
    createOrAlterRole(connection, role, "LOGIN PASSWORD '" + scramVerifier(password) + "'");
    connection.runNative("GRANT " + std::string(kSuiteUsersRole) + " TO " + role);
}

void createServerRole(db::Connection& connection, const std::string& name,
                      const std::optional<std::string>& password) {
    // Without a password the role cannot log in, and PASSWORD NULL clears one set earlier.
    // Membership in the suite users role is not granted here.
    createOrAlterRole(connection, serverRoleName(name),
                      password ? "LOGIN PASSWORD '" + scramVerifier(*password) + "'"
                               : std::string("NOLOGIN PASSWORD NULL"));
}

bool hasSuiteSchema(db::Connection& connection) {
    // One schema is enough, so a partly created suite also counts as present.
    for (const auto& schema : suiteSchemas())
        if (!connection
                 .nativeColumn("SELECT 1 FROM pg_namespace WHERE nspname = $1", {lowerName(schema)})
                 .empty())
            return true;
    return false;
}

void dropSuiteSchemas(db::Connection& connection) {
    // CASCADE also drops objects elsewhere that depend on these schemas. The view in public is
    // named separately because it lies outside them; roles stay.
    std::string script;
    for (const auto& schema : suiteSchemas())
        script += "DROP SCHEMA IF EXISTS " + lowerName(schema) + " CASCADE;\n";
    script += "DROP VIEW IF EXISTS public.all_users;\n";
    connection.runNative(script);
}

}  // namespace veska::suite
