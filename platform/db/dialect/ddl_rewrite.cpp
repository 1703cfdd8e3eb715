#include "ddl_rewrite.h"

#include "dialect_errors.h"

namespace veska::db::dialect {

namespace {

std::string literal(const std::string& value) {
    return tokenText(Token{TokenKind::String, value, value, 0});
}

bool atStatementEnd(SqlParser& parser) {
    return parser.peek().is(TokenKind::End) ||
           (parser.peek().isSymbol(";") && parser.peek(1).is(TokenKind::End));
}

// The body of CREATE TABLE or INDEX: Oracle column types and constraints are accepted by
// SQLite as written; only names of schema tables, '' and length semantics change.
std::string body(SqlParser& parser, SqliteEmitter& emitter) {
    std::string out;
    while (!atStatementEnd(parser)) {
        const Token& t = parser.peek();
        std::string piece;
        if (t.is(TokenKind::Identifier) || t.is(TokenKind::QuotedIdentifier)) {
            const ast::Name name = parser.name();
            const std::string first = ast::key(name[0]);
            if (name.size() == 1 && (first == "SYSDATE" || first == "USER" ||
                                     first == "CURRENT_DATE" || first == "SYSTIMESTAMP"))
                unsupported(first + " in a table definition");
            piece = emitter.tableName(name);
        } else if (t.is(TokenKind::Parameter)) {
            unsupported("bind values in a table definition");
        } else if (t.is(TokenKind::String) && t.text.empty()) {
            parser.next();
            piece = "NULL";
        } else {
            piece = tokenText(parser.next());
            if (t.is(TokenKind::Number) &&
                (parser.peek().isWord("CHAR") || parser.peek().isWord("BYTE")))
                parser.next();
        }
        out += (out.empty() ? "" : " ") + piece;
    }
    parser.finish();
    return out;
}

std::int64_t signedNumber(SqlParser& parser) {
    const bool negative = parser.acceptSymbol("-");
    if (!parser.peek().is(TokenKind::Number)) parser.fail("number");
    const std::int64_t value = std::stoll(parser.next().text);
    return negative ? -value : value;
}

std::string createSequence(SqlParser& parser) {
    const std::string name = ast::dottedKey(parser.name());
    std::int64_t start = 1, increment = 1;
    while (!atStatementEnd(parser)) {
        if (parser.acceptWord("START")) {
            parser.expectWord("WITH");
            start = signedNumber(parser);
        } else if (parser.acceptWord("INCREMENT")) {
            parser.expectWord("BY");
            increment = signedNumber(parser);
        } else if (parser.acceptWord("MINVALUE") || parser.acceptWord("MAXVALUE") ||
                   parser.acceptWord("CACHE")) {
            signedNumber(parser);
        } else if (parser.peek().isWord("CYCLE")) {
            unsupported("CYCLE");
        } else if (!parser.acceptWord("NOCACHE") && !parser.acceptWord("ORDER") &&
                   !parser.acceptWord("NOORDER") && !parser.acceptWord("NOCYCLE") &&
                   !parser.acceptWord("NOMINVALUE") && !parser.acceptWord("NOMAXVALUE")) {
            parser.fail("sequence option");
        }
    }
    parser.finish();
    return "INSERT INTO veska_sequence(name, next_value, increment_by) VALUES (" + literal(name) +
           ", " + std::to_string(start) + ", " + std::to_string(increment) + ")";
}

std::string createView(SqlParser& parser, SqliteEmitter& emitter) {
    std::string out = "CREATE VIEW " + emitter.tableName(parser.name());
    if (parser.acceptSymbol("(")) {
        std::string columns;
        do columns += (columns.empty() ? "" : ", ") + tokenText(parser.name().back());
        while (parser.acceptSymbol(","));
        parser.expectSymbol(")");
        out += " (" + columns + ")";
    }
    parser.expectWord("AS");
    const ast::QueryPtr query = parser.query();
    parser.finish();
    return out + " AS " + emitter.query(*query);
}

}  // namespace

std::string rewriteCreate(SqlParser& parser, SqliteEmitter& emitter) {
    if (parser.peek().isWord("OR")) unsupported("CREATE OR REPLACE");
    if (parser.peek().isWord("GLOBAL")) unsupported("GLOBAL TEMPORARY TABLE");
    const bool unique = parser.acceptWord("UNIQUE");
    if (parser.acceptWord("INDEX")) {
        std::string out = unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
        out += emitter.tableName(parser.name());
        parser.expectWord("ON");
        out += " ON " + emitter.tableName(parser.name());
        return out + " " + body(parser, emitter);
    }
    if (unique) parser.fail("INDEX");
    if (parser.acceptWord("TABLE")) {
        const std::string out = "CREATE TABLE " + emitter.tableName(parser.name());
        if (!parser.acceptWord("AS")) return out + " " + body(parser, emitter);
        const ast::QueryPtr query = parser.query();
        parser.finish();
        return out + " AS " + emitter.query(*query);
    }
    if (parser.acceptWord("VIEW")) return createView(parser, emitter);
    if (parser.acceptWord("SEQUENCE")) return createSequence(parser);
    unsupported("CREATE " + parser.peek().upper);
}

std::string rewriteDrop(SqlParser& parser, SqliteEmitter& emitter) {
    if (parser.acceptWord("SEQUENCE")) {
        const std::string name = ast::dottedKey(parser.name());
        parser.finish();
        return "DELETE FROM veska_sequence WHERE name = " + literal(name);
    }
    std::string kind;
    for (const char* k : {"TABLE", "VIEW", "INDEX"})
        if (parser.acceptWord(k)) kind = k;
    if (kind.empty()) unsupported("DROP " + parser.peek().upper);
    const std::string out = "DROP " + kind + " " + emitter.tableName(parser.name());
    // Constraints and the recycle bin have no counterpart to keep.
    if (parser.acceptWord("CASCADE")) parser.expectWord("CONSTRAINTS");
    parser.acceptWord("PURGE");
    parser.finish();
    return out;
}

std::string rewriteSetRole(SqlParser& parser) {
    parser.expectWord("ROLE");
    const Token& role = parser.next();
    if (!role.is(TokenKind::Identifier) && !role.is(TokenKind::QuotedIdentifier))
        parser.fail("role");
    std::string out = "SELECT veska_call('SYS.SET_ROLE', " + literal(ast::key(role));
    if (parser.acceptWord("IDENTIFIED")) {
        parser.expectWord("BY");
        const Token& password = parser.next();
        if (!password.is(TokenKind::Identifier) && !password.is(TokenKind::QuotedIdentifier))
            parser.fail("password");
        out += ", " + literal(password.text);
    }
    parser.finish();
    return out + ")";
}

}  // namespace veska::db::dialect
