/*
 * Decides what a written name refers to and produces the matching SQLite text. name() tries the
 * meanings in a fixed order, and the first match wins: sequence values, variables, routines,
 * built-in names such as SYSDATE, schema-qualified names, and finally the name as written. The
 * context callbacks answer whether a name is a schema, variable or routine.
 */
#include <algorithm>
#include <functional>

#include "dialect_errors.h"
#include "rownum.h"
#include "sqlite_emitter.h"

// What a name written in a statement stands for on SQLite.
namespace veska::db::dialect {

using ast::Expr;

namespace {

bool isWord(const Token& part, const char* word) {
    // A quoted name does not match, so "NEXTVAL" in quotes remains an ordinary column.
    return part.is(TokenKind::Identifier) && part.upper == word;
}

std::string quoted(const std::string& text) {
    return tokenText(Token{TokenKind::QuotedIdentifier, text, text, 0});
}

std::string joined(ast::Name::const_iterator begin, ast::Name::const_iterator end) {
    std::string out;
    for (auto it = begin; it != end; ++it) out += (it == begin ? "" : ".") + tokenText(*it);
    return out;
}

std::string upperDotted(ast::Name::const_iterator begin, ast::Name::const_iterator end) {
    return ast::dottedKey(ast::Name(begin, end));
}

bool test(const std::function<bool(const std::string&)>& f, const std::string& s) {
    // A callback that is not set counts as "no", so a context may leave out those it does not
    // need.
    return f && f(s);
}

}  // namespace

bool SqliteEmitter::isSchemaName(const ast::Name& name) const {
    // A single part is not schema-qualified, even if a schema has that name.
    return name.size() >= 2 && test(context_.isSchema, ast::key(name[0]));
}

std::string SqliteEmitter::tableName(const ast::Name& name) const {
    if (name.size() == 2 && isSchemaName(name)) return quoted(ast::dottedKey(name));
    if (name.size() > 2) unsupported("a name of more than two parts as a table");
    return joined(name.begin(), name.end());
}

std::string SqliteEmitter::name(const Expr& e) {
    const ast::Name& parts = e.name;
    if (e.outerJoin && !outerJoinAllowed_) unsupported("(+) outside a WHERE condition");
    const std::string full = ast::dottedKey(parts);
    const Token& last = parts.back();
    // S.SEQ.NEXTVAL becomes veska_nextval('S.SEQ'). NEXTVAL alone has no sequence in front and is
    // treated like other names.
    if (parts.size() >= 2 && (isWord(last, "NEXTVAL") || isWord(last, "CURRVAL"))) {
        const std::string function = isWord(last, "NEXTVAL") ? "veska_nextval" : "veska_currval";
        return function + "('" + upperDotted(parts.begin(), parts.end() - 1) + "')";
    }
    const bool unquoted = std::all_of(parts.begin(), parts.end(),
                                      [](const Token& t) { return t.is(TokenKind::Identifier); });
    if (unquoted && test(context_.isVariable, full)) return slot(BindSlot::Kind::Variable, full);
    // Oracle lets a function without arguments be called without parentheses, so a bare name can
    // be a call.
    if (test(context_.isRoutine, full)) return "veska_call('" + full + "')";
    if (parts.size() == 1 && unquoted) {
        if (full == "SYSDATE" || full == "CURRENT_DATE" || full == "SYSTIMESTAMP")
            return slot(BindSlot::Kind::Sysdate);
        if (full == "USER") return slot(BindSlot::Kind::User);
        if (isRownum(e)) {
            // The replacement is a window function, which SQLite rejects in places such as WHERE,
            // so it is written only where the flag permits.
            if (!rownumAllowed_) unsupported("ROWNUM in this position");
            return "row_number() OVER ()";
        }
    }
    if (isSchemaName(parts)) {
        // Two parts give the single quoted name used for the table, "S.T"; with three, S.T.C loses
        // its schema and becomes T.C.
        if (parts.size() == 2) return quoted(full);
        return joined(parts.begin() + 1, parts.end());
    }
    return joined(parts.begin(), parts.end());
}

}  // namespace veska::db::dialect
