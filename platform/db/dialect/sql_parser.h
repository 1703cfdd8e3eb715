#pragma once

#include <cstddef>

#include "sql_ast.h"
#include "sql_token.h"

namespace veska::db::dialect {

// Recursive-descent parser of Oracle SQL into the syntax tree. It only recognises what is
// written; deciding what a name means is left to the emitters. Raises DatabaseError on a
// syntax error or a construct that no target supports (CONNECT BY, MERGE, ...).
class SqlParser {
  public:
    explicit SqlParser(const TokenList& tokens) : tokens_(tokens) {}

    ast::QueryPtr query();
    ast::ExprPtr expression();
    ast::Insert insert();  // after INSERT
    ast::Update update();  // after UPDATE
    ast::Delete remove();  // after DELETE
    ast::Name name();
    void finish();  // an optional ";" then the end of the text

    const Token& peek(std::size_t ahead = 0) const;
    const Token& next();
    bool acceptWord(const char* word);
    bool acceptSymbol(const char* symbol);
    void expectWord(const char* word);
    void expectSymbol(const char* symbol);
    [[noreturn]] void fail(const std::string& expected) const;

  private:
    const TokenList& tokens_;
    std::size_t pos_ = 0;

    bool atName() const;
    Token alias();
    std::optional<Token> optionalAlias();

    // expressions
    ast::ExprPtr orExpr();
    ast::ExprPtr andExpr();
    ast::ExprPtr notExpr();
    ast::ExprPtr comparison();
    ast::ExprPtr comparisonTail(ast::ExprPtr left, bool negated);
    ast::ExprPtr additive();
    ast::ExprPtr multiplicative();
    ast::ExprPtr unary();
    ast::ExprPtr primary();
    ast::ExprPtr parenthesized();
    ast::ExprPtr nameOrCall();
    ast::ExprPtr call(ast::Name name);
    ast::ExprPtr keywordCall(const std::string& function);
    ast::ExprPtr caseExpr();
    std::unique_ptr<ast::Window> window();
    std::vector<ast::OrderItem> orderItems();
    std::vector<Token> tokensToClose();  // up to the matching ")", which is consumed
    std::vector<ast::ExprPtr> expressionList();

    // queries
    bool atQueryStart(std::size_t ahead = 0) const;
    ast::Query::Term queryTerm();
    std::unique_ptr<ast::SelectBlock> selectBlock();
    void selectItems(ast::SelectBlock& block);
    ast::FromElement fromElement();
    ast::TableRef tableRef();
    bool joinType(std::string& type);
    void skipForUpdate();
    std::vector<Token> columnList();
};

}  // namespace veska::db::dialect
