#include "suite_mark.h"

#include <sqlite3.h>

#include <memory>

namespace veska::suite {
namespace {

// The mark lives in the layer's own catalog, below the Oracle dialect, so that it is
// read the same way whatever the rewriter supports.
constexpr const char* kVersionSetting = "suite_schema_version";

using StatementPtr = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

StatementPtr prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    return {stmt, &sqlite3_finalize};
}

// Nothing when the setting table or the row is missing.
std::optional<int> versionIn(sqlite3* db) {
    auto stmt = prepare(db, "SELECT value FROM veska_setting WHERE name = ?1");
    if (!stmt) return std::nullopt;
    sqlite3_bind_text(stmt.get(), 1, kVersionSetting, -1, SQLITE_STATIC);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int(stmt.get(), 0);
}

}  // namespace

std::optional<int> suiteSchemaVersion(db::Connection& connection) {
    const auto version = connection.setting(kVersionSetting);
    if (!version || version->isNull()) return std::nullopt;
    return static_cast<int>(version->toInt());
}

void markSuiteDatabase(db::Connection& connection) {
    connection.setSetting(kVersionSetting, kSchemaVersion);
}

void unmarkSuiteDatabase(db::Connection& connection) {
    connection.setSetting(kVersionSetting, db::Variant());
}

std::optional<int> suiteSchemaVersionOf(const std::string& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    if (rc != SQLITE_OK) return std::nullopt;
    return versionIn(db.get());
}

}  // namespace veska::suite
