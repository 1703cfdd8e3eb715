#pragma once

#include "platform/db/connection.h"

namespace veska::suite {

// Installs, once per process, the open hook that makes every connection to a suite
// database speak for the suite: it logs the session on (see logOn) and registers the
// suite's routines and package variables. Connections to other databases are left alone.
// A database whose schema version differs from this program's is refused.
void registerSuite();

// While one lives, the hook leaves the connections that this thread opens alone (reset
// opens a server's database whose schema version may be an older one).
class SuiteCheckPause {
  public:
    SuiteCheckPause();
    ~SuiteCheckPause();
    SuiteCheckPause(const SuiteCheckPause&) = delete;
    SuiteCheckPause& operator=(const SuiteCheckPause&) = delete;
};

// What the hook does after the log-on: the package variables of one connection and, on the
// embedded engine, the routines written in C++ (also used on the connection that creates a
// database). A server's connection gets no C++ routine: the server runs its own.
void attachSuite(db::Connection& connection);

}  // namespace veska::suite
