#pragma once

#include "emitter.h"

namespace veska::db::dialect {

// The syntax tree as PostgreSQL text, for a connection whose search_path is
// postgresSearchPath() (postgres_compatibility.h): Oracle names in lower case, dates as
// timestamp(0) with the day arithmetic of the compatibility schema, orafce's functions
// where they match Oracle, routines as server functions (postgresRoutineName), real
// sequences, and bind values as `$n`.
class PostgresEmitter : public Emitter {
  public:
    using Emitter::Emitter;

    std::string tableName(const ast::Name& name) const override;
    std::string definitionName(const ast::Name& name) override;
    std::string identifier(const Token& part) const override;
    // An unqualified object goes to schema public, not the first of the search_path.
    std::string objectName(const ast::Name& name) const override;
    // An index lives in its table's schema: it takes no schema of its own.
    std::string indexName(const ast::Name& name) const override;
    std::string creating(const ast::Name& name, const std::string& statement) const override;
    std::string createSequence(const ast::Name& name, std::int64_t start,
                               std::int64_t increment) const override;
    std::string dropSequence(const ast::Name& name) const override;
    std::string cascadeConstraints() const override;

  protected:
    std::string placeholder(std::size_t number) const override;
    std::string dateLiteral(const std::string& isoDate) const override;
    std::string concat(const std::string& left, const std::string& right) const override;
    std::string divide(const std::string& left, const std::string& right) const override;
    // A || operand is text on PostgreSQL, which does no arithmetic on text.
    std::string numberOperand(const ast::Expr& operand, const std::string& text) const override;
    std::string extract(const std::string& field, const std::string& value) const override;
    std::string cast(const std::string& value, const std::string& type) const override;
    std::string sequenceValue(bool next, const ast::Name& sequence) const override;
    std::string routineCall(const std::string& fullName, const std::string& args) override;
    std::string sysdate() override;
    std::string user() override;
    std::string sameValue(const std::string& left, const std::string& right) const override;
    // A number literal after a column is written as an untyped literal, which takes the
    // column's type (NVL(text_column, 0) is '0'); PostgreSQL would refuse the mix.
    std::string fallback(const ast::Expr& first, const ast::Expr& second) override;
    // A value bound without a type (NULL, a text) takes the type of its first use, and IS NULL
    // gives it none: the test gets a slot of its own, read as text.
    std::string nullTested(const ast::Expr& e) override;
    std::string truth(const std::string& value) const override;
    std::string function(const ast::Expr& e) override;
    std::string rowIdentity(const std::string& qualifier) const override;
    std::string falseCondition() const override;
    std::string derivedTable(const std::string& query, const std::string& alias) override;

  private:
    std::string toChar(const ast::Expr& e);

    int derivedTables_ = 0;
};

// An Oracle name (as Oracle compares it) as PostgreSQL spells it: a plain upper-case name
// in lower case, quoted only when PostgreSQL reserves the word; any other name quoted as is.
std::string postgresIdentifier(const std::string& oracleKey);

// The PostgreSQL type of an Oracle column type word (VARCHAR2 -> varchar, NUMBER -> numeric,
// DATE -> timestamp(0), CLOB -> text, BLOB -> bytea); "" when the word is no Oracle type
// that PostgreSQL spells differently.
std::string postgresType(const std::string& oracleWord);

}  // namespace veska::db::dialect
