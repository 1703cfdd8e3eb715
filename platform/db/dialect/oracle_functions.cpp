/*
 * Registers the text, number and date function tables on one connection, stopping with an
 * exception at the first refusal; functions registered before that point are not removed again.
 */
#include "oracle_functions.h"

#include <sqlite3.h>

#include <string>

#include "oracle_function_lists.h"
#include "platform/db/database_error.h"

namespace veska::db::dialect {

void registerOracleFunctions(sqlite3* db) {
    for (const auto family : {oracleTextFunctions, oracleNumberFunctions, oracleDateFunctions}) {
        for (const SqlFunction& function : family()) {
            if (registerFunction(db, function) != SQLITE_OK)
                throw DatabaseError(std::string("cannot register function ") + function.name +
                                    ": " + sqlite3_errmsg(db));
        }
    }
}

}  // namespace veska::db::dialect
