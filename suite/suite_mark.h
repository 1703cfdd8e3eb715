#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace veska::suite {

// The version of the schema that this program creates and expects; raised whenever a file
// of suite/schema changes, so that a database created before is refused, not half-used.
inline constexpr int kSchemaVersion = 8;

// A suite database carries its schema version in the layer's setting table; any other
// database file has none.
std::optional<int> suiteSchemaVersion(db::Connection& connection);
void markSuiteDatabase(db::Connection& connection);
// Takes the mark away (before a server's database is built again).
void unmarkSuiteDatabase(db::Connection& connection);

// The same question about a file, asked read-only and without the db layer, so that a
// file that is no suite database (or no database at all) is not touched.
std::optional<int> suiteSchemaVersionOf(const std::string& path);

}  // namespace veska::suite
