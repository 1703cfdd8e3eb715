/*
 * Turns SQLite result codes into DatabaseError exceptions whose text starts with an Oracle-style
 * code. check lets success codes through and otherwise throws the text built by engineMessage,
 * which reads the connection's last error and asks oracleCode for a prefix. It has to run right
 * after the failing call, because another call on the same connection can replace the stored
 * error.
 */
#include "sqlite_errors.h"

#include <sqlite3.h>

#include <string_view>

#include "database_error.h"

namespace veska::db {
namespace {

// Returns null when the message already carries an Oracle code, for instance one raised by a
// routine, so that it is not prefixed twice.
const char* oracleCode(int extended, std::string_view message) {
    if (message.starts_with("ORA-") || message.starts_with("PLS-")) return nullptr;
    // Another process held the database's lock past the busy timeout.
    if ((extended & 0xff) == SQLITE_BUSY || (extended & 0xff) == SQLITE_LOCKED)
        return "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
    // Constraint kinds differ only above the low byte, so the whole extended code is compared
    // here, while the lock test above masks it to catch every busy or locked variant.
    switch (extended) {
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE:
            return "ORA-00001: unique constraint violated";
        case SQLITE_CONSTRAINT_NOTNULL:
            return "ORA-01400: cannot insert NULL";
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return "ORA-02291: integrity constraint violated";
        case SQLITE_CONSTRAINT_CHECK:
            return "ORA-02290: check constraint violated";
        default:
            break;
    }
    // These failures share one generic result code, which leaves the message text as the only way
    // to tell them apart.
    if (message.starts_with("no such table")) return "ORA-00942: table or view does not exist";
    if (message.starts_with("no such column")) return "ORA-00904: invalid identifier";
    if (message.starts_with("no such function")) return "ORA-00904: invalid identifier";
    if (message.find("syntax error") != std::string_view::npos)
        return "ORA-00900: invalid SQL statement";
    return "ORA-03113: engine error";
}

}  // namespace

std::string engineMessage(sqlite3* db, int code) {
    // Without a connection only the code's generic text is available. The text is copied because
    // SQLite owns the buffer and may reuse it.
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int extended = db ? sqlite3_extended_errcode(db) : code;
    const char* prefix = oracleCode(extended, message);
    return prefix ? std::string(prefix) + " (" + message + ")" : message;
}

// SQLITE_ROW and SQLITE_DONE are the normal outcomes of a step, so they pass as success too.
void check(sqlite3* db, int code) {
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
        throw DatabaseError(engineMessage(db, code));
}

}  // namespace veska::db
