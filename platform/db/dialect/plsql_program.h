#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "rewrite.h"

namespace veska::db::dialect::plsql {

// Where the value of one bind slot comes from when a statement of the block runs.
struct Ref {
    enum class Kind {
        Local,      // index into BlockProgram::locals
        Package,    // package variable of the connection; `name` dotted as written
        Parameter,  // :name of the caller
        Field,      // column `name` of the current row of cursor loop `index`
        RowCount,   // SQL%ROWCOUNT
        Found,      // SQL%FOUND
        NotFound,   // SQL%NOTFOUND
        IsOpen,     // SQL%ISOPEN
        SqlCode,    // SQLCODE
        SqlErrm,    // SQLERRM
        Engine,     // SYSDATE or USER: the connection binds these itself
    };
    Kind kind = Kind::Local;
    int index = 0;
    std::string name;
};

// A rewritten SQL statement (or a one-row SELECT that computes an expression) with the
// source of each of its slots.
struct Sql {
    RewrittenStatement statement;
    std::vector<Ref> refs;  // refs[i] feeds statement.slots[i]
};

enum class ValueType { Any, Number, Integer, Text, Char, Date, Boolean };

struct Local {
    std::string name;  // upper case, for messages
    ValueType type = ValueType::Any;
    int length = 0;                // VARCHAR2/CHAR length; 0 when not given
    std::optional<int> precision;  // NUMBER(p[,s])
    std::optional<int> scale;
    bool notNull = false;
    bool constant = false;
    std::optional<Sql> initial;  // declared value; null otherwise
};

struct Statement;
using StatementList = std::vector<Statement>;

// An exception a handler names or RAISE raises: an Oracle error code, or a user exception.
struct ExceptionName {
    int oraCode = 0;  // 1403 for NO_DATA_FOUND, ...; 0 for a user exception
    int userId = -1;  // index into BlockProgram::userExceptions
};

struct Handler {
    bool others = false;
    std::vector<ExceptionName> names;
    StatementList body;
};

struct Block {
    std::vector<int> locals;  // declared here, initialised on entry in this order
    StatementList body;
    std::vector<Handler> handlers;
};

struct Assign {
    Ref target;  // Local or Package
    Sql value;
};

struct Call {
    std::string routine;  // upper case, dotted as written
    std::vector<Sql> args;
};

struct Dml {
    Sql sql;
};

struct SelectInto {
    Sql query;
    std::vector<Ref> targets;
};

struct If {
    struct Branch {
        Sql condition;
        StatementList body;
    };
    std::vector<Branch> branches;
    StatementList otherwise;
};

struct Raise {
    std::optional<ExceptionName> name;  // none: re-raise the exception being handled
};

struct ApplicationError {
    Sql code;
    Sql message;
};

struct Return {};

struct Exit {
    std::optional<Sql> condition;  // EXIT WHEN condition
};

struct Loop {
    std::optional<Sql> condition;  // WHILE condition LOOP; none for a plain LOOP
    StatementList body;
};

struct ForRange {
    int counter;  // local index
    bool reverse = false;
    Sql low;
    Sql high;
    StatementList body;
};

struct ForQuery {
    int record;  // cursor loop index, for Ref::Kind::Field
    Sql query;
    StatementList body;
};

struct Statement {
    std::variant<Block, Assign, Call, Dml, SelectInto, If, Raise, ApplicationError, Return, Exit,
                 Loop, ForRange, ForQuery>
        node;
};

struct BlockProgram {
    Block main;
    std::vector<Local> locals;
    std::vector<std::string> userExceptions;  // declared names, upper case
    int cursorLoops = 0;
};

}  // namespace veska::db::dialect::plsql
