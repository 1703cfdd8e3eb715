#pragma once

#include "platform/db/connection.h"

namespace veska::suite {

// Installs, once per process, the open hook that makes every connection to a suite
// database speak for the suite: it logs the session on (see logOn) and registers the
// suite's routines and package variables. Connections to other databases are left alone.
// A database whose schema version differs from this program's is refused.
void registerSuite();

// What the hook does after the log-on: the routines and package variables of one
// connection (also used on the connection that creates a database).
void attachSuite(db::Connection& connection);

}  // namespace veska::suite
