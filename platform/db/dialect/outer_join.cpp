/*
 * Turns Oracle's (+) marks into an explicit join order with ON terms. planJoins maps each
 * qualifier to its FROM entry, splits WHERE into AND-terms and lets collect find the table a term
 * marks. A marked term goes to that table's ON list, and the other tables it names become
 * dependencies, by which orderOuter sorts the outer tables. The plan holds pointers into the given
 * syntax tree, so the tree must outlive it.
 */
#include "outer_join.h"

#include <algorithm>
#include <map>
#include <set>

#include "dialect_errors.h"

namespace veska::db::dialect {

using ast::Expr;

// Recurses into the left side first, so the terms come out in written order. Anything but an AND
// is pushed whole: `a AND (b OR c)` gives two terms.
void conjuncts(const Expr* condition, std::vector<const Expr*>& out) {
    if (!condition) return;
    if (condition->kind == Expr::Kind::Binary && condition->op == "AND") {
        conjuncts(condition->args[0].get(), out);
        conjuncts(condition->args[1].get(), out);
    } else {
        out.push_back(condition);
    }
}

// Without an alias the last part of the name counts, so a schema prefix is dropped; an entry with
// neither gives an empty string.
std::string referenceName(const ast::TableRef& table) {
    if (table.alias) return ast::key(*table.alias);
    return table.name.empty() ? std::string() : ast::key(table.name.back());
}

namespace {

// What one WHERE term says about outer joins: the table its (+) marks (empty when none)
// and the tables its other columns name.
struct TermTables {
    std::string marked;
    std::set<std::string> others;
};

// The part just before the column: S.EMP.ID and EMP.ID both give EMP, a bare ID gives an empty
// string.
std::string qualifier(const Expr& name) {
    return name.name.size() >= 2 ? ast::key(name.name[name.name.size() - 2]) : std::string();
}

bool hasMark(const Expr& e) {
    if (e.kind == Expr::Kind::Name) return e.outerJoin;
    return std::any_of(e.args.begin(), e.args.end(),
                       [](const auto& a) { return a && hasMark(*a); }) ||
           (e.operand && hasMark(*e.operand)) || (e.elseExpr && hasMark(*e.elseExpr));
}

// underOrNot stays set all the way down, so a mark nested deep below an OR or NOT is still refused
// when its column is reached.
void collect(const Expr& e, bool underOrNot, TermTables& out) {
    if (e.kind == Expr::Kind::Name) {
        if (!e.outerJoin) {
            if (!qualifier(e).empty()) out.others.insert(qualifier(e));
            return;
        }
        if (underOrNot) unsupported("(+) inside OR or NOT");
        if (qualifier(e).empty()) unsupported("(+) on an unqualified column");
        if (!out.marked.empty() && out.marked != qualifier(e))
            unsupported("(+) on columns of two tables in one condition");
        out.marked = qualifier(e);
        return;
    }
    const bool comparison = e.kind == Expr::Kind::Binary && e.op != "AND" && e.op != "OR";
    // Tested here because `a.x(+) = a.y(+)` marks a single table and would pass the two-table test
    // above.
    if (comparison && hasMark(*e.args[0]) && hasMark(*e.args[1]))
        unsupported("(+) on both sides of a comparison");
    const bool logical = (e.kind == Expr::Kind::Binary && e.op == "OR") ||
                         (e.kind == Expr::Kind::Unary && e.op == "NOT");
    for (const auto& a : e.args)
        if (a) collect(*a, underOrNot || logical, out);
    if (e.operand) collect(*e.operand, underOrNot, out);
    if (e.elseExpr) collect(*e.elseExpr, underOrNot, out);
}

// Outer elements go after all inner ones, each after the outer elements it names.
std::vector<std::size_t> orderOuter(const std::vector<std::size_t>& outer,
                                    const std::map<std::size_t, std::set<std::size_t>>& needs) {
    // Each pass places the first pending entry whose dependencies are inner or already placed. For
    // FROM c, b, a with `a.id = b.id(+) AND b.k = c.k(+)`, outer is {0, 1}: entry 0 waits for 1,
    // so b is placed, then c.
    std::vector<std::size_t> placed;
    std::vector<std::size_t> pending = outer;
    while (!pending.empty()) {
        auto ready = std::find_if(pending.begin(), pending.end(), [&](std::size_t i) {
            const auto& deps = needs.at(i);
            return std::all_of(deps.begin(), deps.end(), [&](std::size_t d) {
                return std::find(outer.begin(), outer.end(), d) == outer.end() ||
                       std::find(placed.begin(), placed.end(), d) != placed.end();
            });
        });
        if (ready == pending.end()) unsupported("(+) joins that form a cycle");
        placed.push_back(*ready);
        pending.erase(ready);
    }
    return placed;
}

}  // namespace

JoinPlan planJoins(const ast::SelectBlock& block) {
    std::map<std::string, std::size_t> elementOf;
    for (std::size_t i = 0; i < block.from.size(); ++i) {
        // A later entry with the same name replaces an earlier one. Tables within an ANSI join map
        // to the entry that holds them.
        elementOf[referenceName(block.from[i].table)] = i;
        for (const auto& join : block.from[i].joins) elementOf[referenceName(join.table)] = i;
    }
    std::vector<const Expr*> terms;
    conjuncts(block.where.get(), terms);
    JoinPlan plan;
    std::map<std::size_t, std::vector<const Expr*>> on;
    std::map<std::size_t, std::set<std::size_t>> needs;
    for (const Expr* term : terms) {
        TermTables tables;
        collect(*term, false, tables);
        if (tables.marked.empty()) {
            plan.where.push_back(term);
            continue;
        }
        auto it = elementOf.find(tables.marked);
        if (it == elementOf.end()) unsupported("(+) on a table outside the FROM list");
        if (!block.from[it->second].joins.empty()) unsupported("(+) mixed with ANSI joins");
        on[it->second].push_back(term);
        // Creates the set even when the term names no other table, because orderOuter reads it
        // with at(), which throws on a missing key.
        auto& deps = needs[it->second];
        // Qualifiers not in this FROM list add no dependency. The marked table itself is left out
        // too, or it would wait for itself and be reported as a cycle.
        for (const auto& other : tables.others)
            if (elementOf.count(other) && elementOf[other] != it->second)
                deps.insert(elementOf[other]);
    }
    std::vector<std::size_t> outer;
    for (std::size_t i = 0; i < block.from.size(); ++i) {
        if (on.count(i)) {
            outer.push_back(i);
        } else {
            plan.steps.push_back({&block.from[i], {}});
        }
    }
    // An outer join needs something before it to join to, so at least one unmarked entry must lead
    // the list.
    if (plan.steps.empty()) unsupported("(+) on every table of the FROM list");
    for (std::size_t i : orderOuter(outer, needs)) plan.steps.push_back({&block.from[i], on[i]});
    return plan;
}

}  // namespace veska::db::dialect
