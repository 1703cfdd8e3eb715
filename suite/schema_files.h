#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace veska::suite {

// The suite's schemas in the order their files run when a database is created: SYS (the
// users and roles) first, so that later files may refer to the dictionary.
const std::vector<std::string>& suiteSchemas();

// The SQL and demo files, compiled in: name ("schema/VESKA.sql") -> text.
const std::map<std::string, std::string>& suiteResources();

// The SQL files of a schema in the order they run: its base file ("schema/VESKA_PCP.sql")
// first, then its topic files ("schema/VESKA_PCP/*.sql") by name. The demo plant's files
// likewise: "demo/demo_plant.sql", then "demo/plant/*.sql" by name.
std::vector<std::string> schemaFiles(const std::string& schema);
std::vector<std::string> demoPlantFiles();
// The routine files of a PostgreSQL suite database ("postgres/*.sql"), by name: native
// PL/pgSQL, run after the schema files.
std::vector<std::string> postgresFiles();
std::string demoFile(const std::string& name);

// The text of a compiled-in file; an unknown name raises std::runtime_error.
std::string readTextFile(const std::string& name);

// The statements of an Oracle-dialect SQL file: each ends with ";" at the end of a line
// (the ";" is dropped); whole-line "--" comments and blank lines are skipped.
std::vector<std::string> splitStatements(const std::string& text);

// Runs every statement of a SQL file through the Oracle dialect; a failure names the file
// and the statement's position in it.
void runSqlFile(db::Connection& connection, const std::string& name);

}  // namespace veska::suite
