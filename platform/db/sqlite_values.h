#pragma once

#include "variant.h"

struct sqlite3_stmt;
struct sqlite3_value;
struct sqlite3_context;

namespace veska::db {

// Binds a value the way the suite's database sees it: an empty string is NULL, a date is
// its day number, a boolean is 1 or 0.
int bindVariant(sqlite3_stmt* stmt, int index, const Variant& value);

// A column of the current row; `dateTyped` turns numbers into date-times.
Variant columnVariant(sqlite3_stmt* stmt, int column, bool dateTyped);

// Values crossing the SQL function boundary.
Variant valueVariant(sqlite3_value* value);
void resultVariant(sqlite3_context* context, const Variant& value);

}  // namespace veska::db
