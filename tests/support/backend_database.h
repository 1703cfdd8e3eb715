#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/connection.h"

namespace veska::test {

// A fresh, empty database for one test on either engine: a file in a folder of its own
// (removed afterwards), or a database of the private PostgreSQL server copied from its
// "veska" database (dropped afterwards).
class BackendDatabase {
  public:
    explicit BackendDatabase(db::dialect::Target target);
    ~BackendDatabase();
    BackendDatabase(const BackendDatabase&) = delete;
    BackendDatabase& operator=(const BackendDatabase&) = delete;

    db::dialect::Target target() const { return target_; }
    // What Connection::open takes: the file's path or the server's address.
    const std::string& address() const { return address_; }
    // A connection of its own (another workstation); the server's administrator when no
    // user is given.
    std::shared_ptr<db::Connection> open(const db::OpenOptions& options = {}) const;
    // A statement of the server's administrator outside this database (roles, sessions).
    static void serverCommand(const std::string& sql);

  private:
    db::dialect::Target target_;
    std::filesystem::path folder_;
    std::string name_;
    std::string address_;
};

// The name of a test's engine, for INSTANTIATE_TEST_SUITE_P.
std::string targetName(const ::testing::TestParamInfo<db::dialect::Target>& info);

// A fixture over both engines, with one connection open on its fresh database.
class BackendTest : public ::testing::TestWithParam<db::dialect::Target> {
  protected:
    void SetUp() override;
    void TearDown() override;
    bool onServer() const { return GetParam() == db::dialect::Target::Postgres; }

    std::unique_ptr<BackendDatabase> database;
    std::shared_ptr<db::Connection> c;
};

#define VESKA_ON_BOTH_BACKENDS(Suite)                                                   \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                           \
                             ::testing::Values(::veska::db::dialect::Target::Sqlite,    \
                                               ::veska::db::dialect::Target::Postgres), \
                             ::veska::test::targetName)

}  // namespace veska::test

namespace veska::db::dialect {
// Test output names the engine instead of printing its bytes.
inline void PrintTo(Target target, std::ostream* out) {
    *out << (target == Target::Sqlite ? "Sqlite" : "Postgres");
}
}  // namespace veska::db::dialect
