/*
 * Fills a database with demo accounts and rows. The account file is read and parsed whole before
 * the first account is created, so a malformed line throws before anything is written; the SQL
 * files run after the accounts.
 */
#include "demo_plant.h"

#include <sstream>
#include <stdexcept>

#include "schema_files.h"

namespace veska::suite {
namespace {

DemoAccount parseAccount(const std::string& line) {
    std::istringstream words(line);
    std::string kind, extra;
    DemoAccount account{};
    // Words are split at whitespace: "user OP1" leaves the password empty and a fourth word lands
    // in extra. Both are refused, so a password cannot contain a space.
    words >> kind >> account.name >> account.password;
    if (account.password.empty() || (words >> extra) || (kind != "user" && kind != "role"))
        throw std::runtime_error("demo_accounts.conf: expected \"user|role NAME PASSWORD\": " +
                                 line);
    account.kind = kind == "user" ? DemoAccount::Kind::User : DemoAccount::Kind::Role;
    return account;
}

}  // namespace

std::vector<DemoAccount> readDemoAccounts() {
    std::istringstream lines(readTextFile(demoFile("demo_accounts.conf")));
    std::vector<DemoAccount> accounts;
    std::string line;
    while (std::getline(lines, line)) {
        // The carriage return counts as blank, so an empty line ending in CRLF is skipped.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        accounts.push_back(parseAccount(line));
    }
    return accounts;
}

void loadDemoPlant(db::Connection& connection, HashCost cost) {
    for (const auto& account : readDemoAccounts()) {
        if (account.kind == DemoAccount::Kind::User)
            createUser(connection, account.name, account.password, cost);
        else
            createRole(connection, account.name, account.password, cost);
    }
    for (const auto& file : demoPlantFiles()) runSqlFile(connection, file);
}

}  // namespace veska::suite
