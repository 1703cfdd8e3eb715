/*
 * Connects SQLite's C function interface to the SqlFunction bodies. registerFunction stores a
 * pointer to the function's description with SQLite; on each call invoke gets it back, wraps the
 * arguments in a Call and runs the body, which reads and answers through that Call.
 */
#include "sql_function_call.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

#include "date_format.h"
#include "decimal_digits.h"

namespace veska::db::dialect {
namespace {

// Below this bound a double holds every integer exactly.
constexpr double kLargestExactInteger = 9007199254740992.0;  // 2^53
constexpr double kIntegerLimit = 4611686018427387904.0;      // 2^62, far past any length

bool anyNull(const Call& call) {
    for (int i = 0; i < call.count(); ++i)
        if (call.isNull(i)) return true;
    return false;
}

// Exceptions must not pass through SQLite's C code, so they end here as SQL errors. bad_alloc is
// caught first because it is also a std::exception.
void invoke(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const auto* function = static_cast<const SqlFunction*>(sqlite3_user_data(context));
    Call call(context, argc, argv);
    try {
        if (function->nullWhenAnyArgumentNull && anyNull(call))
            call.returnNull();
        else
            function->body(call);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

}  // namespace

// An argument that was not passed reads as NULL, so bodies can test optional arguments by index.
int Call::type(int i) const {
    return i < argc_ ? sqlite3_value_type(argv_[i]) : SQLITE_NULL;
}

bool Call::isNull(int i) const {
    const int t = type(i);
    return t == SQLITE_NULL ||
           ((t == SQLITE_TEXT || t == SQLITE_BLOB) && sqlite3_value_bytes(argv_[i]) == 0);
}

// '12' is not text by this test, 'abc' is.
bool Call::isText(int i) const {
    return type(i) == SQLITE_TEXT && !isNull(i) && !readOracleNumberText(*text(i));
}

bool Call::isInteger(int i) const {
    return type(i) == SQLITE_INTEGER;
}

bool Call::isReal(int i) const {
    return type(i) == SQLITE_FLOAT;
}

std::optional<std::string> Call::text(int i) const {
    if (isNull(i)) return std::nullopt;
    switch (type(i)) {
        case SQLITE_INTEGER:
            return oracleNumberText(static_cast<std::int64_t>(sqlite3_value_int64(argv_[i])));
        case SQLITE_FLOAT:
            return oracleNumberText(sqlite3_value_double(argv_[i]));
        default: {
            // isNull has ruled out zero length, so the pointer is valid here. The length comes
            // from SQLite, so embedded zero bytes are kept.
            const auto* bytes = static_cast<const char*>(sqlite3_value_blob(argv_[i]));
            return std::string(bytes, static_cast<std::size_t>(sqlite3_value_bytes(argv_[i])));
        }
    }
}

std::optional<double> Call::number(int i) const {
    if (isNull(i)) return std::nullopt;
    const int t = type(i);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_value_double(argv_[i]);
    return parseOracleNumberText(*text(i));
}

std::optional<std::int64_t> Call::integer(int i) const {
    // Read directly, since a detour through double would turn 9007199254740993 into
    // 9007199254740992.
    if (isInteger(i)) return sqlite3_value_int64(argv_[i]);
    const auto value = number(i);
    if (!value) return std::nullopt;
    // Clamped before the cast, because converting a double outside the range of int64 is
    // undefined. -2.7 becomes -2.
    return static_cast<std::int64_t>(std::clamp(std::trunc(*value), -kIntegerLimit, kIntegerLimit));
}

std::optional<TDateTime> Call::date(int i) const {
    if (isNull(i)) return std::nullopt;
    if (isText(i)) return parseOracleDate(*text(i));
    // Numeric text such as '45000' also lands here and is taken as a day number.
    return TDateTime{*number(i)};
}

std::int64_t Call::exactInteger(int i) const {
    return sqlite3_value_int64(argv_[i]);
}

void Call::returnNull() {
    sqlite3_result_null(context_);
}

void Call::returnText(const std::string& text) {
    if (text.empty()) return returnNull();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as the string may be gone once the body
    // returns.
    sqlite3_result_text(context_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Call::returnInteger(std::int64_t value) {
    sqlite3_result_int64(context_, value);
}

void Call::returnNumber(double value) {
    // 3.0 is returned as INTEGER 3; 2.5, and any value from 2^53 up, stays REAL.
    if (std::trunc(value) == value && std::fabs(value) < kLargestExactInteger)
        return returnInteger(static_cast<std::int64_t>(value));
    returnReal(value);
}

void Call::returnReal(double value) {
    sqlite3_result_double(context_, value);
}

// Stays REAL even for a whole day number, which returnNumber would turn into an INTEGER.
void Call::returnDate(TDateTime value) {
    returnReal(value.value);
}

int registerFunction(sqlite3* db, const SqlFunction& function) {
    int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS;
    if (function.deterministic) flags |= SQLITE_DETERMINISTIC;
    // SQLite registers one argument count at a time: 1 to 3 takes three calls. The first failure
    // returns at once and leaves the lower counts registered.
    for (int n = function.minArgs; n <= function.maxArgs; ++n) {
        const int rc = sqlite3_create_function_v2(db, function.name, n, flags,
                                                  const_cast<SqlFunction*>(&function), invoke,
                                                  nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

}  // namespace veska::db::dialect
