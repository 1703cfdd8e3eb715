#include "server_lock.h"

#include <libpq-fe.h>

#include <stdexcept>
#include <string>

namespace veska::test {

// The session that holds the lock, in the server's maintenance database; the lock goes with
// the session.
struct ServerLock::Session {
    Session() {
        std::string address = VESKA_PG_URL;
        address.replace(address.find("/veska?"), 6, "/postgres");
        connection = PQconnectdb(address.c_str());
        PGresult* result = PQexec(connection, "SELECT pg_advisory_lock(7246100)");
        const bool locked = PQresultStatus(result) == PGRES_TUPLES_OK;
        PQclear(result);
        if (!locked) {
            const std::string message = PQerrorMessage(connection);
            PQfinish(connection);
            throw std::runtime_error("private server: " + message);
        }
    }
    ~Session() { PQfinish(connection); }
    PGconn* connection;
};

ServerLock::ServerLock() : session_(std::make_unique<Session>()) {}

ServerLock::~ServerLock() = default;

}  // namespace veska::test
