/*
 * Writes calls by trying the most specific meaning first: a stored routine, then the functions
 * with a common form, then the target's own function method. Arguments go back through expr, so
 * nested calls follow the same path. plainCall serves targets that only need another name for the
 * function.
 */
#include "../database_error.h"
#include "dialect_errors.h"
#include "emitter.h"

// Function calls: stored routines and the Oracle functions whose form is the same on every
// target; the rest is the target's.
namespace veska::db::dialect {

using ast::Expr;

void requireArguments(const Expr& e, std::size_t least, std::size_t most) {
    if (e.args.size() < least || e.args.size() > most) wrongArgumentCount(e.name[0].upper);
}

std::string Emitter::call(const Expr& e) {
    const std::string full = ast::dottedKey(e.name);
    // Routines come first, so a stored routine named NVL hides the built-in one.
    if (context_.isRoutine && context_.isRoutine(full)) {
        if (e.over || e.starArg || e.distinct) unsupported("OVER or DISTINCT on a stored routine");
        return routineCall(full, list(e.args));
    }
    // From here on only a single unquoted name can be a function; a dotted or quoted one that is
    // no routine is an error.
    if (e.name.size() > 1 || !e.name[0].is(TokenKind::Identifier))
        throw DatabaseError("ORA-00904: \"" + full + "\": invalid identifier");
    const std::string& f = e.name[0].upper;
    if (f == "NVL") {
        requireArguments(e, 2, 2);
        return "coalesce(" + expr(*e.args[0]) + ", " + fallback(*e.args[0], *e.args[1]) + ")";
    }
    if (f == "NVL2") {
        requireArguments(e, 3, 3);
        return "CASE WHEN " + operand(*e.args[0], 5, false) + " IS NOT NULL THEN " +
               expr(*e.args[1]) + " ELSE " + expr(*e.args[2]) + " END";
    }
    if (f == "DECODE") return decode(e);
    return function(e);
}

// DECODE matches NULL to NULL, and CASE evaluates only the branch it chooses.
std::string Emitter::decode(const Expr& e) {
    if (e.args.size() < 3) wrongArgumentCount("DECODE");
    const std::string subject = operand(*e.args[0], 5, false);
    std::string out = "CASE";
    std::size_t i = 1;
    // Pairs start at index 1, and a value left over is the default: DECODE(x, 1, 'a', 'b') stops
    // at i = 3 and writes ELSE 'b'. Without a default, CASE yields NULL as DECODE does.
    for (; i + 1 < e.args.size(); i += 2)
        out += " WHEN " + sameValue(subject, operand(*e.args[i], 5, true)) + " THEN " +
               expr(*e.args[i + 1]);
    if (i < e.args.size()) out += " ELSE " + expr(*e.args[i]);
    return out + " END";
}

std::string Emitter::trim(const Expr& e) {
    const std::string function = e.op == "LEADING"    ? "ltrim"
                                 : e.op == "TRAILING" ? "rtrim"
                                                      : "trim";
    std::string out = function + "(" + expr(*e.args[0]);
    // The second argument, when present, is the set of characters to strip.
    if (e.args.size() > 1) out += ", " + expr(*e.args[1]);
    return out + ")";
}

// The call as written, by the target's name for it.
std::string Emitter::plainCall(const std::string& name, const Expr& e) {
    std::string out = name + "(";
    if (e.starArg) out += "*";
    if (e.distinct) out += "DISTINCT ";
    out += list(e.args) + ")";
    if (e.over) out += window(*e.over);
    return out;
}

}  // namespace veska::db::dialect
