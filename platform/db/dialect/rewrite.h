#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sql_token.h"

namespace veska::db::dialect {

enum class StatementKind { Select, Insert, Update, Delete, Block, Other };

// One host parameter of the rewritten text: the text uses ?1, ?2, ... (SQLite) or $1, $2, ...
// (PostgreSQL) in slot order.
struct BindSlot {
    enum class Kind {
        Parameter,  // :name of the caller; `name` in upper case
        Variable,   // a PL/SQL local or package variable; `name` in upper case, dotted as written
        Sysdate,    // the engine clock at the start of the execution (SQLite only)
        User,       // the session's database user (SQLite only)
    };
    Kind kind;
    std::string name;
};

// How a result column should be typed when the engine cannot say (it reports no type
// for expressions): Date when the rewrite can tell that the item yields a date.
enum class ColumnHint { None, Date };

namespace plsql {
struct BlockProgram;
}

// SET ROLE r [IDENTIFIED BY p].
struct RoleRequest {
    std::string role;  // as Oracle compares it (upper case unless quoted)
    std::optional<std::string> password;
};

struct RewrittenStatement {
    StatementKind kind = StatementKind::Other;
    // The text for the target; empty for a block. On PostgreSQL a schema statement (kind
    // Other) may hold several statements ("CREATE SCHEMA IF NOT EXISTS s; CREATE TABLE s.t
    // ...") and has no slots: run it with the simple query protocol (PQexec).
    std::string sql;
    std::vector<BindSlot> slots;                       // ?1 is slots[0]
    std::vector<ColumnHint> columnHints;               // one per top-level select item, when known
    std::shared_ptr<const plsql::BlockProgram> block;  // set when kind == Block
    // A SELECT that draws a sequence writes while it reads: it runs as a unit of its own.
    bool drawsSequence = false;
    // PostgreSQL only: SET ROLE, whose password must never stand in a statement text. The
    // connection calls the server's SYS.SET_ROLE with the role and the password as values,
    // which checks the password against the role's own login; `sql` is not run.
    std::optional<RoleRequest> setRole;
};

// The engine a rewrite writes its text for.
enum class Target { Sqlite, Postgres };

// What the rewrite needs to know about the database it writes for. Names are passed
// in upper case; routine names dotted as written ("VESKA.PKG_ERRO.MENSAGEM_ERRO").
struct RewriteContext {
    Target target = Target::Sqlite;
    std::function<bool(const std::string&)> isSchema;
    std::function<bool(const std::string&)> isRoutine;
    // Inside PL/SQL only: names that are block variables (locals, package variables).
    std::function<bool(const std::string&)> isVariable;
};

// Rewrites one Oracle SQL statement (not a PL/SQL block) for the context's target. Raises
// DatabaseError naming any construct it does not support. PostgreSQL text needs the
// search_path and compatibility schema of postgres_compatibility.h.
RewrittenStatement rewriteSql(const TokenList& tokens, const RewriteContext& context);

// Entry point: a block (BEGIN/DECLARE) is parsed into a program, anything else goes
// through rewriteSql.
RewrittenStatement rewriteStatement(const std::string& text, const RewriteContext& context);

}  // namespace veska::db::dialect
