#include "session.h"

#include <map>
#include <mutex>

#include "database_error.h"
#include "names.h"
#include "query.h"

namespace veska::db {

struct Session::State {
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<Connection>, NameLess> named;
    std::map<ConnectionHandle, std::shared_ptr<Connection>> handles;
    std::map<Query*, std::string> datasets;
};

Session& Session::defaultSession() {
    static Session session = [] {
        Session s("Default");
        s.state_ = std::make_shared<State>();
        return s;
    }();
    return session;
}

ConnectionHandle Session::handleFor(std::shared_ptr<Connection> connection) {
    std::lock_guard lock(state_->mutex);
    const auto handle = reinterpret_cast<ConnectionHandle>(connection.get());
    state_->handles[handle] = std::move(connection);
    return handle;
}

void Session::releaseHandle(ConnectionHandle handle) {
    std::lock_guard lock(state_->mutex);
    state_->handles.erase(handle);
}

std::shared_ptr<Connection> Session::adopt(ConnectionHandle handle) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->handles.find(handle);
    if (it == state_->handles.end())
        throw DatabaseError("The database handle does not belong to the session \"" + name_ + "\"");
    return it->second;
}

void Session::setConnection(const std::string& name, std::shared_ptr<Connection> connection) {
    std::lock_guard lock(state_->mutex);
    state_->named[name] = std::move(connection);
}

void Session::removeConnection(const std::string& name) {
    std::lock_guard lock(state_->mutex);
    state_->named.erase(name);
}

std::shared_ptr<Connection> Session::findConnection(const std::string& name) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->named.find(name);
    return it == state_->named.end() ? nullptr : it->second;
}

void Session::datasetOpened(const std::string& name, Query* query) {
    std::lock_guard lock(state_->mutex);
    state_->datasets[query] = name;
}

void Session::datasetClosed(Query* query) {
    std::lock_guard lock(state_->mutex);
    state_->datasets.erase(query);
}

void Session::closeDatasets(const std::string& name) {
    std::vector<Query*> open;
    {
        std::lock_guard lock(state_->mutex);
        for (const auto& [query, database] : state_->datasets)
            if (sameName(database, name)) open.push_back(query);
    }
    for (Query* query : open) query->close();  // close() unregisters under the lock
}

std::shared_ptr<Connection> Session::connection(const std::string& name) const {
    auto c = findConnection(name);
    if (!c) throw DatabaseError("Database \"" + name + "\" is not open");
    return c;
}

}  // namespace veska::db
