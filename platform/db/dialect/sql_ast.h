#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sql_token.h"

// The syntax tree of one Oracle statement, as written: no target engine appears here, so
// every emitter (SQLite now, others later) starts from the same analysis.
namespace veska::db::dialect::ast {

struct Expr;
struct Query;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;
using Name = std::vector<Token>;  // dotted name; each part Identifier or QuotedIdentifier

// The part as Oracle compares it: unquoted parts in upper case, quoted parts as written.
inline const std::string& key(const Token& part) {
    return part.kind == TokenKind::QuotedIdentifier ? part.text : part.upper;
}
std::string dottedKey(const Name& name);  // "S.T.C"

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    std::string nulls;  // "", "FIRST" or "LAST"
};

struct Window {
    std::vector<ExprPtr> partitionBy;
    std::vector<OrderItem> orderBy;
    std::vector<Token> frame;  // ROWS/RANGE ... kept as written
};

struct Expr {
    enum class Kind {
        Number,  // text
        String,  // text (value)
        Null,
        DateLiteral,  // text: 'yyyy-mm-dd'
        Parameter,    // text: upper-case name
        Name,         // name; outerJoin when marked (+)
        Star,         // name: qualifier parts (empty for a bare *)
        Call,         // name, args, distinct, starArg, over
        Unary,        // op: "-", "+", "NOT"; args[0]
        Binary,    // op: arithmetic, "||", comparison, "AND", "OR", "LIKE"; args[0..1], [2] escape
        IsNull,    // args[0]; negated
        Between,   // args[0..2]; negated
        In,        // args[0] tested, args[1..] list, or query; negated
        Exists,    // query
        Subquery,  // query
        Case,      // operand (simple CASE), args: when, then, ...; elseExpr
        List,      // args: a parenthesized row (a, b)
        Trim,      // op: LEADING/TRAILING/BOTH or ""; args[0] source, args[1] characters
        Extract,   // op: field; args[0]
        Cast,      // args[0]; text: target type as written
    };
    Kind kind;
    std::string text;
    std::string op;
    Name name;
    std::vector<ExprPtr> args;
    ExprPtr operand;
    ExprPtr elseExpr;
    QueryPtr query;
    std::unique_ptr<Window> over;
    bool negated = false;
    bool distinct = false;
    bool starArg = false;
    bool outerJoin = false;
};

struct TableRef {
    Name name;       // empty for an inline view
    QueryPtr query;  // inline view
    std::optional<Token> alias;
};

struct Join {
    std::string type;  // "JOIN", "LEFT JOIN", "RIGHT JOIN", "FULL JOIN", "CROSS JOIN"
    TableRef table;
    ExprPtr on;
    std::vector<Token> usingColumns;
};

// One entry of a comma-separated FROM list: a table and the ANSI joins that follow it.
struct FromElement {
    TableRef table;
    std::vector<Join> joins;
};

struct SelectItem {
    ExprPtr expr;
    std::optional<Token> alias;
};

struct SelectBlock {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromElement> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct CommonTable {
    Token name;
    std::vector<Token> columns;
    QueryPtr query;
};

// A query: its terms joined by set operators, then ORDER BY for the whole.
struct Query {
    struct Term {
        std::string setOperator;  // "" for the first; UNION, UNION ALL, INTERSECT, MINUS
        std::unique_ptr<SelectBlock> block;
        QueryPtr nested;  // a parenthesized query in place of a block
    };
    std::vector<CommonTable> with;
    std::vector<Term> terms;
    std::vector<OrderItem> orderBy;
};

struct Assignment {
    std::vector<Name> columns;  // one, or several for (a, b) = (subquery)
    ExprPtr value;
};

struct Insert {
    TableRef table;
    std::vector<Token> columns;
    std::vector<ExprPtr> values;
    QueryPtr query;
};

struct Update {
    TableRef table;
    std::vector<Assignment> set;
    ExprPtr where;
};

struct Delete {
    TableRef table;
    ExprPtr where;
};

}  // namespace veska::db::dialect::ast
