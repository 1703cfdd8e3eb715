/*
 * Resolves a dotted name by asking the context's callbacks in a fixed order: sequence value, block
 * variable, routine, pudo-column, and at last plain column. The first match wins, so changing the
 * order changes which meaning hides another.
 */
#include <algorithm>
#include <functional>

#include "dialect_errors.h"
#include "emitter.h"
#include "rownum.h"

// What a name written in a statement stands for.
namespace veska::db::dialect {

using ast::Expr;

namespace {

bool isWord(const Token& part, const char* word) {
    return part.is(TokenKind::Identifier) && part.upper == word;
}

// A callback left unset answers false, so a context need supply only the ones it has.
bool test(const std::function<bool(const std::string&)>& f, const std::string& s) {
    return f && f(s);
}

bool isUnquoted(const ast::Name& parts) {
    return std::all_of(parts.begin(), parts.end(),
                       [](const Token& t) { return t.is(TokenKind::Identifier); });
}

}  // namespace

bool Emitter::isSchemaName(const ast::Name& name) const {
    return name.size() >= 2 && test(context_.isSchema, ast::key(name[0]));
}

std::string Emitter::name(const Expr& e) {
    const ast::Name& parts = e.name;
    if (e.outerJoin && !outerJoinAllowed_) unsupported("(+) outside a WHERE condition");
    const std::string full = ast::dottedKey(parts);
    const Token& last = parts.back();
    if (parts.size() >= 2 && (isWord(last, "NEXTVAL") || isWord(last, "CURRVAL"))) {
        // Once set, the flag stays set for the emitter's life; CURRVAL does not set it, as it
        // draws nothing.
        drawsSequence_ = drawsSequence_ || isWord(last, "NEXTVAL");
        // The sequence is named by what precedes the last part: S.SEQ.NEXTVAL gives S.SEQ.
        return sequenceValue(isWord(last, "NEXTVAL"), ast::Name(parts.begin(), parts.end() - 1));
    }
    const bool unquoted = isUnquoted(parts);
    if (const auto bound = boundValue(e)) return slot(bound->kind, bound->name);
    if (test(context_.isRoutine, full)) return routineCall(full, "");
    // Quoted or qualified forms such as T.SYSDATE skip this and stay columns.
    if (parts.size() == 1 && unquoted) {
        if (full == "SYSDATE" || full == "CURRENT_DATE" || full == "SYSTIMESTAMP") return sysdate();
        if (full == "USER") return user();
        if (isRownum(e)) {
            if (!rownumAllowed_) unsupported("ROWNUM in this position");
            return "row_number() OVER ()";
        }
    }
    return columnName(parts);
}

// Only describes the slot without taking one, so condition can ask about a node without changing
// the slot list.
std::optional<BindSlot> Emitter::boundValue(const Expr& e) const {
    if (e.kind == Expr::Kind::Parameter) return BindSlot{BindSlot::Kind::Parameter, e.text};
    if (e.kind != Expr::Kind::Name) return std::nullopt;
    const std::string full = ast::dottedKey(e.name);
    if (isUnquoted(e.name) && test(context_.isVariable, full))
        return BindSlot{BindSlot::Kind::Variable, full};
    return std::nullopt;
}

// A column, qualified or not; "S.T" of a schema table is its table name.
std::string Emitter::columnName(const ast::Name& parts) {
    const bool schema = isSchemaName(parts);
    if (schema && parts.size() == 2) return tableName(parts);
    std::string out;
    // S.T.C loses its schema and becomes T.C, matching the alias that tableRef writes.
    for (auto it = parts.begin() + (schema ? 1 : 0); it != parts.end(); ++it)
        out += (out.empty() ? "" : ".") + identifier(*it);
    return out;
}

}  // namespace veska::db::dialect
