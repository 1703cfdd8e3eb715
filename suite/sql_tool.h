#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace veska::suite {

// Binds from "name=value" arguments. A value written as a plain decimal number (optional
// "-", digits, at most one "." and no leading zero, so "42", "-1.5", "0.25") is bound
// as a number; anything else, "0042" included, as text. An empty value is NULL, as an
// empty text is for Oracle.
db::Binds parseBinds(const std::vector<std::string>& arguments);

// Text of one value as the tool prints it: dates as dd/mm/yyyy hh:nn:ss.
std::string cellText(const db::Variant& value, db::FieldType type);

// Rows as a table aligned on the column names, then the number of rows.
std::string formatResult(const db::ResultSet& result);

// Runs one Oracle-dialect statement: a query prints its rows, DML the number of rows it
// changed, anything else a confirmation. Errors leave as exceptions.
void runStatement(db::Connection& connection, const std::string& sql, const db::Binds& binds,
                  std::ostream& out);

}  // namespace veska::suite
