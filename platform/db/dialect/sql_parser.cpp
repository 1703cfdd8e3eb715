/*
 * Reads a token list from left to right into syntax tree nodes, with one token of position as the
 * only parsing state. The peek, accept and expect helpers move that position, and the statement
 * methods call them in the order of the grammar. INSERT, UPDATE and DELETE are entered after their
 * first word has been consumed. A caller ends with finish(), because a statement method simply
 * stops at the first token it has no use for.
 */
#include "sql_parser.h"

#include <set>

#include "dialect_errors.h"

namespace veska::db::dialect {

namespace ast {
std::string dottedKey(const Name& name) {
    std::string out;
    for (const auto& part : name) out += (out.empty() ? "" : ".") + key(part);
    return out;
}
}  // namespace ast

namespace {

// Words that end an expression or a table reference, so they are never taken as an alias.
bool isReserved(const Token& t) {
    // Quoted identifiers fail the kind test below, so "FROM" in quotes can still be an alias.
    static const std::set<std::string> words = {
        "FROM",      "WHERE",   "GROUP",   "ORDER",  "HAVING",  "UNION",  "MINUS", "INTERSECT",
        "EXCEPT",    "CONNECT", "START",   "INTO",   "FOR",     "ON",     "JOIN",  "INNER",
        "LEFT",      "RIGHT",   "FULL",    "CROSS",  "NATURAL", "USING",  "SET",   "VALUES",
        "RETURNING", "FETCH",   "OFFSET",  "AND",    "OR",      "NOT",    "IS",    "IN",
        "LIKE",      "BETWEEN", "WHEN",    "THEN",   "ELSE",    "END",    "AS",    "OUTER",
        "MODEL",     "PIVOT",   "UNPIVOT", "SAMPLE", "WITH",    "SELECT", "LIMIT", "NULL"};
    return t.is(TokenKind::Identifier) && words.count(t.upper) > 0;
}

}  // namespace

// Looking past the end yields the last token, which the tokenizer guarantees is End, so lookahead
// needs no bounds checks. The list must not be empty.
const Token& SqlParser::peek(std::size_t ahead) const {
    const std::size_t k = pos_ + ahead;
    return k < tokens_.size() ? tokens_[k] : tokens_.back();
}

const Token& SqlParser::next() {
    const Token& t = peek();
    // The position stays on the last token, so reading at the end returns End again and again.
    if (pos_ < tokens_.size() - 1) ++pos_;
    return t;
}

bool SqlParser::acceptWord(const char* word) {
    if (!peek().isWord(word)) return false;
    next();
    return true;
}

bool SqlParser::acceptSymbol(const char* symbol) {
    if (!peek().isSymbol(symbol)) return false;
    next();
    return true;
}

void SqlParser::expectWord(const char* word) {
    if (!acceptWord(word)) fail(word);
}

void SqlParser::expectSymbol(const char* symbol) {
    if (!acceptSymbol(symbol)) fail(std::string("\"") + symbol + "\"");
}

void SqlParser::fail(const std::string& expected) const {
    syntaxError(expected, peek().offset);
}

// Stricter than name(), which also admits the reserved words. Optional aliases depend on this: in
// UPDATE T SET, the word SET must not become the alias of T.
bool SqlParser::atName() const {
    return peek().is(TokenKind::QuotedIdentifier) ||
           (peek().is(TokenKind::Identifier) && !isReserved(peek()));
}

ast::Name SqlParser::name() {
    ast::Name parts;
    do {
        if (!peek().is(TokenKind::Identifier) && !peek().is(TokenKind::QuotedIdentifier))
            fail("name");
        // The loop takes a dot only if no "*" follows it. A.B.C gives three parts, while T.* gives
        // T and leaves ".*" to the caller.
        parts.push_back(next());
    } while (peek().isSymbol(".") && !peek(1).isSymbol("*") && acceptSymbol("."));
    return parts;
}

Token SqlParser::alias() {
    if (!atName()) fail("alias");
    return next();
}

std::optional<Token> SqlParser::optionalAlias() {
    // After AS an alias is required, so a reserved word there is a syntax error; without AS it
    // just means there is no alias.
    if (acceptWord("AS")) return alias();
    if (atName()) return next();
    return std::nullopt;
}

void SqlParser::finish() {
    acceptSymbol(";");
    // Without this check, text after a complete statement would be dropped silently. One ";" is
    // allowed, a second one fails.
    if (!peek().is(TokenKind::End)) fail("end of statement");
}

ast::Insert SqlParser::insert() {
    if (peek().isWord("ALL") || peek().isWord("FIRST")) unsupported("INSERT ALL");
    expectWord("INTO");
    ast::Insert statement;
    statement.table.name = name();
    statement.table.alias = optionalAlias();
    // A parenthesis here may open the column list or a query in parentheses, so the token after it
    // decides before anything is consumed.
    if (peek().isSymbol("(") && !atQueryStart(1)) statement.columns = columnList();
    if (acceptWord("VALUES")) {
        expectSymbol("(");
        statement.values = expressionList();
        expectSymbol(")");
    } else {
        statement.query = query();
    }
    if (peek().isWord("RETURNING")) unsupported("RETURNING");
    return statement;
}

ast::Update SqlParser::update() {
    ast::Update statement;
    statement.table.name = name();
    statement.table.alias = optionalAlias();
    expectWord("SET");
    do {
        ast::Assignment assignment;
        // (A, B) = value fills one assignment with two columns and a single value; A = value fills
        // it with one column.
        if (acceptSymbol("(")) {
            do assignment.columns.push_back(name());
            while (acceptSymbol(","));
            expectSymbol(")");
        } else {
            assignment.columns.push_back(name());
        }
        // The "=" is consumed before expression() starts, so it is not read as a comparison.
        expectSymbol("=");
        assignment.value = expression();
        statement.set.push_back(std::move(assignment));
    } while (acceptSymbol(","));
    if (acceptWord("WHERE")) statement.where = expression();
    if (peek().isWord("RETURNING")) unsupported("RETURNING");
    return statement;
}

ast::Delete SqlParser::remove() {
    ast::Delete statement;
    acceptWord("FROM");
    statement.table.name = name();
    statement.table.alias = optionalAlias();
    if (acceptWord("WHERE")) statement.where = expression();
    if (peek().isWord("RETURNING")) unsupported("RETURNING");
    return statement;
}

std::vector<Token> SqlParser::columnList() {
    std::vector<Token> columns;
    expectSymbol("(");
    do {
        ast::Name column = name();
        // Only the last part is kept: T.A is stored as A.
        columns.push_back(column.back());
    } while (acceptSymbol(","));
    expectSymbol(")");
    return columns;
}

}  // namespace veska::db::dialect
