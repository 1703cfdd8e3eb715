#pragma once

#include <string>
#include <vector>

#include "accounts.h"
#include "platform/db/connection.h"

namespace veska::suite {

// One line of demo/demo_accounts.conf: a user or a role with its password.
struct DemoAccount {
    enum class Kind { User, Role };
    Kind kind;
    std::string name;
    std::string password;
};

// Lines "user NAME PASSWORD" and "role NAME PASSWORD"; "#" starts a comment line.
std::vector<DemoAccount> readDemoAccounts();

// Adds the demo plant to a freshly created suite database: the demo accounts (hashed)
// and the rows of demo/demo_plant.sql.
void loadDemoPlant(db::Connection& connection, HashCost cost);

}  // namespace veska::suite
