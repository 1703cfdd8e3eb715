/*
 * Turns ROWNUM comparisons among a level's AND-terms into a single row limit. planRownum has
 * literalSide recognize each term and bound translate it, then keeps the tightest limit and passes
 * the other terms on. shapesRows tells separately whether that limit may simply follow the level.
 */
#include "rownum.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace veska::db::dialect {

using ast::Expr;

// A qualified T.ROWNUM or a quoted "ROWNUM" is an ordinary column and does not match.
bool isRownum(const Expr& e) {
    return e.kind == Expr::Kind::Name && e.name.size() == 1 &&
           e.name[0].is(TokenKind::Identifier) && e.name[0].upper == "ROWNUM";
}

namespace {

// `ROWNUM op k` seen from ROWNUM's side.
std::string flipped(const std::string& op) {
    // `5 >= ROWNUM` becomes `ROWNUM <= 5`; = and <> read the same from both sides.
    if (op == "<") return ">";
    if (op == ">") return "<";
    if (op == "<=") return ">=";
    if (op == ">=") return "<=";
    return op;
}

struct Bound {
    std::optional<std::int64_t> limit;  // rows kept; none when the test keeps every row
};

// The rows `ROWNUM op k` keeps, numbering 1, 2, ... until the first failure.
Bound bound(const std::string& op, double k) {
    const bool whole = k == std::floor(k);
    // Row 1 passes `= 1` and row 2 fails it; for any other k row 1 already fails.
    if (op == "=") return {whole && k == 1 ? 1 : 0};
    if (op == "<=") return {std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(k)))};
    // `< 3` gives 3 - 1 = 2 rows, and `< 2.5` gives ceil(2.5) - 1 = 2 as well.
    if (op == "<") return {std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(k)) - 1)};
    // Either row 1 passes, and then all later rows do, or it fails and no row ever gets number 2.
    if (op == ">") return k < 1 ? Bound{} : Bound{0};
    if (op == ">=") return k <= 1 ? Bound{} : Bound{0};
    if (whole && k >= 1) return {static_cast<std::int64_t>(k) - 1};  // <>
    return {};
}

bool isComparison(const std::string& op) {
    static const std::set<std::string> ops = {"=", "<>", "<", "<=", ">", ">="};
    return ops.count(op) > 0;
}

// Returns the number compared with ROWNUM and sets `op` as seen from ROWNUM's side, or returns
// null and leaves `op` alone.
const Expr* literalSide(const Expr& term, std::string& op) {
    if (term.kind != Expr::Kind::Binary || !isComparison(term.op)) return nullptr;
    const Expr& left = *term.args[0];
    const Expr& right = *term.args[1];
    if (isRownum(left) && right.kind == Expr::Kind::Number) {
        op = term.op;
        return &right;
    }
    if (isRownum(right) && left.kind == Expr::Kind::Number) {
        op = flipped(term.op);
        return &left;
    }
    return nullptr;
}

bool aggregates(const Expr& e) {
    static const std::set<std::string> names = {"COUNT",  "SUM",      "AVG",     "MIN",   "MAX",
                                                "STDDEV", "VARIANCE", "LISTAGG", "MEDIAN"};
    if (e.kind == Expr::Kind::Call) {
        if (e.over) return true;
        // With two or more arguments MIN and MAX compare values within one row, so they do not
        // aggregate.
        const bool scalarMinMax =
            e.args.size() > 1 && (e.name.back().upper == "MIN" || e.name.back().upper == "MAX");
        if (e.name.size() == 1 && names.count(e.name[0].upper) && !scalarMinMax) return true;
    }
    // Subqueries in `query` are not entered: their aggregates shape their own rows, not this
    // level's.
    if (e.operand && aggregates(*e.operand)) return true;
    if (e.elseExpr && aggregates(*e.elseExpr)) return true;
    return std::any_of(e.args.begin(), e.args.end(),
                       [](const auto& a) { return a && aggregates(*a); });
}

}  // namespace

RownumPlan planRownum(const std::vector<const Expr*>& terms) {
    RownumPlan plan;
    for (const Expr* term : terms) {
        std::string op;
        const Expr* literal = literalSide(*term, op);
        if (!literal) {
            plan.where.push_back(term);
            continue;
        }
        const Bound b = bound(op, std::stod(literal->text));
        // `ROWNUM <= 10 AND ROWNUM < 5` gives 10, then 4. A test that keeps every row, such as
        // `ROWNUM > 0`, sets no limit and its term disappears.
        if (b.limit && (!plan.limit || *b.limit < *plan.limit)) plan.limit = b.limit;
    }
    if (plan.limit && *plan.limit == 0) {
        plan.nothing = true;
        plan.limit.reset();
    }
    return plan;
}

bool shapesRows(const ast::SelectBlock& block, bool ordered) {
    if (ordered || block.distinct || !block.groupBy.empty() || block.having) return true;
    return std::any_of(block.items.begin(), block.items.end(),
                       [](const ast::SelectItem& item) { return aggregates(*item.expr); });
}

}  // namespace veska::db::dialect
