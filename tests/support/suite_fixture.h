#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "tests/support/backend_database.h"
#include "tests/support/server_lock.h"

namespace veska::test {

struct SuiteFixtureOptions {
    bool demoPlant = false;  // demo company, settings row, demo accounts and role
    db::dialect::Target backend = db::dialect::Target::Sqlite;
};

// A fresh suite database for one test: a file in a folder of its own under the system's
// temp directory that is removed afterwards, or a fresh database of the private PostgreSQL
// server (dropped afterwards; the server's administrator is the session's user there). Its
// administrator connection (USER is SYSTEM) is registered as "Data_Base" in the default session
// while the fixture lives. Passwords are hashed at the minimal cost so that users log on quickly.
// Without the demo plant the tables are empty: each test adds the rows it needs.
class SuiteFixture {
  public:
    explicit SuiteFixture(SuiteFixtureOptions options = {});
    ~SuiteFixture();
    SuiteFixture(const SuiteFixture&) = delete;
    SuiteFixture& operator=(const SuiteFixture&) = delete;

    db::Connection& db() const { return *connection_; }
    const std::shared_ptr<db::Connection>& connection() const { return connection_; }
    // The file's path or the server database's address.
    const std::string& path() const { return path_; }
    const std::filesystem::path& folder() const { return folder_; }

    // A second connection to the same file as `user` (the administrator when empty).
    std::shared_ptr<db::Connection> openAs(const std::string& user = {},
                                           const std::string& password = {}) const;
    void addUser(const std::string& name, const std::string& password) const;
    void addRole(const std::string& name, const std::optional<std::string>& password) const;

  private:
    std::unique_ptr<ServerLock> lock_;
    std::unique_ptr<BackendDatabase> server_;
    std::filesystem::path folder_;
    std::string path_;
    std::shared_ptr<db::Connection> connection_;
};

// A test of the suite that runs once on each backend; GetParam() is the engine.
class SuiteBackendTest : public ::testing::TestWithParam<db::dialect::Target> {
  protected:
    SuiteFixtureOptions options(bool demoPlant = false) const { return {demoPlant, GetParam()}; }
    bool onServer() const { return GetParam() != db::dialect::Target::Sqlite; }
};

// `Fixture` (whose constructor takes the engine) run once on each backend.
template <class Fixture>
class OnSuiteBackends : public Fixture, public ::testing::WithParamInterface<db::dialect::Target> {
  protected:
    OnSuiteBackends() : Fixture(GetParam()) {}
};

// The backends the suite's tests run on, and their names in the tests' names.
std::vector<db::dialect::Target> suiteBackends();
std::string backendName(const ::testing::TestParamInfo<db::dialect::Target>& info);

}  // namespace veska::test

// Runs every TEST_P of a SuiteBackendTest on each backend.
#define VESKA_ON_SUITE_BACKENDS(Suite)                                                             \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::ValuesIn(::veska::test::suiteBackends()), \
                             ::veska::test::backendName)
