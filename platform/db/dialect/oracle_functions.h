#pragma once

struct sqlite3;

namespace veska::db::dialect {

// Supplies Oracle's functions to one SQLite connection, replacing SQLite's own functions of
// the same name where Oracle differs (substr, instr, trim, replace, round, length, upper...).
// Text functions count characters of UTF-8 text and return NULL where Oracle would return an
// empty string; dates are REAL day numbers since 1899-12-30. Errors carry Oracle's message
// ("ORA-01722: invalid number"). Functions for the rewrite's own use: ora_concat(a, b) for
// `||` and ora_extract(field, date) for EXTRACT(field FROM date).
// Raises DatabaseError when SQLite refuses a registration.
void registerOracleFunctions(sqlite3* db);

}  // namespace veska::db::dialect
