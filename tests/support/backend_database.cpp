#include "backend_database.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace veska::test {
namespace {

// The server's administrator in its maintenance database: a copy of "veska" cannot be
// made while anybody is connected to it.
std::string adminAddress() {
    std::string url = VESKA_PG_URL;
    const auto at = url.find("/veska?");
    return url.replace(at, 6, "/postgres");
}

std::string addressOf(const std::string& name) {
    std::string url = VESKA_PG_URL;
    const auto at = url.find("/veska?");
    return url.replace(at, 6, "/" + name);
}

// The "veska" database as the tests found it: their databases are copied from this copy,
// which nobody connects to, so that other programs using "veska" never stand in the way.
constexpr const char* kTemplate = "veska_test_template";

void adminCommand(const std::string& sql, bool mayExist = false) {
    PGconn* admin = PQconnectdb(adminAddress().c_str());
    // Copying waits for other sessions of the source to leave, a few seconds at most.
    for (int attempt = 0;; ++attempt) {
        PGresult* result = PQexec(admin, sql.c_str());
        const auto status = PQresultStatus(result);
        const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        const std::string code = state ? state : "";
        const std::string message = PQresultErrorMessage(result);
        PQclear(result);
        // Two test processes making the template at once: the later one meets the earlier
        // one's row (23505) once that has committed, so the template is there either way.
        if (ok || (mayExist && (code == "42P04" || code == "23505"))) break;
        if (code != "55006" || attempt == 20) {
            PQfinish(admin);
            throw std::runtime_error(sql + ": " + message);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    PQfinish(admin);
}

std::string uniqueName() {
    static std::atomic<int> last = 0;
    return "veska_t" + std::to_string(::getpid()) + "_" + std::to_string(++last);
}

}  // namespace

BackendDatabase::BackendDatabase(db::dialect::Target target) : target_(target) {
    name_ = uniqueName();
    if (target == db::dialect::Target::Sqlite) {
        folder_ = std::filesystem::temp_directory_path() / name_;
        std::filesystem::create_directories(folder_);
        address_ = (folder_ / "test.db").string();
        db::OpenOptions options;
        options.create = true;
        db::Connection::open(address_, options);
        return;
    }
    static const bool templateMade = [] {
        adminCommand(std::string("CREATE DATABASE ") + kTemplate + " TEMPLATE veska", true);
        return true;
    }();
    (void)templateMade;
    adminCommand("CREATE DATABASE " + name_ + " TEMPLATE " + kTemplate);
    address_ = addressOf(name_);
}

BackendDatabase::~BackendDatabase() {
    if (target_ == db::dialect::Target::Sqlite) {
        std::filesystem::remove_all(folder_);
        return;
    }
    try {
        adminCommand("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

std::shared_ptr<db::Connection> BackendDatabase::open(const db::OpenOptions& options) const {
    return db::Connection::open(address_, options);
}

void BackendDatabase::serverCommand(const std::string& sql) {
    adminCommand(sql);
}

std::string targetName(const ::testing::TestParamInfo<db::dialect::Target>& info) {
    return info.param == db::dialect::Target::Sqlite ? "Sqlite" : "Postgres";
}

void BackendTest::SetUp() {
    database = std::make_unique<BackendDatabase>(GetParam());
    c = database->open();
}

void BackendTest::TearDown() {
    c.reset();
    database.reset();
}

}  // namespace veska::test
