/*
 * Rewrites CREATE and DROP statements for the emitter's target and reads SET ROLE requests. Each
 * function takes its tokens from a shared SqlParser, so the order of the calls follows the order
 * of the words in the statement. The Emitter supplies the target's names and the parts that differ
 * between targets. Table and index definitions are copied piece by piece in body, while a view or
 * a table made from a query is parsed into a tree and written out anew. Each statement that is
 * accepted ends with parser.finish().
 */
#include "ddl_rewrite.h"

#include "dialect_errors.h"

namespace veska::db::dialect {

namespace {

// A semicolon counts as the end only when it is the last token, which is why the token after it is
// looked at too.
bool atStatementEnd(SqlParser& parser) {
    return parser.peek().is(TokenKind::End) ||
           (parser.peek().isSymbol(";") && parser.peek(1).is(TokenKind::End));
}

// The body of CREATE TABLE or INDEX: names, types and defaults as the target has them,
// '' as NULL, and no length semantics.
std::string body(SqlParser& parser, Emitter& emitter) {
    std::string out;
    while (!atStatementEnd(parser)) {
        const Token& t = parser.peek();
        std::string piece;
        // Read through parser.name() rather than next(), so that a name made of several parts
        // reaches the emitter in one piece.
        if (t.is(TokenKind::Identifier) || t.is(TokenKind::QuotedIdentifier)) {
            piece = emitter.definitionName(parser.name());
        } else if (t.is(TokenKind::Parameter)) {
            unsupported("bind values in a table definition");
        } else if (t.is(TokenKind::String) && t.text.empty()) {
            parser.next();
            piece = "NULL";
        } else {
            piece = tokenText(parser.next());
            // Drops the length semantics: of "20 CHAR" only the 20 is kept. The word is skipped
            // only straight after a number, so CHAR as the type of a column is not lost.
            if (t.is(TokenKind::Number) &&
                (parser.peek().isWord("CHAR") || parser.peek().isWord("BYTE")))
                parser.next();
        }
        // Pieces are joined by single spaces, so the spacing of the source text is not kept.
        out += (out.empty() ? "" : " ") + piece;
    }
    parser.finish();
    return out;
}

// The minus sign is a token of its own, so it is taken first and applied at the end: "INCREMENT BY
// -1" gives -1.
std::int64_t signedNumber(SqlParser& parser) {
    const bool negative = parser.acceptSymbol("-");
    if (!parser.peek().is(TokenKind::Number)) parser.fail("number");
    const std::int64_t value = std::stoll(parser.next().text);
    return negative ? -value : value;
}

// Options may come in any order, and a repeated START or INCREMENT overwrites the earlier one.
// Both are 1 when not given.
std::string createSequence(SqlParser& parser, const Emitter& emitter) {
    const ast::Name name = parser.name();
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
            // The number has to be consumed so that the loop can go on to the next option, but its
            // value is dropped: only start and increment reach the emitter.
            signedNumber(parser);
        } else if (parser.peek().isWord("CYCLE")) {
            // Refused and not skipped like the options below, because a sequence that starts over
            // cannot be described by a start and an increment alone.
            unsupported("CYCLE");
        } else if (!parser.acceptWord("NOCACHE") && !parser.acceptWord("ORDER") &&
                   !parser.acceptWord("NOORDER") && !parser.acceptWord("NOCYCLE") &&
                   !parser.acceptWord("NOMINVALUE") && !parser.acceptWord("NOMAXVALUE")) {
            parser.fail("sequence option");
        }
    }
    parser.finish();
    return emitter.createSequence(name, start, increment);
}

