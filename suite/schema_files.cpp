/*
 * Finds the compiled-in SQL files, orders them and runs them. The listing functions only produce
 * names; runSqlFile() takes one name through readTextFile() and splitStatements() and executes the
 * pieces in turn. It opens no transaction itself, so a failure stops the file without undoing the
 * statements before it.
 */
#include "schema_files.h"

#include <sstream>
#include <stdexcept>

#include "platform/db/database_error.h"
#include "platform/db/utf8_text.h"

namespace veska::suite {
const std::vector<std::string>& suiteSchemas() {
    static const std::vector<std::string> schemas = {
        "SYS",       "VESKA",    "VESKA_FIS", "VESKA_PCP", "VESKA_VEN",
        "VESKA_PEC", "VESKA_RH", "VESKA_MAT", "VESKA_FIN",
    };
    return schemas;
}

namespace {

// A base file followed by the compiled-in files under `folder`, by name.
std::vector<std::string> fileWithTopics(const std::string& base, const std::string& folder) {
    // The base name is not looked up here, so a missing one shows only when it is read. The slash
    // ending `folder` keeps VESKA from picking up the files of VESKA_PCP.
    std::vector<std::string> files{base};
    for (const auto& [name, text] : suiteResources())
        if (name.starts_with(folder) && name.ends_with(".sql")) files.push_back(name);
    return files;  // the map keeps names in order
}

}  // namespace

std::vector<std::string> schemaFiles(const std::string& schema) {
    return fileWithTopics("schema/" + schema + ".sql", "schema/" + schema + "/");
}

std::vector<std::string> demoPlantFiles() {
    return fileWithTopics("demo/demo_plant.sql", "demo/plant/");
}

std::vector<std::string> postgresFiles() {
    std::vector<std::string> files;
    for (const auto& [name, text] : suiteResources())
        if (name.starts_with("postgres/") && name.ends_with(".sql")) files.push_back(name);
    return files;
}

std::string demoFile(const std::string& name) {
    return "demo/" + name;
}

std::string readTextFile(const std::string& name) {
    const auto& resources = suiteResources();
    const auto it = resources.find(name);
    if (it == resources.end()) throw std::runtime_error("no suite file " + name);
    return it->second;
}

std::vector<std::string> splitStatements(const std::string& text) {
    std::vector<std::string> statements;
    std::string current;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string t = db::trimmed(line);
        if (t.empty() || t.starts_with("--")) continue;
        // Only a ";" that ends the trimmed line closes a statement: "a; b;" on one line gives the
        // single statement "a; b".
        if (!t.ends_with(";")) {
            current += t + "\n";
            continue;
        }
        current += t.substr(0, t.size() - 1);
        statements.push_back(current);
        current.clear();
    }
    // Text left after the last ";" raises an error, as it would otherwise be dropped silently.
    if (!db::trimmed(current).empty())
        throw std::runtime_error("SQL file ends inside a statement (missing \";\")");
    return statements;
}

void runSqlFile(db::Connection& connection, const std::string& name) {
    const auto statements = splitStatements(readTextFile(name));
    for (std::size_t i = 0; i < statements.size(); ++i) {
        try {
            connection.execute(statements[i]);
        } catch (const db::DatabaseError& e) {
            // Positions count from 1 and skip comments, since they index the split list.
            throw db::DatabaseError(std::string(e.what()) + " (" + name + ", statement " +
                                    std::to_string(i + 1) + ")");
        }
    }
}

}  // namespace veska::suite
