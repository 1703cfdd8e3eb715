#include "postgres_emitter.h"

#include "../database_error.h"
#include "date_model.h"
#include "dialect_errors.h"
#include "postgres_compatibility.h"

namespace veska::db::dialect {

using ast::Expr;

// Types, SYSDATE and USER as PostgreSQL has them; every other word (columns, constraints)
// as written, since PostgreSQL folds it as Oracle does.
std::string PostgresEmitter::definitionName(const ast::Name& name) {
    if (name.size() > 1 || !name[0].is(TokenKind::Identifier)) return tableName(name);
    const std::string& word = name[0].upper;
    if (word == "SYSDATE" || word == "CURRENT_DATE" || word == "SYSTIMESTAMP") return sysdate();
    if (word == "USER") return user();
    const std::string type = postgresType(word);
    return type.empty() ? name[0].text : type;
}

std::string PostgresEmitter::creating(const ast::Name& name, const std::string& statement) const {
    if (name.size() < 2) return statement;
    return "CREATE SCHEMA IF NOT EXISTS " + identifier(name[0]) + "; " + statement;
}

// Oracle starts a sequence below its default bound where PostgreSQL refuses to.
std::string PostgresEmitter::createSequence(const ast::Name& name, std::int64_t start,
                                            std::int64_t increment) const {
    std::string out = "CREATE SEQUENCE " + objectName(name) + " START WITH " +
                      std::to_string(start) + " INCREMENT BY " + std::to_string(increment);
    if (increment > 0 && start < 1) out += " MINVALUE " + std::to_string(start);
    if (increment < 0 && start > -1) out += " MAXVALUE " + std::to_string(start);
    return creating(name, out);
}

std::string PostgresEmitter::dropSequence(const ast::Name& name) const {
    return "DROP SEQUENCE " + objectName(name);
}

std::string PostgresEmitter::cascadeConstraints() const {
    return " CASCADE";
}

std::string PostgresEmitter::placeholder(std::size_t number) const {
    return "$" + std::to_string(number);
}

std::string PostgresEmitter::dateLiteral(const std::string& isoDate) const {
    return "CAST(" + quoteString(isoDate) + " AS timestamp(0))";
}

// PostgreSQL's || gives NULL for a NULL operand; concat skips it but gives '' for none.
// Each operand is written as Oracle writes it.
std::string PostgresEmitter::concat(const std::string& left, const std::string& right) const {
    return "nullif(pg_catalog.concat(veska_oracle.concat_operand(" + left +
           "), veska_oracle.concat_operand(" + right + ")), '')";
}

// PostgreSQL divides two integers as integers.
std::string PostgresEmitter::divide(const std::string& left, const std::string& right) const {
    return "trim_scale(CAST(" + left + " AS numeric) / CAST(" + right + " AS numeric))";
}

std::string PostgresEmitter::numberOperand(const Expr& operand, const std::string& text) const {
    const bool concatenation = operand.kind == Expr::Kind::Binary && operand.op == "||";
    return concatenation ? "CAST(" + text + " AS numeric)" : text;
}

std::string PostgresEmitter::extract(const std::string& field, const std::string& value) const {
    return "EXTRACT(" + field + " FROM " + value + ")";
}

std::string PostgresEmitter::cast(const std::string& value, const std::string& type) const {
    const std::size_t end = type.find_first_of(" (");
    const std::string mapped = postgresType(type.substr(0, end));
    return "CAST(" + value + " AS " +
           (mapped.empty() ? type
                           : mapped + type.substr(end == std::string::npos ? type.size() : end)) +
           ")";
}

std::string PostgresEmitter::sequenceValue(bool next, const ast::Name& sequence) const {
    return std::string(next ? "nextval(" : "currval(") + quoteString(tableName(sequence)) + ")";
}

std::string PostgresEmitter::routineCall(const std::string& fullName, const std::string& args) {
    return postgresRoutineName(fullName) + "(" + args + ")";
}

std::string PostgresEmitter::sysdate() {
    return "veska_oracle.sysdate()";
}

// The login is the suite user.
std::string PostgresEmitter::user() {
    return "upper(session_user)";
}

std::string PostgresEmitter::sameValue(const std::string& left, const std::string& right) const {
    return left + " IS NOT DISTINCT FROM " + right;
}

std::string PostgresEmitter::nullTested(const Expr& e) {
    const auto bound = boundValue(e);
    return bound ? "CAST(" + ownSlot(e, *bound) + " AS text)" : Emitter::nullTested(e);
}

std::string PostgresEmitter::truth(const std::string& value) const {
    return "(" + value + " <> 0)";
}

std::string PostgresEmitter::fallback(const Expr& first, const Expr& second) {
    const bool column = first.kind == Expr::Kind::Name;
    return column && second.kind == Expr::Kind::Number ? quoteString(second.text) : expr(second);
}

// Oracle's FM switches fill mode for the rest of a date model (until the next FM);
// PostgreSQL's applies to the element it precedes. A number model keeps its form.
std::string PostgresEmitter::toChar(const Expr& e) {
    const Expr& model = *e.args[1];
    if (model.kind != Expr::Kind::String || model.text.find("FM") == std::string::npos)
        return plainCall("to_char", e);
    std::vector<DateToken> tokens;
    try {
        tokens = parseDateModel(model.text);
    } catch (const DatabaseError&) {
        return plainCall("to_char", e);
    }
    std::string text;
    bool fill = false;
    for (const DateToken& t : tokens) {
        if (t.element == DateElement::FillMode)
            fill = !fill;
        else if (t.element == DateElement::Text)
            text += t.quoted ? "\"" + t.text + "\"" : t.text;
        else
            text += (fill ? "FM" : "") + t.text;
    }
    return "to_char(" + expr(*e.args[0]) + ", " + quoteString(text) + ")";
}

std::string PostgresEmitter::function(const Expr& e) {
    const std::string& f = e.name[0].upper;
    if (f == "TO_CHAR" && e.args.size() == 2) return toChar(e);
    if ((f == "GREATEST" || f == "LEAST") && !e.over) {
        requireArguments(e, 1, 1000);
        if (e.args.size() == 1) return expr(*e.args[0]);
        return plainCall(f == "GREATEST" ? "veska_oracle.greatest" : "veska_oracle.least", e);
    }
    // Oracle's REPLACE drops the text when the replacement is missing or NULL, and
    // TRANSLATE's empty result is NULL.
    if (f == "REPLACE") {
        requireArguments(e, 2, 3);
        const std::string with = e.args.size() > 2 ? expr(*e.args[2]) : "NULL";
        return "nullif(replace(" + expr(*e.args[0]) + ", " + expr(*e.args[1]) + ", coalesce(" +
               with + ", '')), '')";
    }
    if (f == "TRANSLATE") return "nullif(" + plainCall("translate", e) + ", '')";
    return plainCall(f, e);
}

std::string PostgresEmitter::rowIdentity(const std::string& qualifier) const {
    return qualifier + ".ctid";
}

std::string PostgresEmitter::falseCondition() const {
    return "false";
}

// PostgreSQL wants an alias on every query in FROM.
std::string PostgresEmitter::derivedTable(const std::string& query, const std::string& alias) {
    if (!alias.empty()) return query + " " + alias;
    return query + " AS veska_" + std::to_string(++derivedTables_);
}

}  // namespace veska::db::dialect
