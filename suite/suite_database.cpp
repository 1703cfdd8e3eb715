#include "suite_database.h"

#include <filesystem>
#include <stdexcept>

#include "demo_plant.h"
#include "schema_files.h"
#include "suite_mark.h"
#include "suite_registration.h"

namespace veska::suite {
namespace {

void removeDatabaseFiles(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix);
}

void requireSuiteFile(const std::string& path) {
    if (!suiteSchemaVersionOf(path)) throw std::runtime_error(path + " is not a suite database");
}

void build(db::Connection& connection, const InitOptions& options) {
    connection.atomically([&] {
        for (const auto& schema : suiteSchemas()) connection.createSchema(schema);
        for (const auto& schema : suiteSchemas())
            for (const auto& file : schemaFiles(schema)) runSqlFile(connection, file);
        markSuiteDatabase(connection);
        if (options.demoPlant) loadDemoPlant(connection, options.hashCost);
    });
}

}  // namespace

std::shared_ptr<db::Connection> SuiteDatabase::init(const std::string& path,
                                                    const InitOptions& options) {
    if (std::filesystem::exists(path))
        throw std::runtime_error(path + " already exists (reset replaces a suite database)");
    registerSuite();
    try {
        db::OpenOptions create;
        create.create = true;
        auto connection = db::Connection::open(path, create);
        build(*connection, options);
        logOn(*connection, {});
        attachSuite(*connection);
        return connection;
    } catch (...) {
        removeDatabaseFiles(path);
        throw;
    }
}

std::shared_ptr<db::Connection> SuiteDatabase::reset(const std::string& path,
                                                     const InitOptions& options) {
    if (std::filesystem::exists(path)) {
        requireSuiteFile(path);
        removeDatabaseFiles(path);
    }
    return init(path, options);
}

std::shared_ptr<db::Connection> SuiteDatabase::open(const std::string& path,
                                                    const std::string& user,
                                                    const std::string& password) {
    if (!std::filesystem::exists(path)) throw std::runtime_error(path + " does not exist");
    requireSuiteFile(path);
    registerSuite();
    return db::Connection::open(path, {user, password, false});
}

}  // namespace veska::suite
