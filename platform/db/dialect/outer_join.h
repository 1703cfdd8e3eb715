#pragma once

#include <string>
#include <vector>

#include "sql_ast.h"

namespace veska::db::dialect {

// One FROM entry in the order it must be written. An entry with `on` terms is an outer
// join built from the (+) terms of the WHERE clause; the others are joined as listed.
struct JoinStep {
    const ast::FromElement* element = nullptr;
    std::vector<const ast::Expr*> on;
};

struct JoinPlan {
    std::vector<JoinStep> steps;
    std::vector<const ast::Expr*> where;  // the AND-terms that stay in WHERE
};

// Moves each (+) term into the ON clause of the table it marks and orders the tables so
// that an outer join follows every table its ON clause names. Raises DatabaseError on
// (+) inside OR or NOT, on both sides of a comparison, or over several tables.
JoinPlan planJoins(const ast::SelectBlock& block);

// The AND-terms of a condition (none for a null condition).
void conjuncts(const ast::Expr* condition, std::vector<const ast::Expr*>& out);

// The name that qualifies columns of a table reference: its alias, else the table's name.
std::string referenceName(const ast::TableRef& table);

}  // namespace veska::db::dialect
