#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace veska::suite {

// The suite's schemas in the order their files run when a database is created: SYS (the
// users and roles) first, so that later files may refer to the dictionary.
const std::vector<std::string>& suiteSchemas();

// The SQL file of a schema ("VESKA" -> <schema dir>/VESKA.sql) and a file of the demo plant.
std::filesystem::path schemaFile(const std::string& schema);
std::filesystem::path demoFile(const std::string& name);

std::string readTextFile(const std::filesystem::path& path);

// The statements of an Oracle-dialect SQL file: each ends with ";" at the end of a line
// (the ";" is dropped); whole-line "--" comments and blank lines are skipped.
std::vector<std::string> splitStatements(const std::string& text);

// Runs every statement of a SQL file through the Oracle dialect; a failure names the file
// and the statement's position in it.
void runSqlFile(db::Connection& connection, const std::filesystem::path& path);

}  // namespace veska::suite
