#include <algorithm>
#include <cmath>

#include "../database_error.h"
#include "date_format.h"
#include "date_truncation.h"
#include "decimal_digits.h"
#include "number_format.h"
#include "oracle_function_lists.h"

namespace veska::db::dialect {
namespace {

std::string optionalText(const Call& call, int i) {
    return call.count() > i ? *call.text(i) : "";
}

// TO_CHAR: a number model formats a number, any other model a date (a day number); without
// a model a number is written as Oracle writes it and text stays as it is.
void toChar(Call& call) {
    if (call.count() == 1) return call.returnText(*call.text(0));
    const std::string model = *call.text(1);
    if (isNumberModel(model))
        return call.returnText(formatOracleNumber(*call.number(0), model, optionalText(call, 2)));
    call.returnText(formatOracleDate(*call.date(0), model));
}

void toNumber(Call& call) {
    if (call.count() == 1) return call.returnNumber(*call.number(0));
    call.returnNumber(parseOracleNumber(*call.text(0), *call.text(1), optionalText(call, 2)));
}

DecimalDigits digitsOf(const Call& call, int i) {
    if (call.isInteger(i)) return DecimalDigits::fromInteger(call.exactInteger(i));
    return DecimalDigits::fromDouble(*call.number(i));
}

// The result keeps the argument's storage class, so that a REAL day number stays REAL.
void returnLike(Call& call, int i, const DecimalDigits& value) {
    if (call.isInteger(i)) return call.returnInteger(static_cast<std::int64_t>(value.toDouble()));
    if (call.isReal(i)) return call.returnReal(value.toDouble());
    call.returnNumber(value.toDouble());
}

// TRUNC and ROUND: a text second argument that is not a number is a date model.
void truncOrRound(Call& call, bool round) {
    if (call.count() > 1 && call.isText(1)) {
        const TDateTime date = *call.date(0);
        const std::string model = *call.text(1);
        return call.returnDate(round ? roundDate(date, model) : truncateDate(date, model));
    }
    const auto decimals = static_cast<int>(
        std::clamp<std::int64_t>(call.count() > 1 ? *call.integer(1) : 0, -400, 400));
    if (call.isInteger(0) && decimals >= 0) return call.returnInteger(call.exactInteger(0));
    DecimalDigits d = digitsOf(call, 0);
    if (round)
        d.roundHalfAwayFromZero(decimals);
    else
        d.truncate(decimals);
    returnLike(call, 0, d);
}

void trunc(Call& call) {
    truncOrRound(call, false);
}
void round(Call& call) {
    truncOrRound(call, true);
}

// MOD takes the sign of the dividend, and a zero divisor returns the dividend.
void mod(Call& call) {
    if (call.isInteger(0) && call.isInteger(1)) {
        const std::int64_t a = call.exactInteger(0), b = call.exactInteger(1);
        return call.returnInteger(b == 0 ? a : b == -1 ? 0 : a % b);
    }
    const double a = *call.number(0), b = *call.number(1);
    call.returnNumber(b == 0 ? a : std::fmod(a, b));
}

void divide(Call& call) {
    const double divisor = *call.number(1);
    if (divisor == 0) throw DatabaseError("ORA-01476: divisor is equal to zero");
    call.returnNumber(*call.number(0) / divisor);
}

constexpr SqlFunction kFunctions[] = {
    {"ora_divide", 2, 2, divide}, {"to_char", 1, 3, toChar}, {"to_number", 1, 3, toNumber},
    {"trunc", 1, 2, trunc},       {"round", 1, 2, round},    {"mod", 2, 2, mod},
};

}  // namespace

std::span<const SqlFunction> oracleNumberFunctions() {
    return kFunctions;
}

}  // namespace veska::db::dialect
