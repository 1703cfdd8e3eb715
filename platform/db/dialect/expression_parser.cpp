/*
 * Recursive descent over the token stream, one method for each precedence level: a level reads its
 * operands with the next tighter level and joins them into ast::Expr nodes. At the bottom,
 * primary() branches to literals, names, calls, CASE and parentheses, and these enter expression()
 * again for what they enclose. The methods share the token position, which peek() reads and next()
 * advances, and each returns with its own tokens consumed. Child nodes are moved into their
 * parent, so the finished tree has one owner. Input that does not fit goes to fail(), and
 * recognised but unhandled syntax to unsupported().
 */
#include <set>

#include "dialect_errors.h"
#include "sql_parser.h"

// Expressions, by Oracle's precedence: OR < AND < NOT < comparisons < + - || < * / < unary.
namespace veska::db::dialect {

using ast::Expr;
using ast::ExprPtr;

namespace {

ExprPtr make(Expr::Kind kind) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    return e;
}

ExprPtr binary(std::string op, ExprPtr left, ExprPtr right) {
    auto e = make(Expr::Kind::Binary);
    e->op = std::move(op);
    e->args.push_back(std::move(left));
    e->args.push_back(std::move(right));
    return e;
}

// The result points to a string literal, not into the token, so comparison() can still use it
// after next().
const char* comparisonOperator(const Token& t) {
    static const char* const ops[] = {"=", "<>", "!=", "^=", "<", "<=", ">", ">="};
    for (const char* op : ops)
        if (t.isSymbol(op)) return op;
    return nullptr;
}

}  // namespace

ExprPtr SqlParser::expression() {
    return orExpr();
}

ExprPtr SqlParser::orExpr() {
    // The loop makes chains left-associative: a OR b OR c becomes OR(OR(a, b), c). andExpr(),
    // additive() and multiplicative() build theirs the same way.
    ExprPtr left = andExpr();
    while (acceptWord("OR")) left = binary("OR", std::move(left), andExpr());
    return left;
}

ExprPtr SqlParser::andExpr() {
    ExprPtr left = notExpr();
    while (acceptWord("AND")) left = binary("AND", std::move(left), notExpr());
    return left;
}

ExprPtr SqlParser::notExpr() {
    if (!peek().isWord("NOT")) return comparison();
    next();
    auto e = make(Expr::Kind::Unary);
    e->op = "NOT";
    // Recursion allows NOT NOT a, and because the innermost operand is a comparison(), NOT a = b
    // negates the whole of a = b.
    e->args.push_back(notExpr());
    return e;
}

ExprPtr SqlParser::comparison() {
    ExprPtr left = additive();
    // An if rather than a loop: comparisons do not chain, so in a = b = c the second = is left
    // unread for the caller.
    if (const char* op = comparisonOperator(peek())) {
        next();
        if (peek().isWord("ANY") || peek().isWord("SOME") || peek().isWord("ALL"))
            unsupported("comparison with " + peek().upper);
        // The spellings != and ^= are stored as <>, so users of the tree meet a single inequality
        // operator.
        const bool notEqual = std::string(op) == "!=" || std::string(op) == "^=";
        return binary(notEqual ? "<>" : op, std::move(left), additive());
    }
    if (acceptWord("IS")) {
        auto e = make(Expr::Kind::IsNull);
        e->negated = acceptWord("NOT");
        expectWord("NULL");
        e->args.push_back(std::move(left));
        return e;
    }
    // NOT is consumed only when the word after it is one that comparisonTail() handles; otherwise
    // it stays unread. This is also why the early return of left there cannot lose a negation.
    const bool negated =
        peek().isWord("NOT") &&
        (peek(1).isWord("LIKE") || peek(1).isWord("BETWEEN") || peek(1).isWord("IN"));
    if (negated) next();
    return comparisonTail(std::move(left), negated);
}

ExprPtr SqlParser::comparisonTail(ExprPtr left, bool negated) {
    ExprPtr e;
    if (acceptWord("LIKE")) {
        e = binary("LIKE", std::move(left), additive());
        if (acceptWord("ESCAPE")) e->args.push_back(additive());
    } else if (acceptWord("BETWEEN")) {
        e = make(Expr::Kind::Between);
        e->args.push_back(std::move(left));
        // Both bounds are read by additive(), which never takes an AND. In a BETWEEN 1 AND 2 AND
        // b, the first AND separates the bounds and the second is left to the loop in andExpr().
        e->args.push_back(additive());
        expectWord("AND");
        e->args.push_back(additive());
    } else if (acceptWord("IN")) {
        e = make(Expr::Kind::In);
        e->args.push_back(std::move(left));
        expectSymbol("(");
        // args[0] is the tested value in both forms. A subquery goes to e->query and leaves args
        // at one element; a value list is appended from args[1] on.
        if (atQueryStart()) {
            e->query = query();
        } else {
            for (auto& item : expressionList()) e->args.push_back(std::move(item));
        }
        expectSymbol(")");
    } else {
        return left;
    }
    e->negated = negated;
    return e;
}

