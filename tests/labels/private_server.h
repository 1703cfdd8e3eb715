#pragma once

#include <filesystem>
#include <string>

namespace veska::test {

// A PostgreSQL server of one test's own in a temporary folder (scripts/pg-server.sh), so
// that the test may stop and start it without disturbing the server the other tests share.
// Stopped and removed when the object goes.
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

  private:
    std::string script(const char* action) const;

    std::filesystem::path folder_;
    std::string address_;
};

}  // namespace veska::test
