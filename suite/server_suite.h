#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace veska::suite {

// What a suite database on a PostgreSQL server has beyond its schema files: its routines
// and rules as server functions, its users and roles as the server's roles.

// True for an address of a server ("postgresql://..."), false for a database file.
bool isServerAddress(const std::string& address);
// True for a connection to a server.
bool onServer(const db::Connection& connection);

// The group role every suite user belongs to; it holds the rights on the suite's schemas.
inline constexpr const char* kSuiteUsersRole = "veska_usuario";

// Runs the routine files (suite/postgres, by name) and grants the suite's users their rights.
void installServerRoutines(db::Connection& connection);

// Users log in as themselves: a role that may log in, with the password's SCRAM verifier,
// in the suite users' group (ORA-01920 for a name of the server's administrators). A role with a
// password is a role that may log in with it (SET ROLE ... IDENTIFIED BY checks it by that login),
// outside the users' group; a role without one may not log in and is enabled by a plain SET ROLE. A
// name the server already knows (roles belong to the whole server, not to one database) gets the
// new password.
void createServerUser(db::Connection& connection, const std::string& name,
                      const std::string& password);
void createServerRole(db::Connection& connection, const std::string& name,
                      const std::optional<std::string>& password);

// Whether the database has one of the suite's schemas; drops them all (reset).
bool hasSuiteSchema(db::Connection& connection);
void dropSuiteSchemas(db::Connection& connection);

}  // namespace veska::suite
