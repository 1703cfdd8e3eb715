/*
 * Turns expression trees into SQLite text by recursion. expr() picks the form by node kind and
 * passes operators to binary() and the remaining kinds to predicate(), and these come back to
 * expr() for their children, mostly through operand(), which adds parentheses where precedence
 * demands them. Two kinds of state are shared along the way: the list of bind slots, which grows
 * as values are met, and the flags that say whether ROWNUM and (+) are allowed at the current
 * place.
 */
#include <cstdio>

#include "../database_error.h"
#include "dialect_errors.h"
#include "sqlite_emitter.h"

namespace veska::db::dialect {

using ast::Expr;

namespace {

std::string quoteString(const std::string& value) {
    // Going through a String token leaves the quoting rule in one place, tokenText().
    Token t{TokenKind::String, value, value, 0};
    return tokenText(t);
}

bool isComparison(const std::string& op) {
    return op == "=" || op == "<>" || op == "<" || op == "<=" || op == ">" || op == ">=" ||
           op == "LIKE";
}

}  // namespace

// A higher number binds tighter, and 9 marks text that needs no parentheses, such as a name, a
// call or CASE ... END. The order has to follow SQLite's own, since operand() omits parentheses on
// the strength of it.
int precedence(const Expr& e) {
    switch (e.kind) {
        case Expr::Kind::Binary:
            if (e.op == "OR") return 1;
            if (e.op == "AND") return 2;
            if (isComparison(e.op)) return 4;
            if (e.op == "+" || e.op == "-") return 5;
            if (e.op == "*" || e.op == "/") return 6;
            return 9;  // || is written as a call
        case Expr::Kind::Unary:
            return e.op == "NOT" ? 3 : 7;
        case Expr::Kind::IsNull:
        case Expr::Kind::Between:
        case Expr::Kind::In:
            return 4;
        default:
            return 9;
    }
}

double dateLiteralDays(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 || m < 1 || m > 12 ||
        d < 1 || d > 31)
        throw DatabaseError("ORA-01861: literal does not match format string");
    // Days from the civil calendar (proleptic Gregorian), shifted to 1899-12-30.
    const int yy = y - (m <= 2 ? 1 : 0);
    // The calendar repeats every 400 years, or 146097 days, so the year is split into a whole era
    // and a remainder from 0 to 399.
    const int era = (yy >= 0 ? yy : yy - 399) / 400;
    const int yoe = yy - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days1970 = static_cast<long>(era) * 146097 + doe - 719468;
    return static_cast<double>(days1970 + 25569);
}

// Returns the placeholder for a bind value, reusing the slot of the same kind and name. If :A, :B
// and :A occur in turn, the text gets ?1, ?2 and ?1, and two slots are stored. Placeholders count
// from 1, so ?n belongs to slots_[n - 1]; reordering the list would bind wrong values.
std::string SqliteEmitter::slot(BindSlot::Kind kind, const std::string& name) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].kind == kind && slots_[i].name == name) return "?" + std::to_string(i + 1);
    slots_.push_back({kind, name});
    return "?" + std::to_string(slots_.size());
}

std::string SqliteEmitter::operand(const Expr& child, int parentPrecedence, bool right) {
    const int p = precedence(child);
    // An equal level needs parentheses only on the right: a - (b - c) keeps them, while (a - b) -
    // c is written a - b - c. A lower level needs them on both sides, as in (a + b) * c.
    const bool wrap = p < parentPrecedence || (right && p == parentPrecedence);
    return wrap ? "(" + expr(child) + ")" : expr(child);
}

