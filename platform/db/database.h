#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connection.h"
#include "session.h"

namespace veska::db {

// The database component a data module holds: a named connection of the session
// "Default" with its parameter list ("NAME=value" lines). It either adopts a connection
// that a host hands over by handle, or opens one of its own — then, and only then, its
// after-connect step runs.
class Database {
  public:
    explicit Database(std::string name = "Data_Base");
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& name() const { return name_; }
    bool connected() const { return connection_ != nullptr; }
    std::shared_ptr<Connection> connection() const { return connection_; }

    // Parameter lines; the list can only be replaced while not connected.
    const std::vector<std::string>& params() const { return params_; }
    void setParams(const std::string& lines);
    std::string param(const std::string& name) const;  // "" when absent (names without case)

    // Adopts the connection behind a handle of the session; a handle of any other session
    // is refused with DatabaseError. Adopting is not connecting: no after-connect step.
    void adoptHandle(ConnectionHandle handle);
    // Opens a connection of its own on `path` (on the server of a "DATABASE URL" parameter
    // when there is one) and runs the after-connect step.
    void open(const std::string& path, const OpenOptions& options);
    std::function<void()> afterConnect;

    // Closes the open queries that use this database's name.
    void closeDatasets();
    // Lets the connection go (the connection itself lives on while others hold it).
    void close();

  private:
    std::string name_;
    std::vector<std::string> params_;
    std::shared_ptr<Connection> connection_;
};

}  // namespace veska::db