// The column list is optional. The name is needed twice: in the text itself and again for
// emitter.creating, which receives it along with the finished statement.
std::string createView(SqlParser& parser, Emitter& emitter) {
    const ast::Name name = parser.name();
    std::string out = "CREATE VIEW " + emitter.objectName(name);
    if (parser.acceptSymbol("(")) {
        std::string columns;
        // Only the last part of the name is used, as a column in this list stands without a
        // qualifier.
        do columns += (columns.empty() ? "" : ", ") + emitter.identifier(parser.name().back());
        while (parser.acceptSymbol(","));
        parser.expectSymbol(")");
        out += " (" + columns + ")";
    }
    parser.expectWord("AS");
    const ast::QueryPtr query = parser.query();
    parser.finish();
    return emitter.creating(name, out + " AS " + emitter.query(*query));
}

}  // namespace

std::string rewriteCreate(SqlParser& parser, Emitter& emitter) {
    if (parser.peek().isWord("OR")) unsupported("CREATE OR REPLACE");
    if (parser.peek().isWord("GLOBAL")) unsupported("GLOBAL TEMPORARY TABLE");
    // UNIQUE is taken before the kind of object is known, so the check after the INDEX branch has
    // to reject it for the other kinds.
    const bool unique = parser.acceptWord("UNIQUE");
    if (parser.acceptWord("INDEX")) {
        std::string out = unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
        out += emitter.indexName(parser.name());
        parser.expectWord("ON");
        out += " ON " + emitter.tableName(parser.name());
        // What follows the table name, such as the column list, goes through body, which also
        // finishes the parser.
        return out + " " + body(parser, emitter);
    }
    if (unique) parser.fail("INDEX");
    if (parser.acceptWord("TABLE")) {
        const ast::Name name = parser.name();
        const std::string out = "CREATE TABLE " + emitter.objectName(name);
        // acceptWord consumes the AS, so the query branch writes it again. Without AS the rest is
        // a column definition for body.
        if (!parser.acceptWord("AS"))
            return emitter.creating(name, out + " " + body(parser, emitter));
        const ast::QueryPtr query = parser.query();
        parser.finish();
        return emitter.creating(name, out + " AS " + emitter.query(*query));
    }
    if (parser.acceptWord("VIEW")) return createView(parser, emitter);
    if (parser.acceptWord("SEQUENCE")) return createSequence(parser, emitter);
    unsupported("CREATE " + parser.peek().upper);
}

std::string rewriteDrop(SqlParser& parser, Emitter& emitter) {
    if (parser.acceptWord("SEQUENCE")) {
        const ast::Name name = parser.name();
        parser.finish();
        return emitter.dropSequence(name);
    }
    std::string kind;
    for (const char* k : {"TABLE", "VIEW", "INDEX"})
        if (parser.acceptWord(k)) kind = k;
    if (kind.empty()) unsupported("DROP " + parser.peek().upper);
    const ast::Name name = parser.name();
    std::string out = "DROP " + kind + " " +
                      (kind == "INDEX" ? emitter.tableName(name) : emitter.objectName(name));
    if (parser.acceptWord("CASCADE")) {
        parser.expectWord("CONSTRAINTS");
        // The emitter decides what stands for CASCADE CONSTRAINTS; the words themselves are not
        // copied.
        out += emitter.cascadeConstraints();
    }
    // The recycle bin has no counterpart.
    parser.acceptWord("PURGE");
    parser.finish();
    return out;
}

RoleRequest parseSetRole(SqlParser& parser) {
    parser.expectWord("ROLE");
    const Token& role = parser.next();
    if (!role.is(TokenKind::Identifier) && !role.is(TokenKind::QuotedIdentifier))
        parser.fail("role");
    // An absent password stays nullopt, which tells "SET ROLE r" from a request with IDENTIFIED
    // BY. The role goes through ast::key, while the password is taken from the token's text as it
    // stands. Both must be identifiers, quoted or not, so a string literal fails.
    RoleRequest request{ast::key(role), std::nullopt};
    if (parser.acceptWord("IDENTIFIED")) {
        parser.expectWord("BY");
        const Token& password = parser.next();
        if (!password.is(TokenKind::Identifier) && !password.is(TokenKind::QuotedIdentifier))
            parser.fail("password");
        request.password = password.text;
    }
    parser.finish();
    return request;
}

}  // namespace veska::db::dialect
