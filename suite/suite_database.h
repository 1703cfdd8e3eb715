#pragma once

#include <memory>
#include <string>

#include "accounts.h"
#include "platform/db/connection.h"

namespace veska::suite {

struct InitOptions {
    bool demoPlant = true;  // the demo company, settings, accounts and role
    HashCost hashCost = HashCost::Interactive;
};

// A suite database file for the embedded engine. Every function installs the suite's
// open hook (registerSuite) first, so that all later connections to the file, the
// library's own included, find the suite's routines.
class SuiteDatabase {
  public:
    // Creates the file with the schemas, tables, sequences, users and roles of the suite
    // (and the demo plant unless told otherwise). Refuses an existing file; a failed
    // creation leaves no file behind. The connection returned is the administrator's.
    static std::shared_ptr<db::Connection> init(const std::string& path,
                                                const InitOptions& options = {});
    // Deletes a suite database file and creates it again; refuses a file that is not a
    // suite database.
    static std::shared_ptr<db::Connection> reset(const std::string& path,
                                                 const InitOptions& options = {});
    // Opens an existing suite database as `user` (the administrator when empty); a wrong
    // password raises ORA-01017.
    static std::shared_ptr<db::Connection> open(const std::string& path,
                                                const std::string& user = {},
                                                const std::string& password = {});
};

}  // namespace veska::suite
