/*
 * Maps the command line to SuiteDatabase and runStatement, and failures to exit statuses. dispatch
 * returns 0 when the work is done and 2 with the usage text when the arguments fit no command;
 * exceptions derived from std::exception travel up to runSuiteTool, which prints their message and
 * returns 1.
 */
#include "suite_tool.h"

#include <exception>

#include "sql_tool.h"
#include "suite_database.h"

namespace veska::suite {
namespace {

constexpr const char* kUsage =
    "usage: veska-suite init DATABASE\n"
    "       veska-suite reset DATABASE\n"
    "       veska-suite sql DATABASE \"<Oracle statement>\" [name=value ...]\n"
    "DATABASE is a file of the embedded engine or the address of a PostgreSQL database\n"
    "(postgresql://...), which must exist; the address's user creates the suite there.\n"
    "A bind value written as a plain number is bound as a number, anything else as text.\n";

int dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::string verb = args.empty() ? "" : args[0];
    if ((verb == "init" || verb == "reset") && args.size() == 2) {
        if (verb == "init")
            SuiteDatabase::init(args[1]);
        else
            SuiteDatabase::reset(args[1]);
        out << "Suite database ready: " << args[1] << "\n";
        return 0;
    }
    if (verb == "sql" && args.size() >= 3) {
        // Binds are parsed before the database is opened, so a malformed one fails without a
        // connection. With exactly three arguments the range is empty and nothing is bound.
        const auto binds = parseBinds({args.begin() + 3, args.end()});
        runStatement(*SuiteDatabase::open(args[1]), args[2], binds, out);
        return 0;
    }
    err << kUsage;
    return 2;
}

}  // namespace

int runSuiteTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    try {
        return dispatch(arguments, out, err);
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace veska::suite
