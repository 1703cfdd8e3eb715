/*
 * Turns expression nodes into SQL text by recursion: expr picks a form by node kind, and compound
 * forms come back to it, often through operand, which adds parentheses where the numbers from
 * precedence demand them. Bound values become entries in the slot vector shared with the caller,
 * and the text holds their placeholders. Forms that differ between engines go to the virtual
 * methods. nestedQuery guards the two flags that say where ROWNUM and (+) may stand.
 */
#include "emitter.h"

namespace veska::db::dialect {

using ast::Expr;

namespace {

bool isComparison(const std::string& op) {
    return op == "=" || op == "<>" || op == "<" || op == "<=" || op == ">" || op == ">=" ||
           op == "LIKE";
}

}  // namespace

std::string quoteString(const std::string& value) {
    return tokenText(Token{TokenKind::String, value, value, 0});
}

// These numbers are compared with each other and with the literal limits passed to operand and
// condition, so a new level must keep both in step.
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

std::string Emitter::slot(BindSlot::Kind kind, const std::string& name) {
    // One kind and name share one slot: with no slots yet, :a, :b, :a gives the numbers 1, 2, 1.
    // Placeholders count from 1, the vector from 0.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].kind == kind && slots_[i].name == name) return placeholder(i + 1);
    slots_.push_back({kind, name});
    return placeholder(slots_.size());
}

std::string Emitter::ownSlot(const Expr& e, const BindSlot& bound) {
    // The node's address is the key, so the tree must stay in place while it is written. The size
    // before the push is the index of the new slot.
    const auto [it, added] = ownSlots_.try_emplace(&e, slots_.size());
    if (added) slots_.push_back(bound);
    return placeholder(it->second + 1);
}

std::string Emitter::operand(const Expr& child, int parentPrecedence, bool right) {
    // On the right side equal strength needs parentheses too: a - (b - c) keeps them, while (a -
    // b) - c is written a - b - c with the same meaning.
    const int p = precedence(child);
    const bool wrap = p < parentPrecedence || (right && p == parentPrecedence);
    return wrap ? "(" + expr(child) + ")" : expr(child);
}

std::string Emitter::expr(const Expr& e) {
    switch (e.kind) {
        case Expr::Kind::Number:
            return e.text;
        case Expr::Kind::String:
            // Oracle treats a zero-length string as NULL; other engines may keep the two apart.
            return e.text.empty() ? "NULL" : quoteString(e.text);
        case Expr::Kind::Null:
            return "NULL";
        case Expr::Kind::DateLiteral:
            return dateLiteral(e.text);
        case Expr::Kind::Parameter:
            return slot(BindSlot::Kind::Parameter, e.text);
        case Expr::Kind::Name:
            return name(e);
        case Expr::Kind::Star:
            if (e.name.empty()) return "*";
            // S.T.* drops the schema, because tableRef gives a schema table without an alias the
            // name T.
            return (isSchemaName(e.name) ? tableName({e.name.back()}) : tableName(e.name)) + ".*";
        case Expr::Kind::Call:
            return call(e);
        case Expr::Kind::Binary:
            return binary(e);
        case Expr::Kind::Unary:
            // Limit 4 leaves NOT a = b bare but wraps AND, OR and a second NOT.
            if (e.op == "NOT") return "NOT " + condition(*e.args[0], 4, false);
            // A nested sign has strength 7 and is wrapped at limit 8, so a double minus becomes
            // -(-x) and not --x, which would start a comment.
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
            return extract(e.op, expr(*e.args[0]));
        case Expr::Kind::Cast:
            return cast(expr(*e.args[0]), e.text);
        default:
            return predicate(e);
    }
}

// IS NULL, BETWEEN, IN and CASE.
std::string Emitter::predicate(const Expr& e) {
    const std::string no = e.negated ? "NOT " : "";
    switch (e.kind) {
        case Expr::Kind::IsNull:
            return nullTested(*e.args[0]) + " IS " + no + "NULL";
        case Expr::Kind::Between:
            return operand(*e.args[0], 5, false) + " " + no + "BETWEEN " +
                   operand(*e.args[1], 5, false) + " AND " + operand(*e.args[2], 5, false);
        case Expr::Kind::In:
            // args[0] is the tested value, so a written list starts at index 1; a subquery brings
            // its own parentheses.
            return operand(*e.args[0], 5, false) + " " + no + "IN " +
                   (e.query ? nestedQuery(*e.query) : "(" + list(e.args, 1) + ")");
        default:
            break;
    }
    std::string out = "CASE";
    if (e.operand) out += " " + expr(*e.operand);
    // args holds WHEN and THEN in pairs. With an operand each WHEN is a value to compare; without
    // one it is a condition, and a bare boolean there must pass through truth.
    for (std::size_t i = 0; i + 1 < e.args.size(); i += 2)
        out += " WHEN " + (e.operand ? expr(*e.args[i]) : condition(*e.args[i], 0, false)) +
               " THEN " + expr(*e.args[i + 1]);
    if (e.elseExpr) out += " ELSE " + expr(*e.elseExpr);
    return out + " END";
}

std::string Emitter::binary(const Expr& e) {
    const Expr& left = *e.args[0];
    const Expr& right = *e.args[1];
    // Oracle skips NULL in ||, divides exactly and refuses a zero divisor.
    if (e.op == "||") return concat(expr(left), expr(right));
    if (e.op == "/") return divide(expr(left), expr(right));
    const int p = precedence(e);
    const bool arithmetic = e.op == "+" || e.op == "-" || e.op == "*";
    std::string l = operand(left, p, false), r = operand(right, p, true);
    // AND and OR write their operands again as conditions, so that a bare boolean is converted.
    // Slots taken through slot or ownSlot are found again on this second pass, not added twice.
    if (e.op == "AND" || e.op == "OR") {
        l = condition(left, p, false);
        r = condition(right, p, true);
    }
    if (arithmetic) {
        l = numberOperand(left, l);
        r = numberOperand(right, r);
    }
    std::string out = l + " " + e.op + " " + r;
    // Only a third argument, the escape character of LIKE, leads here.
    if (e.args.size() > 2) out += " ESCAPE " + operand(*e.args[2], 5, false);
    return out;
}

// A condition; a bound value or a number that stands as one is a block's boolean (its TRUE
// and FALSE are 1 and 0).
std::string Emitter::condition(const Expr& e, int parentPrecedence, bool right) {
    const std::string text = operand(e, parentPrecedence, right);
    return boundValue(e) || e.kind == Expr::Kind::Number ? truth(text) : text;
}

std::string Emitter::list(const std::vector<ast::ExprPtr>& items, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < items.size(); ++i)
        out += (i > from ? ", " : "") + expr(*items[i]);
    return out;
}

std::string Emitter::nestedQuery(const ast::Query& q) {
    // The inner query sets and clears these flags for itself. Without the restore, ROWNUM after a
    // subquery in the same select item, as in (SELECT ...) + ROWNUM, would be refused.
    const bool rownum = rownumAllowed_, outer = outerJoinAllowed_;
    rownumAllowed_ = outerJoinAllowed_ = false;
    std::string out = "(" + query(q) + ")";
    rownumAllowed_ = rownum;
    outerJoinAllowed_ = outer;
    return out;
}

std::string Emitter::window(const ast::Window& w) {
    // The leading space lets callers append the result straight to a call; an empty window gives "
    // OVER ()".
    std::string out = " OVER (";
    if (!w.partitionBy.empty()) out += "PARTITION BY " + list(w.partitionBy);
    if (!w.orderBy.empty()) out += (w.partitionBy.empty() ? "" : " ") + orderBy(w.orderBy);
    for (const Token& t : w.frame) out += " " + tokenText(t);
    return out + ")";
}

}  // namespace veska::db::dialect
