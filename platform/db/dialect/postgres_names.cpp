/*
 * Spells Oracle names and type words for PostgreSQL. Identifiers converge on postgresIdentifier,
 * which tests the Oracle form, lowers it and quotes it where PostgreSQL would misread it; the
 * emitter's methods reach it through identifier, and postgresRoutineName calls it directly.
 * Package settings go round it, being names passed as strings rather than identifiers in the SQL.
 * Nothing here keeps state beyond the constant word list, so the order of calls does not matter.
 */
#include <algorithm>
#include <cctype>
#include <set>

#include "dialect_errors.h"
#include "emitter.h"
#include "postgres_compatibility.h"
#include "postgres_emitter.h"

// How Oracle names are spelled on PostgreSQL.
namespace veska::db::dialect {

namespace {

// PostgreSQL's reserved words (and those it allows only as type or function names) that
// Oracle lets a column carry.
bool reserved(const std::string& lower) {
    // Built once, on the first call. The lookup is by exact lower-case spelling, so the caller
    // lowers the word first.
    static const std::set<std::string> words = {"analyse",
                                                "analyze",
                                                "array",
                                                "asymmetric",
                                                "both",
                                                "cast",
                                                "collate",
                                                "collation",
                                                "concurrently",
                                                "constraint",
                                                "cross",
                                                "current_catalog",
                                                "current_role",
                                                "current_schema",
                                                "current_time",
                                                "current_timestamp",
                                                "current_user",
                                                "deferrable",
                                                "do",
                                                "end",
                                                "except",
                                                "false",
                                                "fetch",
                                                "foreign",
                                                "freeze",
                                                "full",
                                                "ilike",
                                                "initially",
                                                "inner",
                                                "isnull",
                                                "join",
                                                "lateral",
                                                "leading",
                                                "left",
                                                "limit",
                                                "localtime",
                                                "localtimestamp",
                                                "natural",
                                                "notnull",
                                                "offset",
                                                "only",
                                                "outer",
                                                "overlaps",
                                                "placing",
                                                "primary",
                                                "references",
                                                "returning",
                                                "right",
                                                "session_user",
                                                "similar",
                                                "some",
                                                "symmetric",
                                                "tablesample",
                                                "trailing",
                                                "true",
                                                "user",
                                                "using",
                                                "variadic",
                                                "verbose",
                                                "when",
                                                "window",
                                                "authorization",
                                                "binary",
                                                "case",
                                                "check",
                                                "column",
                                                "default",
                                                "desc",
                                                "asc",
                                                "order",
                                                "group",
                                                "table",
                                                "to",
                                                "union",
                                                "unique",
                                                "where",
                                                "with"};
    return words.count(lower) > 0;
}

// True for a name that needs no quotes for its characters once lowered: EMP_2$ passes, while Emp,
// 2EMP, EMP#1 and the empty name do not.
bool plain(const std::string& key) {
    if (key.empty() || !(std::isupper(static_cast<unsigned char>(key[0])) || key[0] == '_'))
        return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) ||
               std::isdigit(static_cast<unsigned char>(c)) || c == '_' || c == '$';
    });
}

std::string lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for a negative char,
    // which a byte of accented text may be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string quoted(const std::string& text) {
    return tokenText(Token{TokenKind::QuotedIdentifier, text, text, 0});
}

std::vector<std::string> parts(const std::string& dotted) {
    // Starts with one empty part so that back() is valid at once: "A.B" gives two parts, "" gives
    // one empty part, and a trailing dot adds an empty one.
    std::vector<std::string> out(1);
    for (char c : dotted) {
        if (c == '.')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

}  // namespace

std::string postgresIdentifier(const std::string& oracleKey) {
    // A name that is not plain keeps its case, since lowering it would name another object: Emp
    // goes out as "Emp", quotes included.
    if (!plain(oracleKey)) return quoted(oracleKey);
    const std::string name = lower(oracleKey);
    // The quoted form is in lower case too, to match how PostgreSQL folds unquoted names: USER
    // becomes "user", ORDER_ID becomes order_id without quotes.
    return reserved(name) ? quoted(name) : name;
}

std::string postgresRoutineName(const std::string& fullDottedName) {
    const std::vector<std::string> p = parts(fullDottedName);
    // Package and routine are joined before the spelling is decided, so the tests see the whole
    // name: P.PKG.END gives p.pkg__end without quotes, though END alone is reserved. A lower-case
    // letter in either puts the joined name in quotes, case kept.
    if (p.size() == 3)
        return postgresIdentifier(p[0]) + "." + postgresIdentifier(p[1] + "__" + p[2]);
    std::string out;
    // Any other count keeps its dots, each part spelled by itself: VESKA.USER gives veska."user".
    for (const std::string& part : p) out += (out.empty() ? "" : ".") + postgresIdentifier(part);
    return out;
}

std::string postgresPackageSetting(const std::string& fullDottedName) {
    std::string name;
    // Lowered but not quoted. The parts are joined by two underscores, so the one dot left is the
    // prefix's, which PostgreSQL requires in a custom setting's name.
    for (const std::string& part : parts(fullDottedName))
        name += (name.empty() ? "" : "__") + lower(part);
    return "veska_pkg." + name;
}

// Expects the bare word in upper case: PostgresEmitter::cast cuts NUMBER(10,2) at the parenthesis,
// maps the word and puts (10,2) back. On an empty result its callers keep the type as written.
std::string postgresType(const std::string& oracleWord) {
    if (oracleWord == "VARCHAR2" || oracleWord == "NVARCHAR2") return "varchar";
    if (oracleWord == "NUMBER") return "numeric";
    if (oracleWord == "DATE") return "timestamp(0)";
    if (oracleWord == "CLOB" || oracleWord == "NCLOB" || oracleWord == "LONG") return "text";
    if (oracleWord == "BLOB") return "bytea";
    return "";
}

std::string PostgresEmitter::identifier(const Token& part) const {
    // The key goes in rather than the raw text, because emp as typed would fail the plain test and
    // come out quoted.
    return postgresIdentifier(ast::key(part));
}

std::string PostgresEmitter::tableName(const ast::Name& name) const {
    if (name.size() > 2) unsupported("a name of more than two parts as a table");
    std::string out;
    for (const Token& part : name) out += (out.empty() ? "" : ".") + identifier(part);
    return out;
}

std::string PostgresEmitter::objectName(const ast::Name& name) const {
    // PostgreSQL creates an unqualified object in the first existing schema of the search path,
    // here veska_oracle. References through tableName stay bare, and the path leads them to
    // public.
    return name.size() == 1 ? "public." + identifier(name[0]) : tableName(name);
}

std::string PostgresEmitter::indexName(const ast::Name& name) const {
    // Keeps the last part alone, so VESKA.IDX_A gives idx_a; the name must have at least one part.
    return identifier(name.back());
}

}  // namespace veska::db::dialect