ExprPtr SqlParser::additive() {
    ExprPtr left = multiplicative();
    while (peek().isSymbol("+") || peek().isSymbol("-") || peek().isSymbol("||")) {
        std::string op = next().text;
        // The right operand comes from the tighter level, so 1 - 2 * 3 becomes -(1, *(2, 3)),
        // while 1 - 2 - 3 becomes -(-(1, 2), 3).
        left = binary(op, std::move(left), multiplicative());
    }
    return left;
}

ExprPtr SqlParser::multiplicative() {
    ExprPtr left = unary();
    while (peek().isSymbol("*") || peek().isSymbol("/")) {
        std::string op = next().text;
        left = binary(op, std::move(left), unary());
    }
    return left;
}

ExprPtr SqlParser::unary() {
    if (!peek().isSymbol("-") && !peek().isSymbol("+")) return primary();
    auto e = make(Expr::Kind::Unary);
    e->op = next().text;
    // A sign applies to the nearest operand only: -a * b is read as (-a) * b. Recursion permits
    // repeated signs.
    e->args.push_back(unary());
    return e;
}

ExprPtr SqlParser::primary() {
    const Token& t = peek();
    switch (t.kind) {
        case TokenKind::Number:
        case TokenKind::String:
        case TokenKind::Parameter: {
            auto e = make(t.is(TokenKind::Number)   ? Expr::Kind::Number
                          : t.is(TokenKind::String) ? Expr::Kind::String
                                                    : Expr::Kind::Parameter);
            // Parameters are stored in their upper form, literals as written. The text is copied
            // before next() moves past the token.
            e->text = t.is(TokenKind::Parameter) ? t.upper : t.text;
            next();
            return e;
        }
        case TokenKind::Identifier:
        case TokenKind::QuotedIdentifier:
            return nameOrCall();
        default:
            break;
    }
    if (t.isSymbol("(")) return parenthesized();
    fail("expression");
}

ExprPtr SqlParser::parenthesized() {
    next();
    if (atQueryStart()) {
        auto e = make(Expr::Kind::Subquery);
        e->query = query();
        expectSymbol(")");
        return e;
    }
    std::vector<ExprPtr> items = expressionList();
    expectSymbol(")");
    // One item is returned without a wrapper, so grouping survives only in the shape of the tree:
    // (a + b) gives the Binary node itself, (a, b) a List node.
    if (items.size() == 1) return std::move(items.front());
    auto e = make(Expr::Kind::List);
    e->args = std::move(items);
    return e;
}

std::vector<ExprPtr> SqlParser::expressionList() {
    std::vector<ExprPtr> items;
    // At least one expression is required, so empty parentheses end in the fail() of primary().
    // Callers that permit an empty list must test for ")" first.
    do items.push_back(expression());
    while (acceptSymbol(","));
    return items;
}

ExprPtr SqlParser::nameOrCall() {
    const Token& t = peek();
    // The keywords below count only as unquoted identifiers; a quoted "LEVEL" or "CASE" goes on to
    // name() as an ordinary name.
    if (t.is(TokenKind::Identifier)) {
        if (t.upper == "NULL") {
            next();
            return make(Expr::Kind::Null);
        }
        if (t.upper == "CASE") {
            next();
            return caseExpr();
        }
        if (t.upper == "PRIOR" || t.upper == "LEVEL") unsupported("CONNECT BY");
        if (t.upper == "INTERVAL" || t.upper == "TIMESTAMP") unsupported(t.upper + " literal");
        // DATE is a literal only directly before a string; otherwise it falls through and is read
        // as a name or call.
        if (t.upper == "DATE" && peek(1).is(TokenKind::String)) {
            next();
            auto e = make(Expr::Kind::DateLiteral);
            e->text = next().text;
            return e;
        }
        if (t.upper == "EXISTS" && peek(1).isSymbol("(")) {
            next();
            next();
            auto e = make(Expr::Kind::Exists);
            e->query = query();
            expectSymbol(")");
            return e;
        }
    }
    ast::Name parts = name();
    if (peek().isSymbol(".") && peek(1).isSymbol("*")) {
        next();
        next();
        auto e = make(Expr::Kind::Star);
        e->name = std::move(parts);
        return e;
    }
    if (peek().isSymbol("(")) return call(std::move(parts));
    auto e = make(Expr::Kind::Name);
    e->name = std::move(parts);
    if (peek().is(TokenKind::OuterJoin)) {
        next();
        e->outerJoin = true;
    }
    return e;
}

ExprPtr SqlParser::caseExpr() {
    auto e = make(Expr::Kind::Case);
    // An expression before the first WHEN makes this the simple form. args alternates condition
    // and result: CASE x WHEN 1 THEN 'a' WHEN 2 THEN 'b' END gives operand x and args 1, 'a', 2,
    // 'b'.
    if (!peek().isWord("WHEN")) e->operand = expression();
    while (acceptWord("WHEN")) {
        e->args.push_back(expression());
        expectWord("THEN");
        e->args.push_back(expression());
    }
    if (e->args.empty()) fail("WHEN");
    if (acceptWord("ELSE")) e->elseExpr = expression();
    expectWord("END");
    return e;
}

