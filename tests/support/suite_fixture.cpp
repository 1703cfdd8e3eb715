/*
 * Builds a filled suite database for one test and takes it apart again. On PostgreSQL it first
 * takes the server-wide lock, clears old users and copies a database; on SQLite it only needs a
 * file in a temporary folder. SuiteDatabase::init then fills whichever was chosen, and the
 * resulting connection is shared between the fixture and the default session under a fixed name.
 */
#include "suite_fixture.h"

#include <stdlib.h>

#include <stdexcept>

#include "platform/db/session.h"
#include "suite/accounts.h"
#include "suite/suite_database.h"

namespace veska::test {
namespace {

std::filesystem::path makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veska-suite-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

// The server's roles outlive a test's database: the users of earlier tests go, so that a
// test sees the users it creates (the fixture holds the server's lock meanwhile).
void dropEarlierSuiteUsers() {
    // Users are found as members of veska_usuario. The regrole cast quotes a name where needed, so
    // it can be joined into DROP ROLE. PostgreSQL refuses to drop a role that a database still
    // refers to, so the databases of earlier tests must be gone by now.
    BackendDatabase::serverCommand(
        "DO $$ DECLARE r record; BEGIN "
        "FOR r IN SELECT m.member::regrole AS name FROM pg_auth_members m "
        "JOIN pg_roles g ON g.oid = m.roleid AND g.rolname = 'veska_usuario' "
        "LOOP EXECUTE 'DROP ROLE ' || r.name; END LOOP; END $$");
}

std::unique_ptr<ServerLock> serverLock(db::dialect::Target backend) {
    if (backend != db::dialect::Target::Postgres) return nullptr;
    // The lock comes before the cleanup, otherwise the users of a test running in another process
    // could be dropped under it.
    auto lock = std::make_unique<ServerLock>();
    dropEarlierSuiteUsers();
    return lock;
}

std::unique_ptr<BackendDatabase> serverDatabase(db::dialect::Target backend) {
    if (backend != db::dialect::Target::Postgres) return nullptr;
    return std::make_unique<BackendDatabase>(backend);
}

}  // namespace

// path_ reads server_ and folder_, and members are initialised in the order of their declaration,
// so both must be declared before it.
SuiteFixture::SuiteFixture(SuiteFixtureOptions options)
    : lock_(serverLock(options.backend)),
      server_(serverDatabase(options.backend)),
      folder_(makeTempFolder()),
      path_(server_ ? server_->address() : (folder_ / "suite.db").string()) {
    suite::InitOptions init;
    init.demoPlant = options.demoPlant;
    init.hashCost = suite::HashCost::Minimal;
    try {
        connection_ = suite::SuiteDatabase::init(path_, init);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the folder is removed here;
        // the lock and the server database are finished members and clean up after themselves.
        std::filesystem::remove_all(folder_);
        throw;
    }
    db::Session::defaultSession().setConnection("Data_Base", connection_);
}

SuiteFixture::~SuiteFixture() {
    // Both the session's reference and the fixture's own are given up before the folder is
    // deleted, so that neither keeps the database file open.
    db::Session::defaultSession().removeConnection("Data_Base");
    connection_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::shared_ptr<db::Connection> SuiteFixture::openAs(const std::string& user,
                                                     const std::string& password) const {
    // Each call logs in anew to the same database, separately from the fixture's connection.
    return suite::SuiteDatabase::open(path_, user, password);
}

void SuiteFixture::addUser(const std::string& name, const std::string& password) const {
    suite::createUser(*connection_, name, password, suite::HashCost::Minimal);
}

void SuiteFixture::addRole(const std::string& name,
                           const std::optional<std::string>& password) const {
    suite::createRole(*connection_, name, password, suite::HashCost::Minimal);
}

std::vector<db::dialect::Target> suiteBackends() {
    return {db::dialect::Target::Sqlite, db::dialect::Target::Postgres};
}

// GoogleTest puts this text into the test's name, so it must be unique for each engine and hold
// only letters, digits and underscores.
std::string backendName(const ::testing::TestParamInfo<db::dialect::Target>& info) {
    return info.param == db::dialect::Target::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace veska::test
