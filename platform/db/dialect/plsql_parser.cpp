/*
 * Recursive descent over the tokens of one block: each method reads one construct from the cursor
 * in_ and returns its node of the BlockProgram tree. SQL text and expressions are not parsed here;
 * their token spans are cut out and handed to scope_, which compiles them and ties variables to
 * their sources. Names must therefore be declared in scope_ before the text that uses them is
 * compiled, and block() opens and closes a scope around its declarations, body and handlers.
 * Locals and user exceptions gather in program_ for the whole program, while blocks and statements
 * refer to them by index.
 */
#include "plsql_parser.h"

#include <string>

#include "plsql_block.h"
#include "plsql_errors.h"

namespace veska::db::dialect::plsql {
namespace {

struct TypeName {
    const char* name;
    ValueType type;
    bool hasPrecision;  // NUMBER(p,s) limits the value; FLOAT(p) does not
};

// Matched against the upper-case type name by Parser::type, which refuses a name that is not
// listed here. Several spellings share one ValueType, so a new synonym needs just a row.
constexpr TypeName kTypes[] = {
    {"NUMBER", ValueType::Number, true},
    {"NUMERIC", ValueType::Number, true},
    {"DECIMAL", ValueType::Number, true},
    {"DEC", ValueType::Number, true},
    {"FLOAT", ValueType::Number, false},
    {"REAL", ValueType::Number, false},
    {"INTEGER", ValueType::Integer, false},
    {"INT", ValueType::Integer, false},
    {"SMALLINT", ValueType::Integer, false},
    {"PLS_INTEGER", ValueType::Integer, false},
    {"BINARY_INTEGER", ValueType::Integer, false},
    {"NATURAL", ValueType::Integer, false},
    {"POSITIVE", ValueType::Integer, false},
    {"SIMPLE_INTEGER", ValueType::Integer, false},
    {"VARCHAR2", ValueType::Text, false},
    {"VARCHAR", ValueType::Text, false},
    {"NVARCHAR2", ValueType::Text, false},
    {"STRING", ValueType::Text, false},
    {"CHAR", ValueType::Char, false},
    {"NCHAR", ValueType::Char, false},
    {"DATE", ValueType::Date, false},
    {"BOOLEAN", ValueType::Boolean, false},
};

// The token kind is tested before std::stoi, so a missing size is reported as a parse error at
// that token and not as a conversion failure.
int sizeValue(Cursor& in) {
    if (!in.peek().is(TokenKind::Number)) in.unexpected("a number");
    return std::stoi(in.take().text);
}

}  // namespace

std::shared_ptr<const BlockProgram> parseBlock(const TokenList& tokens,
                                               const RewriteContext& context) {
    return Parser(tokens, context).run();
}

// scope_ is given *program_, so program_ has to stay declared before scope_ in the class: members
// are built in declaration order, not in the order of this list.
Parser::Parser(const TokenList& tokens, const RewriteContext& context)
    : in_(tokens), program_(std::make_shared<BlockProgram>()), scope_(tokens, context, *program_) {}

// After the outer END, one ";" and then one "/" may follow, and both are optional. What comes
// after them must be the end of the input, so a second block in the same text is an error.
std::shared_ptr<const BlockProgram> Parser::run() {
    program_->main = block();
    in_.acceptSymbol(";");
    in_.acceptSymbol("/");
    if (!in_.peek().is(TokenKind::End)) in_.unexpected("end-of-file");
    return program_;
}

// The scope stays open until END so that the handlers still see the block's declarations. The ";"
// after END is left to the caller, because run() treats it as optional and nested() requires it.
Block Parser::block() {
    scope_.push();
    Block result;
    if (in_.acceptWord("DECLARE")) declarations(result);
    in_.expectWord("BEGIN");
    result.body = statements();
    if (in_.acceptWord("EXCEPTION")) result.handlers = handlers();
    in_.expectWord("END");
    if (in_.peek().is(TokenKind::Identifier)) in_.take();  // the block's label
    scope_.pop();
    return result;
}

// Stopping at the end of input as well leaves a missing BEGIN to be reported by block().
void Parser::declarations(Block& into) {
    while (!in_.atWord("BEGIN") && !in_.peek().is(TokenKind::End)) declaration(into);
}

// Reads one declaration in fixed clause order, as in "n CONSTANT NUMBER(5,2) NOT NULL := 1;". An
// exception takes a short way out, since it has no type or value and adds nothing to the block's
// locals.
void Parser::declaration(Block& into) {
    // These words stand where a name is expected, so they are tested first; otherwise they would
    // be read as the name of a variable.
    for (const char* refused : {"CURSOR", "TYPE", "SUBTYPE", "PROCEDURE", "FUNCTION", "PRAGMA"})
        if (in_.atWord(refused)) unsupported(refused);
    Local local;
    local.name = in_.expectIdentifier().upper;
    if (in_.acceptWord("EXCEPTION")) {
        in_.expectSymbol(";");
        scope_.declareException(local.name);
        return;
    }
    local.constant = in_.acceptWord("CONSTANT");
    type(local);
    if (in_.acceptWord("NOT")) {
        in_.expectWord("NULL");
        local.notNull = true;
    }
    // The value is compiled before the name exists, so it cannot refer to itself.
    if (in_.acceptSymbol(":=") || in_.acceptWord("DEFAULT"))
        local.initial = scope_.expression(in_.untilSymbol(";"));
    else if (local.constant)
        compileError("PLS-00322: declaration of a constant '" + local.name +
                     "' must contain an initialization assignment");
    else if (local.notNull)
        compileError(
            "PLS-00218: a variable declared NOT NULL must have an initialization assignment");
    in_.expectSymbol(";");
    // The Local itself goes into the program-wide list and the block keeps its index. The indexes
    // stay in declaration order, which lets an initial value use the variables declared before it.
    into.locals.push_back(scope_.declareLocal(std::move(local)));
}

// Fills in the type, length, precision and scale of a local. An anchored type leaves them at their
// defaults, so the type stays ValueType::Any.
void Parser::type(Local& local) {
    if (!in_.peek().is(TokenKind::Identifier)) in_.unexpected("a type");
    // Looking one token past the name tells "tab.col%TYPE" and "v%TYPE" from a plain type name
    // before anything is consumed.
    if (in_.atSymbol(".", 1) || in_.atSymbol("%", 1)) {  // anchored: tab.col%TYPE
        in_.dottedName();
        in_.expectSymbol("%");
        if (in_.atWord("ROWTYPE")) unsupported("%ROWTYPE");
        in_.expectWord("TYPE");
        return;
    }
    const std::string name = in_.take().upper;
    const TypeName* found = nullptr;
    for (const auto& t : kTypes)
        if (name == t.name) found = &t;
    if (!found) unsupported("type " + name);
    local.type = found->type;
    // CHAR without a size holds one character. This is set before the parentheses are read, so
    // CHAR(10) replaces the 1 with 10.
    if (local.type == ValueType::Char) local.length = 1;
    if (!in_.acceptSymbol("(")) return;
    const int first = sizeValue(in_);
    std::optional<int> second;
    if (in_.acceptSymbol(",")) second = sizeValue(in_);
    // Takes the unit in "VARCHAR2(20 BYTE)" or "VARCHAR2(20 CHAR)"; the number is stored the same
    // way for both.
    if (!in_.acceptWord("BYTE")) in_.acceptWord("CHAR");
    in_.expectSymbol(")");
    if (local.type == ValueType::Text || local.type == ValueType::Char) local.length = first;
    // NUMBER(7,2) gives precision 7 and scale 2, and NUMBER(5) gives 5 and 0. Plain NUMBER has
    // already returned above with both unset, which means no limit.
    if (found->hasPrecision) {
        local.precision = first;
        local.scale = second.value_or(0);
    }
}

// Reads WHEN clauses until something other than WHEN follows. The order of the handlers is kept.
std::vector<Handler> Parser::handlers() {
    std::vector<Handler> result;
    do {
        // Tested at the top of the next round, so OTHERS is refused only when another WHEN really
        // follows it. The first round has no previous handler to look at.
        if (!result.empty() && result.back().others)
            compileError(
                "PLS-00370: OTHERS handler must be last among the exception handlers of a block");
        in_.expectWord("WHEN");
        Handler handler;
        do {
            if (in_.acceptWord("OTHERS"))
                handler.others = true;
            else
                handler.names.push_back(exceptionName());
        } while (in_.acceptWord("OR"));
        // Checked once the whole OR list is read, so both "OTHERS OR x" and "x OR OTHERS" are
        // caught.
        if (handler.others && !handler.names.empty())
            compileError("PLS-00371: OTHERS cannot be joined with other exception names");
        in_.expectWord("THEN");
        // raise() reads this to decide whether a bare RAISE is allowed. It is a count and not a
        // flag because a handler may contain a block with handlers of its own: leaving the inner
        // one goes from 2 to 1, still inside the outer.
        ++handlerDepth_;
        handler.body = statements();
        --handlerDepth_;
        result.push_back(std::move(handler));
    } while (in_.atWord("WHEN"));
    return result;
}

// Exactly one half of the result is set: NO_DATA_FOUND gives {1403, -1}, a user exception gives
// {0, index}. Index 0 is a valid user exception, so -1 marks a missing one.
ExceptionName Parser::exceptionName() {
    const std::string name = in_.dottedName();
    if (const int code = predefinedException(name)) return ExceptionName{code, -1};
    const int user = scope_.userException(name);
    if (user < 0) undeclared(name);
    return ExceptionName{0, user};
}

// Needs at least one statement, as PL/SQL does. The word that ends the list is left unread for the
// caller, which checks that it fits its own construct.
StatementList Parser::statements() {
    StatementList list;
    if (atListEnd()) in_.unexpected("a statement");
    while (!atListEnd()) statement(list);
    return list;
}

// The same closing words serve all constructs. A misplaced one, such as ELSE in a loop body, ends
// the list and is then refused by the caller's expectWord.
bool Parser::atListEnd() const {
    if (in_.peek().is(TokenKind::End)) return true;
    for (const char* word : {"END", "ELSIF", "ELSE", "EXCEPTION", "WHEN"})
        if (in_.atWord(word)) return true;
    return false;
}

void Parser::statement(StatementList& into) {
    using Kind = Statement (Parser::*)();
    // The word is tested without being consumed, so each method in the table starts at its own
    // keyword. dml() and selectInto() depend on this, as the keyword is part of the SQL they cut
    // out.
    static const std::pair<const char*, Kind> kinds[] = {
        {"BEGIN", &Parser::nested},
        {"DECLARE", &Parser::nested},
        {"IF", &Parser::ifStatement},
        {"LOOP", &Parser::loop},
        {"WHILE", &Parser::whileLoop},
        {"FOR", &Parser::forLoop},
        {"EXIT", &Parser::exitStatement},
        {"RAISE", &Parser::raise},
        {"RETURN", &Parser::returnStatement},
        {"SELECT", &Parser::selectInto},
        {"WITH", &Parser::selectInto},
        {"INSERT", &Parser::dml},
        {"UPDATE", &Parser::dml},
        {"DELETE", &Parser::dml},
    };
    // Such a statement is read but adds no node, so a body of just "NULL;" yields an empty list.
    if (withoutEffect()) return;
    for (const auto& [word, parse] : kinds) {
        if (in_.atWord(word)) {
            into.push_back((this->*parse)());
            return;
        }
    }
    // Has to come before named(), which would take these words for the name of a procedure or
    // variable.
    for (const char* refused :
         {"CASE", "OPEN", "FETCH", "CLOSE", "GOTO", "EXECUTE", "MERGE", "ROLLBACK", "SAVEPOINT",
          "FORALL", "PIPE", "SET", "LOCK", "CONTINUE"})
        if (in_.atWord(refused)) unsupported(refused);
    if (in_.atSymbol("<")) unsupported("label");
    if (in_.peek().is(TokenKind::Parameter)) unsupported("assignment to a bind variable");
    into.push_back(named());
}

// NULL does nothing; COMMIT neither: the block is committed as a whole.
bool Parser::withoutEffect() {
    if (in_.acceptWord("NULL")) {
        in_.expectSymbol(";");
        return true;
    }
    if (!in_.acceptWord("COMMIT")) return false;
    in_.acceptWord("WORK");
    in_.expectSymbol(";");
    return true;
}

// A statement that starts with a name: an assignment or a procedure call.
Statement Parser::named() {
    const std::string name = in_.dottedName();
    // Tested before call(), which accepts only routines known to the scope.
    if (name == "RAISE_APPLICATION_ERROR") return applicationError();
    if (in_.atSymbol(":=")) return assignment(name);
    return call(name);
}

// The ";" must follow at once: an anonymous block has no value to return.
Statement Parser::returnStatement() {
    in_.expectWord("RETURN");
    in_.expectSymbol(";");
    return Statement{Return{}};
}

Statement Parser::nested() {
    Block inner = block();
    in_.expectSymbol(";");
    return Statement{std::move(inner)};
}

Statement Parser::assignment(const std::string& target) {
    in_.expectSymbol(":=");
    // Braces evaluate from left to right, so a bad target is reported before the value is
    // compiled.
    Assign assign{scope_.target(target), scope_.expression(in_.untilSymbol(";"))};
    in_.expectSymbol(";");
    return Statement{std::move(assign)};
}

Statement Parser::call(const std::string& routine) {
    if (!scope_.isRoutine(routine)) undeclared(routine);
    // A call may omit its parentheses; "p;" and "p();" both give an empty argument list.
    Call node{routine, in_.atSymbol("(") ? arguments() : std::vector<Sql>{}};
    in_.expectSymbol(";");
    return Statement{std::move(node)};
}

std::vector<Sql> Parser::arguments() {
    std::vector<Sql> args;
    in_.expectSymbol("(");
    if (in_.acceptSymbol(")")) return args;
    do {
        // Routines take their arguments by position: a named one goes where it is written.
        if (in_.peek().is(TokenKind::Identifier) && in_.atSymbol("=>", 1)) {
            in_.take();
            in_.take();
        }
        args.push_back(scope_.expression(in_.untilSymbol(",")));
    } while (in_.acceptSymbol(","));
    in_.expectSymbol(")");
    return args;
}

Statement Parser::applicationError() {
    std::vector<Sql> args = arguments();
    // The count must be settled before args[0] and args[1] are moved out below.
    if (args.size() != 2 && args.size() != 3)
        compileError(
            "PLS-00306: wrong number or types of arguments in call to 'RAISE_APPLICATION_ERROR'");
    in_.expectSymbol(";");
    return Statement{ApplicationError{std::move(args[0]), std::move(args[1])}};
}

Statement Parser::raise() {
    in_.expectWord("RAISE");
    if (in_.acceptSymbol(";")) {
        // A bare RAISE re-raises the exception being handled, so outside a handler there is
        // nothing to raise.
        if (handlerDepth_ == 0)
            compileError(
                "PLS-00367: a RAISE statement with no exception name must be inside an exception "
                "handler");
        return Statement{Raise{}};
    }
    Raise node{exceptionName()};
    in_.expectSymbol(";");
    return Statement{node};
}

// The span keeps the leading INSERT, UPDATE or DELETE, which the scope looks at to find the target
// columns.
Statement Parser::dml() {
    const Span span = in_.untilSymbol(";");
    for (std::size_t i = span.begin; i < span.end; ++i)
        if (in_.tokens()[i].isWord("RETURNING")) unsupported("RETURNING INTO");
    in_.expectSymbol(";");
    return Statement{Dml{scope_.statement(span)}};
}

// Cuts the INTO list out of the query. "SELECT a INTO v FROM t;" gives the target v and compiles
// as "SELECT a FROM t".
Statement Parser::selectInto() {
    // Stopping at ";" too keeps the search inside this statement; otherwise the INTO of a later
    // one could be found.
    const Span head = in_.until([](const Token& t) { return t.isWord("INTO") || t.isSymbol(";"); });
    if (!in_.atWord("INTO"))
        compileError("PLS-00428: an INTO clause is expected in this SELECT statement");
    // In "BULK COLLECT INTO" the word COLLECT is the last token before INTO.
    if (head.end > head.begin && in_.tokens()[head.end - 1].isWord("COLLECT"))
        unsupported("BULK COLLECT");
    const std::size_t into = in_.position();
    in_.take();
    SelectInto node;
    do {
        node.targets.push_back(scope_.target(in_.dottedName()));
    } while (in_.acceptSymbol(","));
    // Runs from INTO up to the first token after the last target, so the two remaining parts join
    // without a gap.
    const Span removed{into, in_.position()};
    const Span rest = in_.untilSymbol(";");
    in_.expectSymbol(";");
    node.query = scope_.statementWithout(Span{head.begin, rest.end}, removed);
    return Statement{std::move(node)};
}

}  // namespace veska::db::dialect::plsql