std::string SqliteEmitter::expr(const Expr& e) {
    switch (e.kind) {
        case Expr::Kind::Number:
            return e.text;
        case Expr::Kind::String:
            // Oracle treats a zero-length string as NULL, while SQLite keeps the two apart.
            return e.text.empty() ? "NULL" : quoteString(e.text);
        case Expr::Kind::Null:
            return "NULL";
        case Expr::Kind::DateLiteral: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.1f", dateLiteralDays(e.text));
            return buf;
        }
        case Expr::Kind::Parameter:
            return slot(BindSlot::Kind::Parameter, e.text);
        case Expr::Kind::Name:
            return name(e);
        case Expr::Kind::Star:
            if (e.name.empty()) return "*";
            // A schema in front of the star is dropped, so S.T.* becomes T.*.
            return (isSchemaName(e.name) ? tableName({e.name.back()}) : tableName(e.name)) + ".*";
        case Expr::Kind::Call:
            return call(e);
        case Expr::Kind::Binary:
            return binary(e);
        case Expr::Kind::Unary:
            // Level 4 leaves NOT a = b as it is, which SQLite reads as NOT (a = b), but wraps AND,
            // OR and another NOT.
            if (e.op == "NOT") return "NOT " + operand(*e.args[0], 4, false);
            // Level 8 is above that of a sign, so a nested minus becomes -(-x). Written as --x it
            // would start an SQL comment.
            return e.op + operand(*e.args[0], 8, false);
        case Expr::Kind::Exists:
            return "EXISTS " + nestedQuery(*e.query);
        case Expr::Kind::Subquery:
            return nestedQuery(*e.query);
        case Expr::Kind::List:
            return "(" + list(e.args) + ")";
        case Expr::Kind::Trim:
            return trim(e);
        case Expr::Kind::Extract:
            return "ora_extract('" + e.op + "', " + expr(*e.args[0]) + ")";
        case Expr::Kind::Cast:
            return "CAST(" + expr(*e.args[0]) + " AS " + e.text + ")";
        default:
            // Kinds without a case here end up in predicate(), which writes whatever it does not
            // recognise as CASE. A new kind therefore needs its own case in one of the two.
            return predicate(e);
    }
}

// IS NULL, BETWEEN, IN and CASE.
std::string SqliteEmitter::predicate(const Expr& e) {
    const std::string no = e.negated ? "NOT " : "";
    switch (e.kind) {
        case Expr::Kind::IsNull:
            return operand(*e.args[0], 5, false) + " IS " + no + "NULL";
        case Expr::Kind::Between:
            // Level 5 wraps any AND, OR or comparison inside a bound, so the AND between the
            // bounds cannot be confused with another.
            return operand(*e.args[0], 5, false) + " " + no + "BETWEEN " +
                   operand(*e.args[1], 5, false) + " AND " + operand(*e.args[2], 5, false);
        case Expr::Kind::In:
            // args[0] is the tested value, so the listed values start at index 1.
            return operand(*e.args[0], 5, false) + " " + no + "IN " +
                   (e.query ? nestedQuery(*e.query) : "(" + list(e.args, 1) + ")");
        default:
            break;
    }
    std::string out = "CASE";
    if (e.operand) out += " " + expr(*e.operand);
    // Conditions and results alternate in args: c1, r1, c2, r2 gives WHEN c1 THEN r1 WHEN c2 THEN
    // r2.
    for (std::size_t i = 0; i + 1 < e.args.size(); i += 2)
        out += " WHEN " + expr(*e.args[i]) + " THEN " + expr(*e.args[i + 1]);
    if (e.elseExpr) out += " ELSE " + expr(*e.elseExpr);
    return out + " END";
}

std::string SqliteEmitter::binary(const Expr& e) {
    const Expr& left = *e.args[0];
    const Expr& right = *e.args[1];
    if (e.op == "||") return "ora_concat(" + expr(left) + ", " + expr(right) + ")";
    // Oracle divides exactly and refuses a zero divisor; SQLite would divide two integers
    // as integers and give NULL for zero.
    if (e.op == "/") return "ora_divide(" + expr(left) + ", " + expr(right) + ")";
    const int p = precedence(e);
    std::string out = operand(left, p, false) + " " + e.op + " " + operand(right, p, true);
    // The third argument is present only for a condition with an ESCAPE character.
    if (e.args.size() > 2) out += " ESCAPE " + operand(*e.args[2], 5, false);
    return out;
}

std::string SqliteEmitter::list(const std::vector<ast::ExprPtr>& items, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < items.size(); ++i)
        out += (i > from ? ", " : "") + expr(*items[i]);
    return out;
}

std::string SqliteEmitter::nestedQuery(const ast::Query& q) {
    const bool rownum = rownumAllowed_, outer = outerJoinAllowed_;
    // Permissions given to the surrounding condition must not reach into the subquery, so both
    // flags are cleared for it and put back afterwards.
    rownumAllowed_ = outerJoinAllowed_ = false;
    std::string out = "(" + query(q) + ")";
    rownumAllowed_ = rownum;
    outerJoinAllowed_ = outer;
    return out;
}

std::string SqliteEmitter::window(const ast::Window& w) {
    std::string out = " OVER (";
    if (!w.partitionBy.empty()) out += "PARTITION BY " + list(w.partitionBy);
    if (!w.orderBy.empty()) out += (w.partitionBy.empty() ? "" : " ") + orderBy(w.orderBy);
    // The frame is kept as plain tokens and copied through unchanged.
    for (const Token& t : w.frame) out += " " + tokenText(t);
    return out + ")";
}

}  // namespace veska::db::dialect
