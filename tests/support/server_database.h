#pragma once

#include <memory>
#include <string>
#include <vector>

namespace veska::test {

// The address of a database of the tests' private PostgreSQL server (VESKA_PG_URL), logged
// in as `user` (the superuser when empty; its password, if any, is not in the address).
std::string serverAddress(const std::string& database, const std::string& user = {});

// Native SQL on the private server over libpq, outside the db layer: the first column of
// every row of the last statement of `sql`. A failure throws with the server's message.
std::vector<std::string> serverColumn(const std::string& address, const std::string& sql);

// Whether `user` logs in to the database with `password` (a real login).
bool serverLogin(const std::string& database, const std::string& user, const std::string& password);

// A fresh database for one test, copied from the server's `veska` database (orafce
// installed) and dropped with whatever is still connected to it when the object goes.
// With `serverWide`, the object also holds a lock of the whole server while it lives: roles
// belong to the server, not to a database, so tests that create the same role names run
// one after the other across processes.
class ServerDatabase {
  public:
    explicit ServerDatabase(bool serverWide = false);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    const std::string& name() const { return name_; }
    std::string address(const std::string& user = {}) const { return serverAddress(name_, user); }

  private:
    struct Lock;
    std::unique_ptr<Lock> lock_;
    std::string name_;
};

}  // namespace veska::test
