#pragma once

#include <string>

struct sqlite3;

namespace veska::db {

// The engine's message of the last failure on `db`, led by the Oracle error code that the
// system's handlers look for (ORA-00001 for a unique key, ORA-00942 for a missing table…).
std::string engineMessage(sqlite3* db, int code);

// Raises DatabaseError with engineMessage when `code` is not a success code.
void check(sqlite3* db, int code);

}  // namespace veska::db
