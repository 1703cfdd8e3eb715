/*
 * Infers from the syntax tree alone which select items yield dates; no schema is consulted, so a
 * plain column gets no hint. columnHints takes the query's first block and asks yieldsDate about
 * each item. That function and its helpers recurse through calls, arithmetic, CASE branches and
 * scalar subqueries, and any form they do not recognise counts as no date.
 */
#include "column_hints.h"

#include <cctype>
#include <set>
#include <string>

namespace veska::db::dialect {

using ast::Expr;

namespace {

bool yieldsDate(const Expr& e);

// A day count such as 1, 1/24 or :days; a column could hold a date, so it is not one.
bool isNumber(const Expr& e) {
    switch (e.kind) {
        case Expr::Kind::Number:
        case Expr::Kind::Parameter:
            return true;
        case Expr::Kind::Unary:
            return isNumber(*e.args[0]);
        case Expr::Kind::Binary:
            return (e.op == "+" || e.op == "-" || e.op == "*" || e.op == "/") &&
                   isNumber(*e.args[0]) && isNumber(*e.args[1]);
        default:
            return false;
    }
}

// Looks at every step-th argument beginning at `from`, which lets callers skip conditions and
// search values that do not shape the result.
bool anyDate(const std::vector<ast::ExprPtr>& args, std::size_t from, std::size_t step) {
    for (std::size_t i = from; i < args.size(); i += step)
        if (yieldsDate(*args[i])) return true;
    return false;
}

const ast::SelectBlock* firstBlock(const ast::Query& q) {
    const auto& term = q.terms.front();
    // A term without a block of its own holds a nested query, so the descent goes on until a block
    // is found.
    return term.block ? term.block.get() : firstBlock(*term.nested);
}

bool callYieldsDate(const Expr& e) {
    // A dotted name such as PKG.TO_DATE is not taken for the built-in function.
    if (e.name.size() != 1) return false;
    const std::string& f = e.name[0].upper;
    static const std::set<std::string> dates = {"TO_DATE", "ADD_MONTHS", "LAST_DAY", "NEXT_DAY"};
    if (dates.count(f)) return true;
    if (f == "TRUNC" || f == "ROUND") {
        // A string as second argument marks the date form: TRUNC(x, 'MM') is a date whatever x is,
        // while TRUNC(x, 2) depends on x.
        const bool format = e.args.size() == 2 && e.args[1]->kind == Expr::Kind::String;
        return format || (!e.args.empty() && yieldsDate(*e.args[0]));
    }
    static const std::set<std::string> passing = {"NVL",   "COALESCE", "GREATEST",
                                                  "LEAST", "MIN",      "MAX"};
    if (passing.count(f)) return anyDate(e.args, 0, 1);
    // The first argument is only tested for null; the result comes from the other two.
    if (f == "NVL2") return anyDate(e.args, 1, 1);
    // Results sit at indexes 2, 4 and so on, after the expression and each search value. An even
    // argument count means a trailing default: in DECODE(a, 1, b, c) that is c, at index 3.
    if (f == "DECODE")
        return anyDate(e.args, 2, 2) || (e.args.size() % 2 == 0 && yieldsDate(*e.args.back()));
    return false;
}

bool yieldsDate(const Expr& e) {
    switch (e.kind) {
        case Expr::Kind::DateLiteral:
            return true;
        case Expr::Kind::Name: {
            static const std::set<std::string> clocks = {"SYSDATE", "CURRENT_DATE", "SYSTIMESTAMP"};
            return e.name.size() == 1 && e.name[0].is(TokenKind::Identifier) &&
                   clocks.count(e.name[0].upper) > 0;
        }
        case Expr::Kind::Call:
            return callYieldsDate(e);
        case Expr::Kind::Binary:
            // Exactly one side has to be a date, so SYSDATE + 1 and 1 + SYSDATE both qualify.
            if (e.op == "+") return yieldsDate(*e.args[0]) != yieldsDate(*e.args[1]);
            // Date minus date is a day count, so the right side must be visibly numeric; SYSDATE -
            // col gets no hint, since col could be a date.
            return e.op == "-" && yieldsDate(*e.args[0]) && isNumber(*e.args[1]);
        case Expr::Kind::Case:
            return anyDate(e.args, 1, 2) || (e.elseExpr && yieldsDate(*e.elseExpr));
        case Expr::Kind::Cast: {
            std::string type = e.text;
            for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return type == "DATE";
        }
        case Expr::Kind::Subquery: {
            const auto* block = firstBlock(*e.query);
            return block->items.size() == 1 && yieldsDate(*block->items[0].expr);
        }
        default:
            return false;
    }
}

}  // namespace

std::vector<ColumnHint> columnHints(const ast::Query& query) {
    const ast::SelectBlock& block = *firstBlock(query);
    std::vector<ColumnHint> hints;
    for (const auto& item : block.items) {
        // Hints go by position, and a star would shift those after it, so the ones already
        // gathered are dropped too.
        if (item.expr->kind == Expr::Kind::Star) return {};
        hints.push_back(yieldsDate(*item.expr) ? ColumnHint::Date : ColumnHint::None);
    }
    return hints;
}

}  // namespace veska::db::dialect
