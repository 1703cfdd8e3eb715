#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace veska::test {

struct SuiteFixtureOptions {
    bool demoPlant = false;  // demo company, settings row, demo accounts and role
};

// A fresh suite database for one test, in a folder of its own under the system's temp
// directory that is removed afterwards. Its administrator connection (USER is SYSTEM) is
// registered as "Data_Base" in the default session while the fixture lives. Passwords
// are hashed at the minimal cost so that users log on quickly. Without the demo plant
// the tables are empty: each test adds the rows it needs.
class SuiteFixture {
  public:
    explicit SuiteFixture(SuiteFixtureOptions options = {});
    ~SuiteFixture();
    SuiteFixture(const SuiteFixture&) = delete;
    SuiteFixture& operator=(const SuiteFixture&) = delete;

    db::Connection& db() const { return *connection_; }
    const std::shared_ptr<db::Connection>& connection() const { return connection_; }
    const std::string& path() const { return path_; }
    const std::filesystem::path& folder() const { return folder_; }

    // A second connection to the same file as `user` (the administrator when empty).
    std::shared_ptr<db::Connection> openAs(const std::string& user = {},
                                           const std::string& password = {}) const;
    void addUser(const std::string& name, const std::string& password) const;
    void addRole(const std::string& name, const std::optional<std::string>& password) const;

  private:
    std::filesystem::path folder_;
    std::string path_;
    std::shared_ptr<db::Connection> connection_;
};

}  // namespace veska::test
