/*
 * Builds ast::Query trees from the token stream by recursive descent. Control runs from query
 * through queryTerm to selectBlock, then to selectItems and fromElement, and returns to query
 * where a parenthesis opens a nested one. The methods share the parser's read position, so each
 * must be called with its clause next in the stream. Constructs that have no place in the tree are
 * refused by name when their keyword comes up.
 */
#include "dialect_errors.h"
#include "sql_parser.h"

// Queries: WITH, set operators, select blocks, FROM lists with ANSI joins, ORDER BY.
namespace veska::db::dialect {

// Looks ahead without consuming. Leading parentheses are skipped by recursion, so `((SELECT`
// counts as a query and `((a + b)` does not.
bool SqlParser::atQueryStart(std::size_t ahead) const {
    const Token& t = peek(ahead);
    if (t.isWord("SELECT") || t.isWord("WITH")) return true;
    return t.isSymbol("(") && atQueryStart(ahead + 1);
}

ast::QueryPtr SqlParser::query() {
    auto q = std::make_unique<ast::Query>();
    if (acceptWord("WITH")) {
        if (peek().isWord("FUNCTION")) unsupported("WITH FUNCTION");
        do {
            ast::CommonTable table;
            table.name = alias();
            if (peek().isSymbol("(")) table.columns = columnList();
            expectWord("AS");
            expectSymbol("(");
            table.query = query();
            expectSymbol(")");
            q->with.push_back(std::move(table));
        } while (acceptSymbol(","));
    }
    // Terms stay a flat list in written order, each with the operator to its left: `a UNION b
    // MINUS c` gives "", "UNION", "MINUS". No precedence is applied here; grouping comes only from
    // parentheses, through Term::nested.
    q->terms.push_back(queryTerm());
    for (;;) {
        std::string op;
        if (acceptWord("UNION")) {
            op = acceptWord("ALL") ? "UNION ALL" : "UNION";
        } else if (acceptWord("INTERSECT")) {
            op = "INTERSECT";
        } else if (acceptWord("MINUS") || acceptWord("EXCEPT")) {
            op = "MINUS";
        } else {
            break;
        }
        q->terms.push_back(queryTerm());
        q->terms.back().setOperator = op;
    }
    // Reached only after the last term, so the ordering belongs to the whole set operation; a
    // single term can be ordered only inside its own parentheses.
    if (acceptWord("ORDER")) {
        if (acceptWord("SIBLINGS")) unsupported("ORDER SIBLINGS BY");
        expectWord("BY");
        q->orderBy = orderItems();
    }
    if (peek().isWord("OFFSET") || peek().isWord("FETCH")) unsupported(peek().upper);
    skipForUpdate();
    return q;
}

// Rows read under the connection's lock cannot change before the statement ends, so the
// lock FOR UPDATE asks for is already held.
void SqlParser::skipForUpdate() {
    if (!peek().isWord("FOR")) return;
    next();
    expectWord("UPDATE");
    // The column names after OF are parsed to move past them and then dropped.
    if (acceptWord("OF")) {
        do name();
        while (acceptSymbol(","));
    }
    if (acceptWord("WAIT")) {
        // Takes the number of seconds after WAIT.
        next();
    } else if (!acceptWord("NOWAIT") && acceptWord("SKIP")) {
        expectWord("LOCKED");
    }
}

// Sets exactly one of nested and block. A parenthesized term goes through query again, so it may
// carry its own WITH and ORDER BY.
ast::Query::Term SqlParser::queryTerm() {
    ast::Query::Term term;
    if (acceptSymbol("(")) {
        term.nested = query();
        expectSymbol(")");
    } else {
        term.block = selectBlock();
    }
    return term;
}

std::unique_ptr<ast::SelectBlock> SqlParser::selectBlock() {
    auto block = std::make_unique<ast::SelectBlock>();
    expectWord("SELECT");
    block->distinct = acceptWord("DISTINCT") || acceptWord("UNIQUE");
    // ALL is the default, so it is consumed and leaves no trace in the tree.
    if (!block->distinct) acceptWord("ALL");
    selectItems(*block);
    if (peek().isWord("INTO")) unsupported("SELECT INTO outside a block");
    expectWord("FROM");
    do block->from.push_back(fromElement());
    while (acceptSymbol(","));
    if (acceptWord("WHERE")) block->where = expression();
    if (peek().isWord("START") || peek().isWord("CONNECT")) unsupported("CONNECT BY");
    if (acceptWord("GROUP")) {
        expectWord("BY");
        if (peek().isWord("ROLLUP") || peek().isWord("CUBE") || peek().isWord("GROUPING"))
            unsupported(peek().upper);
        block->groupBy = expressionList();
    }
    if (acceptWord("HAVING")) block->having = expression();
    if (peek().isWord("MODEL")) unsupported("MODEL");
    return block;
}

void SqlParser::selectItems(ast::SelectBlock& block) {
    do {
        ast::SelectItem item;
        if (peek().isSymbol("*")) {
            item.expr = std::make_unique<ast::Expr>();
            item.expr->kind = ast::Expr::Kind::Star;
            next();
        } else {
            item.expr = expression();
            // expression may itself return a Star, for a qualified one; a star stands for several
            // columns, so no alias is read after it.
            if (item.expr->kind != ast::Expr::Kind::Star) item.alias = optionalAlias();
        }
        block.items.push_back(std::move(item));
    } while (acceptSymbol(","));
}

ast::FromElement SqlParser::fromElement() {
    ast::FromElement element;
    element.table = tableRef();
    std::string type;
    // Joins are gathered left to right, and `type` is refilled by joinType on each round. Every
    // type but CROSS JOIN must bring USING or ON.
    while (joinType(type)) {
        ast::Join join;
        join.type = type;
        join.table = tableRef();
        if (type != "CROSS JOIN") {
            if (acceptWord("USING")) {
                join.usingColumns = columnList();
            } else {
                expectWord("ON");
                join.on = expression();
            }
        }
        element.joins.push_back(std::move(join));
    }
    return element;
}

// Reduces the spellings to those ast::Join lists: INNER JOIN becomes "JOIN", LEFT OUTER JOIN
// becomes "LEFT JOIN". When no join follows, it returns false with nothing consumed, which ends
// the loop in fromElement.
bool SqlParser::joinType(std::string& type) {
    if (peek().isWord("NATURAL")) unsupported("NATURAL JOIN");
    if (acceptWord("JOIN")) {
        type = "JOIN";
        return true;
    }
    if (acceptWord("INNER")) {
        type = "JOIN";
    } else if (acceptWord("CROSS")) {
        type = "CROSS JOIN";
    } else if (peek().isWord("LEFT") || peek().isWord("RIGHT") || peek().isWord("FULL")) {
        type = next().upper + " JOIN";
        acceptWord("OUTER");
    } else {
        return false;
    }
    expectWord("JOIN");
    return true;
}

ast::TableRef SqlParser::tableRef() {
    ast::TableRef table;
    if (acceptSymbol("(")) {
        // Only a query may stand in these parentheses; a parenthesized join such as `(a JOIN b ON
        // ...)` fails here.
        if (!atQueryStart()) fail("subquery");
        table.query = query();
        expectSymbol(")");
    } else {
        if (peek().isWord("TABLE") || peek().isWord("LATERAL")) unsupported(peek().upper);
        table.name = name();
        if (peek().isSymbol("@")) unsupported("database link");
        if (peek().isSymbol("(")) unsupported("table function");
    }
    // Tested before the alias is read, so that the word cannot be taken for one.
    if (peek().isWord("PARTITION")) unsupported("PARTITION");
    table.alias = optionalAlias();
    return table;
}

}  // namespace veska::db::dialect
