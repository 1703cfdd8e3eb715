#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "outer_join.h"
#include "rewrite.h"
#include "rownum.h"
#include "sql_ast.h"

namespace veska::db::dialect {

// Writes the syntax tree as the text of one target engine. The walking of the tree is the
// same for every target; what a construct becomes on the target is left to the subclass.
// Names are resolved here (routines, sequences, block variables, schema tables), because
// what they become is the target's business; every value the engine must supply becomes
// a bind slot.
class Emitter {
  public:
    Emitter(const RewriteContext& context, std::vector<BindSlot>& slots)
        : context_(context), slots_(slots) {}
    virtual ~Emitter() = default;
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    Target target() const { return context_.target; }
    // Whether the text draws a value of a sequence (NEXTVAL).
    bool drawsSequence() const { return drawsSequence_; }
    std::string query(const ast::Query& q);
    std::string expr(const ast::Expr& e);
    std::string insert(const ast::Insert& statement);
    std::string update(const ast::Update& statement);
    std::string remove(const ast::Delete& statement);

    // A table (or view, index, sequence) name as the target knows it.
    virtual std::string tableName(const ast::Name& name) const = 0;
    // One word or name of a table definition's body: a column, a type, a keyword.
    virtual std::string definitionName(const ast::Name& name) = 0;
    // A column, alias or other single name as the target spells it.
    virtual std::string identifier(const Token& part) const = 0;

    // --- schema statements ---
    // The name of a table or view a CREATE or DROP names.
    virtual std::string objectName(const ast::Name& name) const { return tableName(name); }
    // The name of a new index (Oracle names it like a table, S.I).
    virtual std::string indexName(const ast::Name& name) const = 0;
    // A CREATE statement for an object named `name`, with what its schema needs first.
    virtual std::string creating(const ast::Name& name, const std::string& statement) const = 0;
    virtual std::string createSequence(const ast::Name& name, std::int64_t start,
                                       std::int64_t increment) const = 0;
    virtual std::string dropSequence(const ast::Name& name) const = 0;
    // DROP TABLE ... CASCADE CONSTRAINTS: what follows the name.
    virtual std::string cascadeConstraints() const = 0;

  protected:
    // --- what differs between the targets ---
    virtual std::string placeholder(std::size_t number) const = 0;  // number from 1
    virtual std::string dateLiteral(const std::string& isoDate) const = 0;
    virtual std::string concat(const std::string& left, const std::string& right) const = 0;
    virtual std::string divide(const std::string& left, const std::string& right) const = 0;
    // An operand of + - * as written (`text`), where Oracle would read text as a number.
    virtual std::string numberOperand(const ast::Expr&, const std::string& text) const {
        return text;
    }
    virtual std::string extract(const std::string& field, const std::string& value) const = 0;
    virtual std::string cast(const std::string& value, const std::string& type) const = 0;
    virtual std::string sequenceValue(bool next, const ast::Name& sequence) const = 0;
    virtual std::string routineCall(const std::string& fullName, const std::string& args) = 0;
    virtual std::string sysdate() = 0;
    virtual std::string user() = 0;
    // Whether `left` equals `right`, NULL matching NULL (DECODE).
    virtual std::string sameValue(const std::string& left, const std::string& right) const = 0;
    // NVL's second argument, which Oracle converts to the first one's type.
    virtual std::string fallback(const ast::Expr&, const ast::Expr& second) { return expr(second); }
    // The operand of IS [NOT] NULL.
    virtual std::string nullTested(const ast::Expr& e) { return operand(e, 5, false); }
    // A block's boolean where a condition stands: a bound value or a literal, a number 0 or 1.
    virtual std::string truth(const std::string& value) const { return value; }
    // A function without a common form (NVL, DECODE and routines are handled here).
    virtual std::string function(const ast::Expr& e) = 0;
    // A name of the FROM list's rows that a ROWNUM limit can select them by.
    virtual std::string rowIdentity(const std::string& qualifier) const = 0;
    virtual std::string falseCondition() const = 0;
    // A query used as a table, given an alias when it has none (`alias` may be empty).
    virtual std::string derivedTable(const std::string& query, const std::string& alias) = 0;

    const RewriteContext& context_;

    std::string slot(BindSlot::Kind kind, const std::string& name = {});
    // A slot of its own for the occurrence `e` of a bound value (the same slot each time `e`
    // is written).
    std::string ownSlot(const ast::Expr& e, const BindSlot& bound);
    // A value the engine binds: a :parameter or a block variable.
    std::optional<BindSlot> boundValue(const ast::Expr& e) const;
    bool isSchemaName(const ast::Name& name) const;
    std::string operand(const ast::Expr& child, int parentPrecedence, bool right);
    std::string list(const std::vector<ast::ExprPtr>& items, std::size_t from = 0);
    std::string window(const ast::Window& w);
    std::string plainCall(const std::string& name, const ast::Expr& e);

  private:
    std::vector<BindSlot>& slots_;
    std::map<const ast::Expr*, std::size_t> ownSlots_;
    bool rownumAllowed_ = false;     // inside a select item of the current level
    bool outerJoinAllowed_ = false;  // inside an ON clause built from (+) terms
    bool drawsSequence_ = false;

    // queries (emitter_query.cpp)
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
    std::string identifiers(const std::vector<Token>& names);

    // expressions (emitter_expression.cpp)
    std::string binary(const ast::Expr& e);
    std::string condition(const ast::Expr& e, int parentPrecedence, bool right);
    std::string name(const ast::Expr& e);
    std::string columnName(const ast::Name& parts);
    std::string predicate(const ast::Expr& e);
    std::string nestedQuery(const ast::Query& q);

    // functions (emitter_functions.cpp)
    std::string call(const ast::Expr& e);
    std::string decode(const ast::Expr& e);
    std::string trim(const ast::Expr& e);
};

// Oracle's binding strength of an expression's top operator (higher binds tighter).
int precedence(const ast::Expr& e);

// Raises ORA-00909 unless the call has between `least` and `most` arguments.
void requireArguments(const ast::Expr& e, std::size_t least, std::size_t most);

// A string literal in SQL quoting.
std::string quoteString(const std::string& value);

}  // namespace veska::db::dialect
