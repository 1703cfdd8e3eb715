/*
 * Prepares what a host session needs: the plant database, the passwords and the parameters passed
 * on through a table. A password that is not given is looked up by kind and name in the demo
 * accounts, and a name not listed there yields an empty one. The parameters need a connection that
 * is already open, since the user name is read from it.
 */
#include "host_session.h"

#include <cstdlib>
#include <filesystem>

#include "suite/demo_plant.h"
#include "suite/server_suite.h"
#include "suite/suite_database.h"

namespace veska::app {
namespace {

std::string demoPassword(suite::DemoAccount::Kind kind, const std::string& name) {
    for (const auto& account : suite::readDemoAccounts())
        if (account.kind == kind && account.name == name) return account.password;
    return {};
}

}  // namespace

std::string hostPassword(const HostOptions& options) {
    return options.password.empty() ? demoPassword(suite::DemoAccount::Kind::User, options.user)
                                    : options.password;
}

std::shared_ptr<db::Connection> openPlantDatabase(const HostOptions& options) {
    // A plant on a server is made by the suite tool; only a file is made here.
    if (!suite::isServerAddress(options.database) && !std::filesystem::exists(options.database)) {
        const auto folder = std::filesystem::path(options.database).parent_path();
        // A bare file name such as plant.db has no parent folder to create, while demo/plant.db
        // needs demo to exist before the file is made.
        if (!folder.empty()) std::filesystem::create_directories(folder);
        suite::SuiteDatabase::init(options.database);
    }
    return suite::SuiteDatabase::open(options.database, options.user, hostPassword(options));
}

void writeSessionParameters(db::Connection& connection, const HostOptions& options) {
    const std::pair<const char*, std::string> parameters[] = {
        {"SERVER NAME", options.database},
        {"USER NAME", connection.userName()},
        {"DEFAULT COMPANY", "1"},
        {"LANGUAGE", std::to_string(options.language)},
    };
    int position = 0;
    for (const auto& [name, value] : parameters) {
        db::Binds binds;
        binds.set("NAME", std::string("*BDE*") + name);
        binds.set("VALUE", value);
        // The increment comes first, so positions follow the array from 1 for SERVER NAME to 4 for
        // LANGUAGE.
        binds.set("POSITION", ++position);
        connection.execute(
            "INSERT INTO VESKA.VESKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:NAME, :VALUE, "
            ":POSITION)",
            binds);
    }
}

void provideDemoRolePassword() {
    // A variable that is set but empty also counts as configured, because getenv returns null only
    // for an unset one.
    if (std::getenv("VESKA_ROLE_PASSWORD")) return;
    const std::string password = demoPassword(suite::DemoAccount::Kind::Role, "VESKA_USER");
    if (!password.empty()) setenv("VESKA_ROLE_PASSWORD", password.c_str(), 0);
}

}  // namespace veska::app
