#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "plsql_cursor.h"
#include "plsql_program.h"

namespace veska::db::dialect::plsql {

// The names visible at a point of the block, and the compilation of the block's SQL
// pieces: names of locals, package variables and SQL% attributes become bind slots, and
// each piece is rewritten once for the engine.
class Scope {
  public:
    Scope(const TokenList& tokens, const RewriteContext& context, BlockProgram& program);

    void push();
    void pop();
    int declareLocal(Local local);
    int declareException(const std::string& upperName);
    int declareRecord(const std::string& upperName);

    // The user exception a name denotes, -1 when none is visible.
    int userException(const std::string& upperName) const;
    // An assignment target: a local that is not constant, or a package variable.
    Ref target(const std::string& dottedName) const;
    bool isRoutine(const std::string& dottedName) const;

    Sql expression(Span span);  // the value of an expression
    Sql condition(Span span);   // 1 when the condition holds, else 0
    Sql statement(Span span);   // a SQL statement as written
    // A statement of `span` without its tokens in `removed` (the INTO part of a SELECT).
    Sql statementWithout(Span span, Span removed);

  private:
    struct Name {
        enum class Kind { Local, Exception, Record } kind;
        int index;
    };

    const Name* find(const std::string& upperName) const;
    bool isPackageVariable(const std::string& dottedName) const;
    std::set<std::size_t> targetColumns(Span span) const;
    void resolve(Span span, TokenList& out, const std::set<std::size_t>& columns = {});
    std::size_t resolveName(std::size_t at, std::size_t end, TokenList& out);
    bool emitVariable(std::size_t at, std::size_t last, const std::string& dotted, TokenList& out);
    void emitReference(const Token& at, const std::string& name, Ref ref, TokenList& out);
    Sql compile(TokenList tokens);

    const TokenList& tokens_;
    RewriteContext context_;
    BlockProgram& program_;
    std::vector<std::map<std::string, Name>> frames_;
    std::map<std::string, Ref> references_;  // slot names given to the rewrite
};

}  // namespace veska::db::dialect::plsql
