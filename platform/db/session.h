#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "connection.h"

namespace veska::db {

class Query;

// A handle that a host hands to the library: an opaque pointer-sized integer that names
// one connection of the session "Default".
using ConnectionHandle = std::intptr_t;

// The database session: the registry of named connections (names compared without case)
// and of the handles given out for them. One per process, named "Default".
class Session {
  public:
    static Session& defaultSession();
    const std::string& name() const { return name_; }

    // A handle for a connection, kept alive while the handle is registered.
    ConnectionHandle handleFor(std::shared_ptr<Connection> connection);
    void releaseHandle(ConnectionHandle handle);
    // The connection of a handle of this session; raises DatabaseError for any other.
    std::shared_ptr<Connection> adopt(ConnectionHandle handle) const;

    // Named connections: "Data_Base" and the private ones of the login windows.
    void setConnection(const std::string& name, std::shared_ptr<Connection> connection);
    void removeConnection(const std::string& name);
    std::shared_ptr<Connection> connection(const std::string& name) const;      // raises when none
    std::shared_ptr<Connection> findConnection(const std::string& name) const;  // nullptr when none
    // Changes whenever a named connection is set or removed: a query may keep the connection
    // it found for as long as this stays the same.
    std::uint64_t namesGeneration() const;

    // Open queries by the connection name they use and the thread that opened them, so that
    // a database component can close its datasets before it lets its connection go. Only the
    // calling thread's are closed: another thread's query is never touched.
    void datasetOpened(const std::string& name, Query* query);
    void datasetClosed(Query* query);
    void closeDatasets(const std::string& name);

  private:
    explicit Session(std::string name) : name_(std::move(name)) {}
    struct State;
    std::string name_;
    std::shared_ptr<State> state_;
};

}  // namespace veska::db
