#pragma once

#include "emitter.h"

namespace veska::db::dialect {

// The syntax tree as SQLite text: dates are day numbers, the Oracle functions are C
// functions of the connection (ora_*), routines and sequences go through veska_call and
// veska_nextval/veska_currval, and SYSDATE and USER are bind values (`?n`).
class SqliteEmitter : public Emitter {
  public:
    using Emitter::Emitter;

    // "S.T" for a table of schema S.
    std::string tableName(const ast::Name& name) const override;
    std::string definitionName(const ast::Name& name) override;
    std::string identifier(const Token& part) const override;
    std::string indexName(const ast::Name& name) const override;
    std::string creating(const ast::Name& name, const std::string& statement) const override;
    // A sequence is a row of veska_sequence.
    std::string createSequence(const ast::Name& name, std::int64_t start,
                               std::int64_t increment) const override;
    std::string dropSequence(const ast::Name& name) const override;
    // Constraints have no counterpart to keep.
    std::string cascadeConstraints() const override;

  protected:
    std::string placeholder(std::size_t number) const override;
    std::string dateLiteral(const std::string& isoDate) const override;
    std::string concat(const std::string& left, const std::string& right) const override;
    std::string divide(const std::string& left, const std::string& right) const override;
    std::string extract(const std::string& field, const std::string& value) const override;
    std::string cast(const std::string& value, const std::string& type) const override;
    std::string sequenceValue(bool next, const ast::Name& sequence) const override;
    std::string routineCall(const std::string& fullName, const std::string& args) override;
    std::string sysdate() override;
    std::string user() override;
    std::string sameValue(const std::string& left, const std::string& right) const override;
    std::string function(const ast::Expr& e) override;
    std::string rowIdentity(const std::string& qualifier) const override;
    std::string falseCondition() const override;
    std::string derivedTable(const std::string& query, const std::string& alias) override;
};

// The day number of DATE 'yyyy-mm-dd' (days since 1899-12-30).
double dateLiteralDays(const std::string& text);

}  // namespace veska::db::dialect
