#pragma once

#include <memory>
#include <string>

#include "app/host_options.h"
#include "platform/db/connection.h"

namespace veska::app {

// The host user's password: the one given, else the demo account's.
std::string hostPassword(const HostOptions& options);

// Opens the plant database as the host's user, creating the demo plant on first run.
std::shared_ptr<db::Connection> openPlantDatabase(const HostOptions& options);

// Hands the host's connection parameters over through the session table, one row per
// parameter ("*BDE*" + name, value, position), as the library reads them in DBSync. The
// password is never among them.
void writeSessionParameters(db::Connection& connection, const HostOptions& options);

// The demo's role password for the library's own connections, unless one is configured.
void provideDemoRolePassword();

}  // namespace veska::app
