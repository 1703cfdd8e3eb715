/*
 * Creates, replaces and opens suite databases, choosing the server or the file path by the form of
 * the address. Creation runs build on a new connection and then attached, which makes that same
 * connection usable. Replacement first proves that the target is a suite database, clears it and
 * goes through creation again. Opening relies on the hook from registerSuite, which therefore has
 * to be installed before the connection is opened.
 */
#include "suite_database.h"

#include <filesystem>
#include <stdexcept>

#include "demo_plant.h"
#include "schema_files.h"
#include "server_suite.h"
#include "suite_mark.h"
#include "suite_registration.h"

namespace veska::suite {
namespace {

// SQLite's side files go too, since a journal or WAL left behind could be taken for that of a new
// file with the same name. Removing a missing file is no error.
void removeDatabaseFiles(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix);
}

// Any version passes here, so reset can replace a file of an older schema; for open, the hook
// compares the versions.
void requireSuiteFile(const std::string& path) {
    if (!suiteSchemaVersionOf(path)) throw std::runtime_error(path + " is not a suite database");
}

// The schemas and tables from the schema files; on a server its own dictionary stands for
// the SYS schema's and the routine files follow.
void build(db::Connection& connection, const InitOptions& options) {
    connection.atomically([&] {
        const bool server = onServer(connection);
        // All schemas exist before the first file runs, so a file may refer to a schema later in
        // the list.
        for (const auto& schema : suiteSchemas()) connection.createSchema(schema);
        for (const auto& schema : suiteSchemas())
            if (!server || schema != "SYS")
                for (const auto& file : schemaFiles(schema)) runSqlFile(connection, file);
        if (server) installServerRoutines(connection);
        markSuiteDatabase(connection);
        if (options.demoPlant) loadDemoPlant(connection, options.hashCost);
    });
}

// The database had no mark when this connection was opened, so the hook passed it by; its two
// steps are made up for here, in the hook's order.
std::shared_ptr<db::Connection> attached(std::shared_ptr<db::Connection> connection) {
    logOn(*connection, {});
    attachSuite(*connection);
    return connection;
}

// A server's database: it must exist and hold no suite yet. A failed creation leaves
// nothing behind, as the whole creation is one transaction of the server.
std::shared_ptr<db::Connection> initOnServer(const std::string& address,
                                             const InitOptions& options) {
    auto connection = db::Connection::open(address);
    if (suiteSchemaVersion(*connection) || hasSuiteSchema(*connection))
        throw std::runtime_error(address + " already holds a suite database (reset replaces it)");
    build(*connection, options);
    return attached(connection);
}

std::shared_ptr<db::Connection> resetOnServer(const std::string& address,
                                              const InitOptions& options) {
    {
        const SuiteCheckPause pause;  // an older schema version is what reset replaces
        auto connection = db::Connection::open(address);
        // A database with neither mark nor schemas passes, and reset then works as a first
        // creation.
        const bool marked = suiteSchemaVersion(*connection).has_value();
        if (!marked && hasSuiteSchema(*connection))
            throw std::runtime_error(address + " is not a suite database");
        // Schemas and mark go together, because initOnServer refuses a database that still has
        // either.
        connection->atomically([&] {
            dropSuiteSchemas(*connection);
            unmarkSuiteDatabase(*connection);
        });
    }
    return initOnServer(address, options);
}

}  // namespace

std::shared_ptr<db::Connection> SuiteDatabase::init(const std::string& path,
                                                    const InitOptions& options) {
    registerSuite();
    if (isServerAddress(path)) return initOnServer(path, options);
    // This check stays outside the try block: the handler below deletes the files at path, and
    // must not reach one that was there before.
    if (std::filesystem::exists(path))
        throw std::runtime_error(path + " already exists (reset replaces a suite database)");
    try {
        db::OpenOptions create;
        create.create = true;
        auto connection = db::Connection::open(path, create);
        build(*connection, options);
        return attached(connection);
    } catch (...) {
        removeDatabaseFiles(path);
        throw;
    }
}

std::shared_ptr<db::Connection> SuiteDatabase::reset(const std::string& path,
                                                     const InitOptions& options) {
    registerSuite();
    if (isServerAddress(path)) return resetOnServer(path, options);
    if (std::filesystem::exists(path)) {
        requireSuiteFile(path);
        removeDatabaseFiles(path);
    }
    return init(path, options);
}

std::shared_ptr<db::Connection> SuiteDatabase::open(const std::string& path,
                                                    const std::string& user,
                                                    const std::string& password) {
    if (!isServerAddress(path)) {
        if (!std::filesystem::exists(path)) throw std::runtime_error(path + " does not exist");
        requireSuiteFile(path);
    }
    registerSuite();
    auto connection = db::Connection::open(path, {user, password, false});
    // For a server address this is the first test of the mark that refuses, as the hook silently
    // ignores an unmarked database.
    if (!suiteSchemaVersion(*connection))
        throw std::runtime_error(path + " is not a suite database");
    return connection;
}

}  // namespace veska::suite
