/*
 * Supplies the SQLite spelling of the pieces the emitter asks for, each as a fragment of SQL text.
 * Most methods get operands that are already rendered and only wrap them, while function() gets
 * the tree node and renders its arguments itself. Where SQLite's own operator would behave
 * differently from Oracle's, the fragment calls an ora_* function instead. Sequences are handled
 * as data: creating and dropping one changes a row, and the same dotted key is used to read its
 * values.
 */
#include "sqlite_emitter.h"

#include <cstdio>

#include "../database_error.h"
#include "dialect_errors.h"

namespace veska::db::dialect {

using ast::Expr;

double dateLiteralDays(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 || m < 1 || m > 12 ||
        d < 1 || d > 31)
        throw DatabaseError("ORA-01861: literal does not match format string");
    // Days from the civil calendar (proleptic Gregorian), shifted to 1899-12-30.
    const int yy = y - (m <= 2 ? 1 : 0);
    // Subtracting 399 makes the division round down for negative years: yy = -1 gives era -1 and
    // yoe 399, where plain division would give era 0.
    const int era = (yy >= 0 ? yy : yy - 399) / 400;
    const int yoe = yy - era * 400;
    // Years are counted from March, so the leap day falls at the end and needs no special case: 1
    // March gives 0.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, yy is 1969, era 4, yoe 369, doy 306 and doe 135080, so days1970 is 584388 +
    // 135080 - 719468 = 0 and the result is 25569.
    const long days1970 = static_cast<long>(era) * 146097 + doe - 719468;
    return static_cast<double>(days1970 + 25569);
}

std::string SqliteEmitter::tableName(const ast::Name& name) const {
    // SQLite would read S.T as table T of an attached database S, so the two parts become one
    // quoted name that contains the dot.
    if (name.size() == 2 && isSchemaName(name))
        return tokenText(Token{TokenKind::QuotedIdentifier, ast::dottedKey(name), "", 0});
    if (name.size() > 2) unsupported("a name of more than two parts as a table");
    std::string out;
    for (const Token& part : name) out += (out.empty() ? "" : ".") + tokenText(part);
    return out;
}

// Oracle column types and constraints are accepted by SQLite as written.
std::string SqliteEmitter::definitionName(const ast::Name& name) {
    const std::string first = ast::key(name[0]);
    // These names stand for bind values elsewhere, and a table definition cannot carry any, so a
    // column default of SYSDATE is refused.
    if (name.size() == 1 && (first == "SYSDATE" || first == "USER" || first == "CURRENT_DATE" ||
                             first == "SYSTIMESTAMP"))
        unsupported(first + " in a table definition");
    return tableName(name);
}

std::string SqliteEmitter::identifier(const Token& part) const {
    return tokenText(part);
}

std::string SqliteEmitter::indexName(const ast::Name& name) const {
    return tableName(name);
}

std::string SqliteEmitter::creating(const ast::Name&, const std::string& statement) const {
    return statement;
}

std::string SqliteEmitter::createSequence(const ast::Name& name, std::int64_t start,
                                          std::int64_t increment) const {
    // Sequence S.SEQ starting at 1 with step 1 gives VALUES ('S.SEQ', 1, 1). The key must match
    // the one written by dropSequence() and sequenceValue(), or they would address another row.
    return "INSERT INTO veska_sequence(name, next_value, increment_by) VALUES (" +
           quoteString(ast::dottedKey(name)) + ", " + std::to_string(start) + ", " +
           std::to_string(increment) + ")";
}

std::string SqliteEmitter::dropSequence(const ast::Name& name) const {
    return "DELETE FROM veska_sequence WHERE name = " + quoteString(ast::dottedKey(name));
}

std::string SqliteEmitter::cascadeConstraints() const {
    return "";
}

std::string SqliteEmitter::placeholder(std::size_t number) const {
    return "?" + std::to_string(number);
}

std::string SqliteEmitter::dateLiteral(const std::string& isoDate) const {
    char buf[32];
    // One decimal is always printed, as in 25569.0, so SQLite takes the literal as a real number
    // and not as an integer.
    std::snprintf(buf, sizeof buf, "%.1f", dateLiteralDays(isoDate));
    return buf;
}

std::string SqliteEmitter::concat(const std::string& left, const std::string& right) const {
    // Oracle joins NULL as if it were empty text, whereas SQLite's || returns NULL as soon as one
    // side is NULL.
    return "ora_concat(" + left + ", " + right + ")";
}

// SQLite would divide two integers as integers and give NULL for zero.
std::string SqliteEmitter::divide(const std::string& left, const std::string& right) const {
    return "ora_divide(" + left + ", " + right + ")";
}

std::string SqliteEmitter::extract(const std::string& field, const std::string& value) const {
    return "ora_extract('" + field + "', " + value + ")";
}

std::string SqliteEmitter::cast(const std::string& value, const std::string& type) const {
    return "CAST(" + value + " AS " + type + ")";
}

std::string SqliteEmitter::sequenceValue(bool next, const ast::Name& sequence) const {
    return std::string(next ? "veska_nextval" : "veska_currval") + "('" + ast::dottedKey(sequence) +
           "')";
}

std::string SqliteEmitter::routineCall(const std::string& fullName, const std::string& args) {
    // The comma belongs to the arguments, so a call without any gives veska_call('P.F').
    return "veska_call('" + fullName + "'" + (args.empty() ? "" : ", " + args) + ")";
}

std::string SqliteEmitter::sysdate() {
    return slot(BindSlot::Kind::Sysdate);
}

std::string SqliteEmitter::user() {
    return slot(BindSlot::Kind::User);
}

std::string SqliteEmitter::sameValue(const std::string& left, const std::string& right) const {
    // In SQLite, IS compares values and also holds when both sides are NULL, where "=" would give
    // NULL.
    return left + " IS " + right;
}

std::string SqliteEmitter::function(const Expr& e) {
    const std::string& f = e.name[0].upper;
    if ((f == "GREATEST" || f == "LEAST") && !e.over) {
        requireArguments(e, 1, 1000);
        // With a single argument, SQLite's max and min are aggregates that would collapse the
        // rows, so the argument itself is returned.
        if (e.args.size() == 1) return expr(*e.args[0]);
        return std::string(f == "GREATEST" ? "max" : "min") + "(" + list(e.args) + ")";
    }
    // CHR and ASCII have other names in SQLite; the remaining functions keep theirs.
    return plainCall(f == "CHR" ? "char" : f == "ASCII" ? "unicode" : f, e);
}

std::string SqliteEmitter::rowIdentity(const std::string& qualifier) const {
    return qualifier + ".rowid";
}

std::string SqliteEmitter::falseCondition() const {
    return "0";
}

std::string SqliteEmitter::derivedTable(const std::string& query, const std::string& alias) {
    // SQLite accepts a subquery in FROM without an alias, so nothing is added when there is none.
    return alias.empty() ? query : query + " " + alias;
}

}  // namespace veska::db::dialect
