#pragma once

#include <vector>

#include "rewrite.h"
#include "sql_ast.h"

namespace veska::db::dialect {

// One hint per select item of the query's first block: Date where the item's form shows
// it yields a date (SYSDATE, TO_DATE, date arithmetic, ...). Empty when an item is `*`,
// whose column count only the engine knows.
std::vector<ColumnHint> columnHints(const ast::Query& query);

}  // namespace veska::db::dialect
