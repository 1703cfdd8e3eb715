#pragma once

#include <filesystem>
#include <string>

namespace veska::test {

// A PostgreSQL server of its own in a temporary folder (scripts/pg-server.sh), for a test
// that stops and starts it without disturbing the server the other tests share, or a
// benchmark. Stopped and removed when the object goes.
class PrivateServer {
  public:
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // The address of its "veska" database, as the server's administrator.
    const std::string& address() const { return address_; }
    // A fast shutdown (every session is ended by the server) and a new start.
    void restart();
    // Database `name` made afresh (with orafce); its address.
    std::string fresh(const std::string& name) const;

  private:
    // pg-server.sh ACTION FOLDER [ARGUMENT]; what it prints.
    std::string script(const std::string& action, const std::string& argument = {}) const;

    std::filesystem::path folder_;
    std::string address_;
};

}  // namespace veska::test
