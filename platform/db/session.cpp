#include "session.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "database_error.h"
#include "names.h"
#include "query.h"

namespace veska::db {

struct Session::State {
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<Connection>, NameLess> named;
    std::map<ConnectionHandle, std::shared_ptr<Connection>> handles;
    std::atomic<std::uint64_t> namesGeneration = 1;
    // Each open query with its connection name and the thread that opened it.
    struct Dataset {
        std::string database;
        std::thread::id owner;
    };
    std::map<Query*, Dataset> datasets;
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
    ++state_->namesGeneration;
}

void Session::removeConnection(const std::string& name) {
    std::lock_guard lock(state_->mutex);
    state_->named.erase(name);
    ++state_->namesGeneration;
}

std::uint64_t Session::namesGeneration() const {
    return state_->namesGeneration.load();
}

std::shared_ptr<Connection> Session::findConnection(const std::string& name) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->named.find(name);
    return it == state_->named.end() ? nullptr : it->second;
}

void Session::datasetOpened(const std::string& name, Query* query) {
    std::lock_guard lock(state_->mutex);
    state_->datasets[query] = {name, std::this_thread::get_id()};
}

void Session::datasetClosed(Query* query) {
    std::lock_guard lock(state_->mutex);
    state_->datasets.erase(query);
}

// Only the calling thread's queries are closed: a query opened by a label job or a reading
// thread is theirs to read and to free, and closing it here would pull its rows away under
// them. The ones to close are taken out of the registry under the lock; closing them after it
// is safe because no other thread uses them, and it keeps the session's lock from being held
// while a query closes (a thread inside a connection's unit may be waiting for it).
void Session::closeDatasets(const std::string& name) {
    std::vector<Query*> own;
    {
        std::lock_guard lock(state_->mutex);
        const auto self = std::this_thread::get_id();
        for (auto it = state_->datasets.begin(); it != state_->datasets.end();) {
            if (it->second.owner == self && sameName(it->second.database, name)) {
                own.push_back(it->first);
                it = state_->datasets.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Query* query : own) query->close();
}

std::shared_ptr<Connection> Session::connection(const std::string& name) const {
    auto c = findConnection(name);
    if (!c) throw DatabaseError("Database \"" + name + "\" is not open");
    return c;
}

}  // namespace veska::db
