/*
 * Turns the SQLSTATE and text of a server error into a message that starts with an Oracle error
 * code. The checks run in a fixed order: text with its own ORA- or PLS- code passes unchanged, a
 * state that means the connection is gone gets the one-line form, and the rest is looked up by
 * state with the server's text added in parentheses. Nothing is kept between calls.
 */
#include "postgres_errors.h"

#include <utility>

namespace veska::db::postgres {
namespace {

constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
    {"23505", "ORA-00001: unique constraint violated"},
    {"23502", "ORA-01400: cannot insert NULL"},
    {"23514", "ORA-02290: check constraint violated"},
    {"22012", "ORA-01476: divisor is equal to zero"},
    {"22001", "ORA-12899: value too large for column"},
    {"22003", "ORA-01438: value larger than specified precision allowed for this column"},
    {"22P02", "ORA-01722: invalid number"},
    {"40P01", "ORA-00060: deadlock detected while waiting for resource"},
    {"55P03", "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"},
    {"57014", "ORA-01013: user requested cancel of current operation"},
    {"42P01", "ORA-00942: table or view does not exist"},
    {"42703", "ORA-00904: invalid identifier"},
    {"42883", "ORA-00904: invalid identifier"},
    {"42601", "ORA-00900: invalid SQL statement"},
    {"42804", "ORA-00932: inconsistent datatypes"},
    {"28P01", "ORA-01017: invalid username/password; logon denied"},
    {"42501", "ORA-01031: insufficient privileges"},
};

// Class 08 holds the connection exceptions; 57P01, 57P02 and 57P03 are administrator shutdown,
// crash shutdown and server not accepting connections. 57014, a cancelled query, stays out because
// the connection survives it.
bool connectionLost(std::string_view state) {
    return state.starts_with("08") || state == "57P01" || state == "57P02" || state == "57P03";
}

std::string_view codeFor(std::string_view state, std::string_view message) {
    // One state covers both directions of a foreign key failure, so the message text decides
    // between child and parent.
    if (state == "23503")
        return message.find("still referenced") != std::string_view::npos
                   ? "ORA-02292: integrity constraint violated - child record found"
                   : "ORA-02291: integrity constraint violated - parent key not found";
    for (const auto& [sqlState, code] : kCodes)
        if (sqlState == state) return code;
    return "ORA-03113: engine error";
}

}  // namespace

// libpq's text runs over several lines ("FATAL: …", "server closed the connection…"):
// one line for the operator.
std::string lostConnectionMessage(std::string_view message) {
    std::string text;
    for (char c : message) {
        const bool space = c == '\n' || c == '\t' || c == ' ';
        // A blank is added only after a non-blank, so runs collapse and leading ones vanish:
        // "a\n\tb" becomes "a b".
        if (!space || (!text.empty() && text.back() != ' ')) text += space ? ' ' : c;
    }
    // The loop leaves at most one trailing blank, so one pop is enough.
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return "ORA-03113: end-of-file on communication channel (" + text + ")";
}

std::string oracleMessage(std::string_view state, std::string_view message) {
    if (message.starts_with("ORA-") || message.starts_with("PLS-")) return std::string(message);
    if (connectionLost(state)) return lostConnectionMessage(message);
    return std::string(codeFor(state, message)) + " (" + std::string(message) + ")";
}

}  // namespace veska::db::postgres
