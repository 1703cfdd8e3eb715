/*
 * Translates one tokenized Oracle statement into SQLite text, together with its kind, bind slots
 * and column hints. The first word selects the path. Queries and data changes are parsed to the
 * end before any text is written, while other statements go to handlers that work with the parser
 * and emitter together.
 */
#include "column_hints.h"
#include "ddl_rewrite.h"
#include "dialect_errors.h"
#include "rewrite.h"
#include "sql_parser.h"
#include "sqlite_emitter.h"

namespace veska::db::dialect {

namespace {

std::string rewriteOther(SqlParser& parser, SqliteEmitter& emitter) {
    // The word is consumed here, so the handlers start at the token after it.
    const Token& first = parser.next();
    if (first.isWord("CREATE")) return rewriteCreate(parser, emitter);
    if (first.isWord("DROP")) return rewriteDrop(parser, emitter);
    if (first.isWord("SET")) return rewriteSetRole(parser);
    if (first.isWord("BEGIN") || first.isWord("DECLARE")) unsupported("PL/SQL block as SQL");
    // next() does not move beyond End, so the error for an empty text points at its end.
    if (first.is(TokenKind::End)) parser.fail("statement");
    unsupported(first.upper.empty() ? first.text : first.upper);
}

}  // namespace

RewrittenStatement rewriteSql(const TokenList& tokens, const RewriteContext& context) {
    RewrittenStatement out;
    SqlParser parser(tokens);
    // The emitter adds to out.slots while it writes, so the list is complete only after the text
    // has been produced.
    SqliteEmitter emitter(context, out.slots);
    const Token& first = parser.peek();
    // The first token is only inspected here, as query() reads it itself; the other branches
    // consume their word because their parser methods start after it.
    if (first.isWord("SELECT") || first.isWord("WITH") || first.isSymbol("(")) {
        out.kind = StatementKind::Select;
        const ast::QueryPtr query = parser.query();
        parser.finish();
        out.sql = emitter.query(*query);
        out.columnHints = columnHints(*query);
    } else if (parser.acceptWord("INSERT")) {
        out.kind = StatementKind::Insert;
        const ast::Insert statement = parser.insert();
        parser.finish();
        out.sql = emitter.insert(statement);
    } else if (parser.acceptWord("UPDATE")) {
        out.kind = StatementKind::Update;
        const ast::Update statement = parser.update();
        parser.finish();
        out.sql = emitter.update(statement);
    } else if (parser.acceptWord("DELETE")) {
        out.kind = StatementKind::Delete;
        const ast::Delete statement = parser.remove();
        parser.finish();
        out.sql = emitter.remove(statement);
    } else {
        out.kind = StatementKind::Other;
        out.sql = rewriteOther(parser, emitter);
        // SQLite takes no host parameters in schema statements.
        if (!out.slots.empty()) unsupported("bind values, SYSDATE or USER in a schema statement");
    }
    return out;
}

}  // namespace veska::db::dialect
