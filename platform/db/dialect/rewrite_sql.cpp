/*
 * Rewrites one SQL statement in two passes: SqlParser builds a tree from the tokens, then the
 * emitter for the context's target turns the tree into text. The first word picks the statement
 * kind; schema statements and SET ROLE skip the tree and are written while they are parsed. The
 * emitter is handed the result's slot vector, so text and slots come from the same walk.
 */
#include <memory>

#include "column_hints.h"
#include "ddl_rewrite.h"
#include "dialect_errors.h"
#include "postgres_emitter.h"
#include "rewrite.h"
#include "sql_parser.h"
#include "sqlite_emitter.h"

namespace veska::db::dialect {

namespace {

// Goes through tokenText, which doubles inner quotes: o'x becomes 'o''x'.
std::string quoted(const std::string& value) {
    return tokenText(Token{TokenKind::String, value, value, 0});
}

// On SQLite the role is enabled by the connection's routine; on PostgreSQL the connection
// calls the server's routine with the request.
std::string setRole(SqlParser& parser, const Emitter& emitter, RewrittenStatement& out) {
    const RoleRequest request = parseSetRole(parser);
    if (emitter.target() == Target::Postgres) {
        out.setRole = request;
        // This text carries the role alone; the password travels only in out.setRole.
        return "SET ROLE " +
               emitter.identifier(Token{TokenKind::QuotedIdentifier, request.role, "", 0});
    }
    // Without a password the third argument is left out, so the routine can tell it from a given
    // one.
    return "SELECT veska_call('SYS.SET_ROLE', " + quoted(request.role) +
           (request.password ? ", " + quoted(*request.password) : "") + ")";
}

// Consumes the first word, so the functions it calls start at the word after it. An empty
// statement shows up as the End token and fails as a missing statement.
std::string rewriteOther(SqlParser& parser, Emitter& emitter, RewrittenStatement& out) {
    const Token& first = parser.next();
    if (first.isWord("CREATE")) return rewriteCreate(parser, emitter);
    if (first.isWord("DROP")) return rewriteDrop(parser, emitter);
    if (first.isWord("SET")) return setRole(parser, emitter, out);
    if (first.isWord("BEGIN") || first.isWord("DECLARE")) unsupported("PL/SQL block as SQL");
    if (first.is(TokenKind::End)) parser.fail("statement");
    unsupported(first.upper.empty() ? first.text : first.upper);
}

std::unique_ptr<Emitter> emitterFor(const RewriteContext& context, std::vector<BindSlot>& slots) {
    if (context.target == Target::Postgres)
        return std::make_unique<PostgresEmitter>(context, slots);
    return std::make_unique<SqliteEmitter>(context, slots);
}

}  // namespace

RewrittenStatement rewriteSql(const TokenList& tokens, const RewriteContext& context) {
    RewrittenStatement out;
    SqlParser parser(tokens);
    // The emitter gets out.slots by reference, so `out` has to be declared first and outlive it.
    const std::unique_ptr<Emitter> emitter = emitterFor(context, out.slots);
    const Token& first = parser.peek();
    // The first token is only peeked at, since query needs to see WITH, SELECT or the parenthesis
    // itself; the branches below consume their keyword.
    if (first.isWord("SELECT") || first.isWord("WITH") || first.isSymbol("(")) {
        out.kind = StatementKind::Select;
        const ast::QueryPtr query = parser.query();
        parser.finish();
        out.sql = emitter->query(*query);
        out.columnHints = columnHints(*query);
        // Asked after emitter->query, once the whole statement has been walked.
        out.drawsSequence = emitter->drawsSequence();
    } else if (parser.acceptWord("INSERT")) {
        out.kind = StatementKind::Insert;
        const ast::Insert statement = parser.insert();
        parser.finish();
        out.sql = emitter->insert(statement);
    } else if (parser.acceptWord("UPDATE")) {
        out.kind = StatementKind::Update;
        const ast::Update statement = parser.update();
        parser.finish();
        out.sql = emitter->update(statement);
    } else if (parser.acceptWord("DELETE")) {
        out.kind = StatementKind::Delete;
        const ast::Delete statement = parser.remove();
        parser.finish();
        out.sql = emitter->remove(statement);
    } else {
        out.kind = StatementKind::Other;
        out.sql = rewriteOther(parser, *emitter, out);
        // Neither engine takes host parameters in schema statements.
        if (!out.slots.empty()) unsupported("bind values, SYSDATE or USER in a schema statement");
    }
    return out;
}

}  // namespace veska::db::dialect
