#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sql_ast.h"

namespace veska::db::dialect {

// What the ROWNUM terms of one query level ask for. Oracle numbers the rows that pass the
// other conditions before grouping and ordering, and a row failing a ROWNUM test leaves
// the next row the same number: so `ROWNUM > 1` keeps nothing and `ROWNUM <> 3` keeps two.
struct RownumPlan {
    std::optional<std::int64_t> limit;    // keep at most this many rows
    bool nothing = false;                 // no row can pass
    std::vector<const ast::Expr*> where;  // the other terms
};

// Takes the `ROWNUM op literal` AND-terms out of `terms`. Any other use of ROWNUM is left
// in place for the emitter to refuse.
RownumPlan planRownum(const std::vector<const ast::Expr*>& terms);

bool isRownum(const ast::Expr& e);

// True when a limit cannot simply follow the level: it groups, aggregates, removes
// duplicates, computes window functions, or (`ordered`) sorts.
bool shapesRows(const ast::SelectBlock& block, bool ordered);

}  // namespace veska::db::dialect
