/*
 * Ties a database name in the default session to one connection, adopted by handle or opened here.
 * Both ways obtain the new connection first, then release the old one and register the new, so a
 * refused handle or failed open leaves the present connection in place.
 */
#include "database.h"

#include <sstream>

#include "database_error.h"
#include "names.h"

namespace veska::db {

Database::Database(std::string name) : name_(std::move(name)) {}

Database::~Database() {
    close();
}

void Database::setParams(const std::string& lines) {
    if (connected())
        throw DatabaseError("Cannot change the parameters of the connected database " + name_);
    params_.clear();
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) params_.push_back(line);
    }
}

std::string Database::param(const std::string& name) const {
    for (const auto& line : params_) {
        const auto eq = line.find('=');
        // The first matching line wins and the value starts after its first '=', so "A=b=c" gives
        // "b=c" for A; lines without '=' are passed over.
        if (eq != std::string::npos && sameName(line.substr(0, eq), name))
            return line.substr(eq + 1);
    }
    return {};
}

void Database::adoptHandle(ConnectionHandle handle) {
    auto adopted = Session::defaultSession().adopt(handle);
    close();
    connection_ = std::move(adopted);
    Session::defaultSession().setConnection(name_, connection_);
}

void Database::open(const std::string& path, const OpenOptions& options) {
    const std::string server = param("DATABASE URL");
    auto opened = Connection::open(server.empty() ? path : server, options);
    close();
    connection_ = std::move(opened);
    Session::defaultSession().setConnection(name_, connection_);
    // Runs last, so the step already finds the connection registered under its name.
    if (afterConnect) afterConnect();
}

void Database::closeDatasets() {
    Session::defaultSession().closeDatasets(name_);
}

void Database::close() {
    // Makes a repeated close, or the destructor after one, do nothing.
    if (!connection_) return;
    Session::defaultSession().removeConnection(name_);
    connection_.reset();
}

}  // namespace veska::db
