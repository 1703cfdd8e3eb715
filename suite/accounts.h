#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace veska::suite {

// The session of a connection opened without a user name: the suite tool's own
// administrator, as SYSTEM on the suite's server.
inline constexpr const char* kAdministrator = "SYSTEM";

// Cost of the password hashes. Minimal exists only for test fixtures, where many users
// are created and logged on; a real installation uses Interactive.
enum class HashCost { Interactive, Minimal };

// A salted hash in libsodium's self-describing string format.
std::string hashPassword(const std::string& password, HashCost cost);
bool verifyPassword(const std::string& hash, const std::string& password);

// Database users and roles; names are upper-cased as Oracle does for unquoted names. On a
// server they are the server's own roles (see server_suite.h) and `cost` does not apply.
void createUser(db::Connection& connection, const std::string& name, const std::string& password,
                HashCost cost);
// A role without a password is enabled by a plain SET ROLE.
void createRole(db::Connection& connection, const std::string& role,
                const std::optional<std::string>& password, HashCost cost);

// Logs the session on: with a user name, checks its password (ORA-01017 when wrong) and
// makes it the session's USER; without one, the session is the administrator's. On a
// server the login itself was the check: USER is the login's name.
void logOn(db::Connection& connection, const db::OpenOptions& options);

// SYS.SET_ROLE(role [, password]): what "SET ROLE r [IDENTIFIED BY p]" runs.
void registerRoleRoutine(db::Connection& connection);

}  // namespace veska::suite
