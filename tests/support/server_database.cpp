/*
 * Reaches the private server directly through libpq. Queries open a connection with connect and
 * send their SQL with run, and both turn a failure into an exception carrying the server's
 * message. ServerDatabase builds on them to copy and later drop a database, working from the
 * postgres database because a session cannot drop the one it is connected to.
 */
#include "server_database.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace veska::test {
namespace {

using ConnectionPtr = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

ConnectionPtr connect(const std::string& address, const std::string& password = {}) {
    // The last argument of PQconnectdbParams makes libpq read the dbname value as a whole
    // connection address. An empty password counts as not given.
    const char* keys[] = {"dbname", "password", nullptr};
    const char* values[] = {address.c_str(), password.c_str(), nullptr};
    ConnectionPtr connection(PQconnectdbParams(keys, values, 1), &PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK)
        throw std::runtime_error("private server: " +
                                 std::string(PQerrorMessage(connection.get())));
    // Without this, libpq prints the server's notices on standard error.
    PQsetNoticeProcessor(
        connection.get(), [](void*, const char*) {}, nullptr);
    return connection;
}

ResultPtr run(PGconn* connection, const std::string& sql) {
    ResultPtr result(PQexec(connection, sql.c_str()), &PQclear);
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error("private server: " + std::string(PQerrorMessage(connection)));
    return result;
}

// The key of the server-wide lock of suite databases, taken in the `postgres` database.
constexpr const char* kSuiteLockKey = "7246100";

}  // namespace

// An advisory lock belongs to its session, so this connection must stay open for as long as the
// lock is needed; closing it releases the lock.
struct ServerDatabase::Lock {
    ConnectionPtr connection = connect(serverAddress("postgres"));
};

std::string serverAddress(const std::string& database, const std::string& user) {
    std::string address = VESKA_PG_URL;  // postgresql:///veska?host=...&user=veska_admin
    const auto slash = address.find(":///") + 4;
    address.replace(slash, address.find('?') - slash, database);
    if (!user.empty()) address.replace(address.rfind("user=") + 5, std::string::npos, user);
    return address;
}

std::vector<std::string> serverColumn(const std::string& address, const std::string& sql) {
    const auto connection = connect(address);
    const auto result = run(connection.get(), sql);
    std::vector<std::string> column;
    // A command without rows gives an empty vector, and a null value arrives as an empty string.
    for (int row = 0; row < PQntuples(result.get()); ++row)
        column.emplace_back(PQgetvalue(result.get(), row, 0));
    return column;
}

bool serverLogin(const std::string& database, const std::string& user,
                 const std::string& password) {
    const std::string address = serverAddress(database, user);
    const char* keys[] = {"dbname", "password", nullptr};
    const char* values[] = {address.c_str(), password.c_str(), nullptr};
    // This does not use connect, which would throw on a refused login. False also covers a server
    // or database that cannot be reached.
    ConnectionPtr connection(PQconnectdbParams(keys, values, 1), &PQfinish);
    return PQstatus(connection.get()) == CONNECTION_OK;
}

ServerDatabase::ServerDatabase(bool serverWide) {
    static std::atomic<int> counter = 0;
    name_ = "t_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    if (serverWide) {
        lock_ = std::make_unique<Lock>();
        // Waits here until any other holder's session lets go, before the database is created.
        run(lock_->connection.get(), std::string("SELECT pg_advisory_lock(") + kSuiteLockKey + ")");
    }
    serverColumn(serverAddress("postgres"), "CREATE DATABASE " + name_ + " TEMPLATE veska");
}

ServerDatabase::~ServerDatabase() {
    try {
        // The lock, if held, is released only after this body, when the members are destroyed, so
        // the next test starts with this database already gone.
        serverColumn(serverAddress("postgres"),
                     "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
        // the server went away with the database
    }
}

}  // namespace veska::test
