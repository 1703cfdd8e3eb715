/*
 * Translates between exception names, Oracle codes and message texts, and words the compile
 * errors. An engine error carries its code only inside its text, so predefinedMessage writes the
 * form that oraCodeOf reads back. User exceptions are told apart by their type and id instead.
 */
#include "plsql_errors.h"

#include <cctype>
#include <cstdio>

namespace veska::db::dialect::plsql {
namespace {

struct Predefined {
    const char* name;
    int code;
    const char* text;
};

// Codes are stored without the minus sign, and texts without the "ORA-nnnnn: " prefix that
// predefinedMessage adds.
constexpr Predefined kPredefined[] = {
    {"NO_DATA_FOUND", 1403, "no data found"},
    {"TOO_MANY_ROWS", 1422, "exact fetch returns more than requested number of rows"},
    {"DUP_VAL_ON_INDEX", 1, "unique constraint violated"},
    {"ZERO_DIVIDE", 1476, "divisor is equal to zero"},
    {"VALUE_ERROR", 6502, "PL/SQL: numeric or value error"},
    {"INVALID_NUMBER", 1722, "invalid number"},
};

// No code in the text: a failure inside the engine's own code, as Oracle's internal error.
constexpr int kInternalErrorCode = 600;

}  // namespace

// The text holds ORA-06510, so code that reads error texts must test for this type first or it
// would see 6510.
UserException::UserException(int id, const std::string& name)
    : DatabaseError("ORA-06510: PL/SQL: unhandled user-defined exception (" + name + ")"),
      id_(id) {}

int predefinedException(const std::string& upperName) {
    for (const auto& p : kPredefined)
        if (upperName == p.name) return p.code;
    return 0;
}

std::string predefinedMessage(int oraCode) {
    char code[16];
    // Padding to five digits matters, since oraCodeOf ignores shorter numbers: code 1 becomes
    // "ORA-00001: ".
    std::snprintf(code, sizeof code, "ORA-%05d: ", oraCode);
    for (const auto& p : kPredefined)
        if (p.code == oraCode) return code + std::string(p.text);
    return code + std::string("error");
}

// An "ORA-" with fewer than five digits after it is passed over and the search goes on: "ORA-12
// ORA-01403" gives 1403.
int oraCodeOf(const std::string& message) {
    for (auto at = message.find("ORA-"); at != std::string::npos;
         at = message.find("ORA-", at + 1)) {
        int code = 0;
        std::size_t digits = 0;
        while (digits < 5 && at + 4 + digits < message.size() &&
               std::isdigit(static_cast<unsigned char>(message[at + 4 + digits])))
            code = code * 10 + (message[at + 4 + digits++] - '0');
        if (digits == 5) return code;
    }
    return 0;
}

// The user exception test must come first because its text also carries a code. Otherwise 1403
// gives 100, 1476 gives -1476, and a text without a code gives -600.
int sqlCodeOf(const std::exception& error) {
    if (dynamic_cast<const UserException*>(&error)) return 1;
    const int code = oraCodeOf(error.what());
    if (code == 1403) return 100;
    return -(code ? code : kInternalErrorCode);
}

void unsupported(const std::string& construct) {
    compileError("PLS-00103: construct not supported by the embedded engine: " + construct);
}

void undeclared(const std::string& name) {
    compileError("PLS-00201: identifier '" + name + "' must be declared");
}

void compileError(const std::string& message) {
    throw DatabaseError(message);
}

}  // namespace veska::db::dialect::plsql
