#pragma once

#include <memory>

namespace veska::test {

// A lock of the whole private server, held while the object lives. Roles belong to the
// server, not to a database: suite databases whose users have the same names are made one
// after the other, across the processes of a test run.
class ServerLock {
  public:
    ServerLock();
    ~ServerLock();
    ServerLock(const ServerLock&) = delete;
    ServerLock& operator=(const ServerLock&) = delete;

  private:
    struct Session;
    std::unique_ptr<Session> session_;
};

}  // namespace veska::test