ExprPtr SqlParser::call(ast::Name name) {
    if (name.size() == 1 && name[0].is(TokenKind::Identifier)) {
        // keywordCall() must return null without consuming anything when the name is not its own,
        // because the code below still expects to stand on "(". Qualified or quoted names skip it.
        if (ExprPtr special = keywordCall(name[0].upper)) return special;
    }
    next();  // (
    auto e = make(Expr::Kind::Call);
    e->name = std::move(name);
    if (peek().isSymbol("*")) {
        next();
        e->starArg = true;
    } else if (!peek().isSymbol(")")) {
        e->distinct = acceptWord("DISTINCT") || acceptWord("UNIQUE");
        // ALL is the default, so it is accepted and not recorded.
        acceptWord("ALL");
        e->args = expressionList();
    }
    expectSymbol(")");
    if (peek().isWord("WITHIN")) unsupported("WITHIN GROUP");
    if (peek().isWord("KEEP")) unsupported("KEEP");
    if (acceptWord("OVER")) e->over = window();
    return e;
}

// TRIM, EXTRACT and CAST take keywords inside their parentheses.
ExprPtr SqlParser::keywordCall(const std::string& function) {
    static const std::set<std::string> trimModes = {"LEADING", "TRAILING", "BOTH"};
    if (function == "TRIM") {
        auto e = make(Expr::Kind::Trim);
        next();
        if (peek().is(TokenKind::Identifier) && trimModes.count(peek().upper)) e->op = next().upper;
        // FROM may follow the mode directly, as in TRIM(LEADING FROM s); first is then null and no
        // trim character is stored.
        ExprPtr first = peek().isWord("FROM") ? nullptr : expression();
        if (acceptWord("FROM")) {
            // The source text comes first in args whatever the written order: TRIM(BOTH 'x' FROM
            // s) gives op BOTH and args s, 'x'.
            e->args.push_back(expression());
            if (first) e->args.push_back(std::move(first));
        } else {
            if (!first || !e->op.empty()) fail("FROM");
            e->args.push_back(std::move(first));
        }
        expectSymbol(")");
        return e;
    }
    if (function == "EXTRACT") {
        auto e = make(Expr::Kind::Extract);
        next();
        if (!peek().is(TokenKind::Identifier)) fail("date field");
        e->op = next().upper;
        expectWord("FROM");
        e->args.push_back(expression());
        expectSymbol(")");
        return e;
    }
    if (function == "CAST") {
        auto e = make(Expr::Kind::Cast);
        next();
        e->args.push_back(expression());
        expectWord("AS");
        // The target type is kept as text, not parsed. tokensToClose() also consumes the closing
        // parenthesis, so no expectSymbol follows.
        for (const Token& t : tokensToClose())
            e->text += (e->text.empty() ? "" : " ") + tokenText(t);
        return e;
    }
    return nullptr;
}

std::unique_ptr<ast::Window> SqlParser::window() {
    auto w = std::make_unique<ast::Window>();
    expectSymbol("(");
    if (acceptWord("PARTITION")) {
        expectWord("BY");
        w->partitionBy = expressionList();
    }
    if (acceptWord("ORDER")) {
        expectWord("BY");
        w->orderBy = orderItems();
    }
    // Whatever follows the ordering is kept as raw tokens; the frame is empty when ")" comes at
    // once.
    w->frame = tokensToClose();
    return w;
}

std::vector<Token> SqlParser::tokensToClose() {
    std::vector<Token> out;
    int depth = 0;
    // The caller has already consumed the opening parenthesis. depth counts nested pairs, so the
    // loop stops at the ")" that matches the caller's; that one is consumed but not returned.
    while (depth > 0 || !peek().isSymbol(")")) {
        // Without this test an unclosed parenthesis would never satisfy the loop condition.
        if (peek().is(TokenKind::End)) fail("\")\"");
        if (peek().isSymbol("(")) ++depth;
        if (peek().isSymbol(")")) --depth;
        out.push_back(next());
    }
    next();
    return out;
}

std::vector<ast::OrderItem> SqlParser::orderItems() {
    std::vector<ast::OrderItem> items;
    do {
        ast::OrderItem item;
        item.expr = expression();
        if (acceptWord("DESC")) {
            item.descending = true;
        } else {
            acceptWord("ASC");
        }
        if (acceptWord("NULLS")) {
            if (!peek().isWord("FIRST") && !peek().isWord("LAST")) fail("FIRST or LAST");
            item.nulls = next().upper;
        }
        items.push_back(std::move(item));
    } while (acceptSymbol(","));
    return items;
}

}  // namespace veska::db::dialect
