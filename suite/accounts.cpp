/*
 * Creates users and roles and checks their passwords. On a server, creation is handed to the
 * server functions and logOn only takes over the login's name; otherwise names and hashes are kept
 * in SYS.DBA_USERS and SYS.DBA_ROLES, and libsodium does the hashing and checking. Names go
 * through upperName both when stored and when looked up, and the two must stay in step.
 * registerRoleRoutine ties SYS.SET_ROLE to setRole on one connection.
 */
#include "accounts.h"

#include <sodium.h>

#include <stdexcept>

#include "platform/db/database_error.h"
#include "platform/db/names.h"
#include "routine_args.h"
#include "server_suite.h"

namespace veska::suite {
namespace {

// The static runs sodium_init once per process; a failed result is kept, so every later call
// throws too.
void ensureSodium() {
    static const int ready = sodium_init();
    if (ready < 0) throw std::runtime_error("libsodium could not be initialised");
}

db::Variant roleHash(db::Connection& connection, const std::string& role) {
    db::Binds binds;
    binds.set("ROLE", role);
    const auto result =
        connection.select("SELECT PASSWORD_HASH FROM SYS.DBA_ROLES WHERE ROLE = :ROLE", binds);
    // A missing role is an error, while a null hash in an existing row means a role without a
    // password.
    if (result.rows.empty())
        throw db::DatabaseError("ORA-01919: role '" + role + "' does not exist");
    return result.rows.front().front();
}

db::Variant setRole(db::Connection& connection, const std::vector<db::Variant>& args) {
    requireArgs("SYS.SET_ROLE", args, 1, 2);
    const std::string role = db::upperName(args[0].toString());
    const db::Variant hash = roleHash(connection, role);
    const std::string password = args.size() > 1 ? args[1].toString() : std::string();
    if (!hash.isNull() && !verifyPassword(hash.toString(), password))
        throw db::DatabaseError("ORA-01979: missing or invalid password for role '" + role + "'");
    return {};
}

}  // namespace

// The result carries its own random salt and cost, so hashing one password twice gives different
// strings: compare through verifyPassword, never by equality. Hashes made at either cost are
// verified the same way.
std::string hashPassword(const std::string& password, HashCost cost) {
    ensureSodium();
    const bool minimal = cost == HashCost::Minimal;
    const auto ops = minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto mem = minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), ops, mem) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return hash;
}

bool verifyPassword(const std::string& hash, const std::string& password) {
    ensureSodium();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void createUser(db::Connection& connection, const std::string& name, const std::string& password,
                HashCost cost) {
    if (onServer(connection)) return createServerUser(connection, name, password);
    db::Binds binds;
    binds.set("USERNAME", db::upperName(name));
    binds.set("PASSWORD_HASH", hashPassword(password, cost));
    connection.execute(
        "INSERT INTO SYS.DBA_USERS (USERNAME, USER_ID, PASSWORD_HASH, CREATED) "
        "VALUES (:USERNAME, SYS.USER_ID_SEQ.NEXTVAL, :PASSWORD_HASH, SYSDATE)",
        binds);
}

void createRole(db::Connection& connection, const std::string& role,
                const std::optional<std::string>& password, HashCost cost) {
    if (onServer(connection)) return createServerRole(connection, role, password);
    db::Binds binds;
    binds.set("ROLE", db::upperName(role));
    // No password is stored as null, which setRole reads as nothing to check.
    binds.set("PASSWORD_HASH",
              password ? db::Variant(hashPassword(*password, cost)) : db::Variant());
    connection.execute(
        "INSERT INTO SYS.DBA_ROLES (ROLE, PASSWORD_HASH) VALUES (:ROLE, :PASSWORD_HASH)", binds);
}

void logOn(db::Connection& connection, const db::OpenOptions& options) {
    // The server checked the password when the connection logged in as the user.
    if (onServer(connection))
        return connection.setUserName(
            connection.nativeColumn("SELECT upper(session_user)").at(0).toString());
    if (options.user.empty()) {
        connection.setUserName(kAdministrator);
        return;
    }
    const std::string user = db::upperName(options.user);
    db::Binds binds;
    binds.set("USERNAME", user);
    // The row count is tested before the hash is read, as rows[0] exists only for a known user.
    const auto result = connection.select(
        "SELECT PASSWORD_HASH FROM SYS.DBA_USERS WHERE USERNAME = :USERNAME", binds);
    // The same answer for an unknown user and a wrong password.
    if (result.rows.empty() || !verifyPassword(result.rows[0][0].toString(), options.password))
        throw db::DatabaseError("ORA-01017: invalid username/password; logon denied");
    // Reached only after the check, so a refused logon leaves the session's user name as it was.
    connection.setUserName(user);
}

void registerRoleRoutine(db::Connection& connection) {
    connection.registerRoutine("SYS.SET_ROLE", setRole);
}

}  // namespace veska::suite
