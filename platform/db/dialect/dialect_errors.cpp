/*
 * Raises the rewrite's failures as DatabaseError with Oracle error codes; none of these functions
 * returns.
 */
#include "dialect_errors.h"

#include "../database_error.h"

namespace veska::db::dialect {

void unsupported(const std::string& construct) {
    throw DatabaseError("ORA-03001: unimplemented feature on the embedded engine: " + construct);
}

void syntaxError(const std::string& expected, std::size_t offset) {
    // The offset counts from 0 and the message from 1, so offset 0 reads as position 1.
    throw DatabaseError("ORA-00900: invalid SQL statement (" + expected + " expected at position " +
                        std::to_string(offset + 1) + ")");
}

void wrongArgumentCount(const std::string& function) {
    throw DatabaseError("ORA-00909: invalid number of arguments (" + function + ")");
}

}  // namespace veska::db::dialect
