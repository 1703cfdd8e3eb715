#pragma once

#include <memory>

#include "plsql_cursor.h"
#include "plsql_program.h"
#include "plsql_scope.h"

namespace veska::db::dialect::plsql {

// Turns the tokens of an anonymous block into a BlockProgram. Declarations and the
// statement kinds live in plsql_parser.cpp, control flow in plsql_parser_control.cpp.
class Parser {
  public:
    Parser(const TokenList& tokens, const RewriteContext& context);
    std::shared_ptr<const BlockProgram> run();

  private:
    Block block();
    void declarations(Block& into);
    void declaration(Block& into);
    void type(Local& local);
    std::vector<Handler> handlers();
    ExceptionName exceptionName();

    // Statements up to one of the words that close the enclosing construct.
    StatementList statements();
    bool atListEnd() const;
    void statement(StatementList& into);
    bool withoutEffect();
    Statement named();
    Statement nested();
    Statement returnStatement();
    Statement assignment(const std::string& target);
    Statement call(const std::string& routine);
    std::vector<Sql> arguments();
    Statement applicationError();
    Statement raise();
    Statement dml();
    Statement selectInto();
    Statement ifStatement();
    Statement exitStatement();
    Statement loop();
    Statement whileLoop();
    Statement forLoop();
    StatementList loopBody();
    void endOf(const char* construct);

    Cursor in_;
    std::shared_ptr<BlockProgram> program_;
    Scope scope_;
    int handlerDepth_ = 0;
    int loopDepth_ = 0;
};

}  // namespace veska::db::dialect::plsql
