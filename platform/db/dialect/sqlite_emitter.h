#pragma once

#include <string>
#include <vector>

#include "outer_join.h"
#include "rewrite.h"
#include "rownum.h"
#include "sql_ast.h"

namespace veska::db::dialect {

// Writes the syntax tree as SQLite text. Names are resolved here (routines, sequences,
// block variables, schema tables), because what they become is the target's business;
// every value the engine must supply becomes a bind slot `?n`.
class SqliteEmitter {
  public:
    SqliteEmitter(const RewriteContext& context, std::vector<BindSlot>& slots)
        : context_(context), slots_(slots) {}

    std::string query(const ast::Query& q);
    std::string expr(const ast::Expr& e);
    std::string insert(const ast::Insert& statement);
    std::string update(const ast::Update& statement);
    std::string remove(const ast::Delete& statement);
    // A table name as SQLite knows it: "S.T" for a table of schema S.
    std::string tableName(const ast::Name& name) const;

  private:
    const RewriteContext& context_;
    std::vector<BindSlot>& slots_;
    bool rownumAllowed_ = false;     // inside a select item of the current level
    bool outerJoinAllowed_ = false;  // inside an ON clause built from (+) terms

    std::string slot(BindSlot::Kind kind, const std::string& name = {});
    bool isSchemaName(const ast::Name& name) const;

    // queries (sqlite_query.cpp)
    std::string queryTerm(const ast::Query::Term& term, bool alone,
                          const std::vector<ast::OrderItem>& orderBy);
    std::string block(const ast::SelectBlock& b, bool ordered, bool& limited);
    std::string selectItem(const ast::SelectItem& item);
    std::string fromClause(const JoinPlan& plan);
    std::string fromElement(const ast::FromElement& element);
    std::string tableRef(const ast::TableRef& table);
    std::string rowSelection(const JoinPlan& plan, const std::string& from,
                             const std::string& where, std::int64_t limit);
    std::string orderBy(const std::vector<ast::OrderItem>& items);
    std::string conjunction(const std::vector<const ast::Expr*>& terms);

    // expressions (sqlite_expression.cpp)
    std::string operand(const ast::Expr& child, int parentPrecedence, bool right);
    std::string binary(const ast::Expr& e);
    std::string name(const ast::Expr& e);
    std::string predicate(const ast::Expr& e);
    std::string list(const std::vector<ast::ExprPtr>& items, std::size_t from = 0);
    std::string nestedQuery(const ast::Query& q);
    std::string window(const ast::Window& w);

    // functions (sqlite_functions.cpp)
    std::string call(const ast::Expr& e);
    std::string decode(const ast::Expr& e);
    std::string trim(const ast::Expr& e);
};

// Oracle's binding strength of an expression's top operator (higher binds tighter).
int precedence(const ast::Expr& e);

// The day number of DATE 'yyyy-mm-dd' (days since 1899-12-30).
double dateLiteralDays(const std::string& text);

}  // namespace veska::db::dialect
