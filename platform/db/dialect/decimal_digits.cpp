/*
 * Converts numbers to and from Oracle's text form, using decimal digits in between for output. A
 * DecimalDigits stands for 0.ddd times ten to the power of `exponent`, with a separate sign, and
 * zero has no digits. Doubles get there through their scientific text and are cut to the digits
 * they can be trusted with. Trailing zeros are stripped after each step that may leave some, so
 * equal values have equal digits. Reading text skips this form and goes straight to a double.
 */
#include "decimal_digits.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/db/database_error.h"
#include "platform/db/utf8_text.h"

namespace veska::db::dialect {
namespace {

// Counts the sign and the point too; text longer than this is written in scientific form.
constexpr std::size_t kMaxPlainTextLength = 40;
// A double carries 15 significant decimal digits safely; further digits are binary noise
// (0.1 + 0.2 is 0.3 here, as in Oracle's decimal arithmetic).
constexpr int kSignificantDigits = 15;

// Loses nothing, since the exponent holds the magnitude. A string of zeros becomes empty, which is
// how zero is stored.
void stripTrailingZeros(std::string& digits) {
    const auto last = digits.find_last_not_of('0');
    digits.erase(last == std::string::npos ? 0 : last + 1);
}

// Reads "[-]d[.ddd]e[+-]x" as written by std::to_chars in scientific form.
DecimalDigits fromScientific(const std::string& text) {
    DecimalDigits d;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        d.negative = true;
        ++pos;
    }
    const auto e = text.find('e', pos);
    for (std::size_t i = pos; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    // The added 1 moves the point from behind the first digit to in front of it: "1.25e+03"
    // becomes digits 125 and exponent 4, which is 0.125 * 10^4.
    d.exponent = std::atoi(text.c_str() + e + 1) + 1;
    const auto first = d.digits.find_first_not_of('0');
    // Returning a fresh value also drops the sign, so -0.0 becomes plain zero.
    if (first == std::string::npos) return DecimalDigits{};
    stripTrailingZeros(d.digits);
    return d;
}

// Needs at least one digit, so zero must be handled before the call, as numberText does. Digits
// 125 with exponent 45 give "1.25E+44", and the exponent has two digits or more.
std::string scientificText(const DecimalDigits& d) {
    const int e = d.exponent - 1;
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    text += e < 0 ? "E-" : "E+";
    const std::string magnitude = std::to_string(std::abs(e));
    return text + (magnitude.size() < 2 ? "0" : "") + magnitude;
}

std::string numberText(const DecimalDigits& d) {
    if (d.isZero()) return "0";
    // Digits 125 with exponent 1 have two decimals and give "1.25". With exponent -1 they have
    // four and give ".0125", without a zero before the point.
    const int fractionCount = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
    std::string text = d.negative ? "-" : "";
    text += d.integerDigits();
    if (fractionCount > 0) text += "." + d.fractionDigits(fractionCount);
    return text.size() > kMaxPlainTextLength ? scientificText(d) : text;
}

}  // namespace

DecimalDigits DecimalDigits::fromDouble(double value) {
    // Infinity and NaN have to stop here, because their text has no exponent for fromScientific to
    // find.
    if (!std::isfinite(value)) throw DatabaseError("ORA-01426: numeric overflow");
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    DecimalDigits d = fromScientific(std::string(buffer, end.ptr));
    // Rounding keeps exponent + decimals digits, so this argument leaves exactly 15 whatever the
    // magnitude. 0.30000000000000004 comes out as 0.3.
    d.roundHalfAwayFromZero(kSignificantDigits - d.exponent);
    return d;
}

DecimalDigits DecimalDigits::fromInteger(std::int64_t value) {
    if (value == 0) return {};
    DecimalDigits d;
    d.negative = value < 0;
    std::string text = std::to_string(value);
    // The sign is cut from the text and the number is never negated, as the smallest 64-bit
    // integer has no positive counterpart.
    if (d.negative) text.erase(0, 1);
    // Must be taken before the zeros are stripped: 1200 has exponent 4 and digits 12.
    d.exponent = static_cast<int>(text.size());
    d.digits = text;
    stripTrailingZeros(d.digits);
    return d;
}

double DecimalDigits::toDouble() const {
    if (isZero()) return 0.0;
    const std::string text = "0." + digits + "e" + std::to_string(exponent);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return negative ? -value : value;
}

// `decimals` may be negative to round left of the point: 1250 with -2 keeps two digits, sees the 5
// and gives 1300.
void DecimalDigits::roundHalfAwayFromZero(int decimals) {
    const int keep = exponent + decimals;
    if (keep >= static_cast<int>(digits.size())) return;
    // The cut lies above the first digit by at least one place, so the result is zero: 0.04 to no
    // decimals. With `keep` at 0 the first digit still decides, and 0.5 becomes 1.
    if (keep < 0) {
        digits.clear();
        return;
    }
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // Nines at the end turn into zeros and carry to the left, so they are dropped: 1.96 to one
        // decimal gives 2. If all kept digits are nines, the number grows by one place: 9.96 gives
        // digits 1 with exponent 2, which is 10.
        int i = keep - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') --i;
        if (i < 0) {
            digits = "1";
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
            digits.resize(static_cast<std::size_t>(i) + 1);
        }
    }
    stripTrailingZeros(digits);
}

// Cuts toward zero for both signs: -1.29 to one decimal is -1.2. A cut above the first digit
// leaves no digits, hence zero.
void DecimalDigits::truncate(int decimals) {
    const int keep = exponent + decimals;
    if (keep >= static_cast<int>(digits.size())) return;
    digits.resize(static_cast<std::size_t>(std::max(keep, 0)));
    stripTrailingZeros(digits);
}

// Empty for values below 1, so the caller decides about a leading zero. Digits 12 with exponent 4
// are filled up to "1200".
std::string DecimalDigits::integerDigits() const {
    if (isZero() || exponent <= 0) return {};
    const auto count = static_cast<std::size_t>(exponent);
    std::string text = digits.substr(0, count);
    if (text.size() < count) text.append(count - text.size(), '0');
    return text;
}

// Places outside the stored digits read as 0 on both sides: digits 125 with exponent -1 and a
// count of 6 give "012500". Digits past `count` are left off without rounding.
std::string DecimalDigits::fractionDigits(int count) const {
    std::string text;
    for (int j = 0; j < count; ++j) {
        const int index = exponent + j;
        const bool inside = index >= 0 && index < static_cast<int>(digits.size());
        text += inside ? digits[static_cast<std::size_t>(index)] : '0';
    }
    return text;
}

std::string oracleNumberText(double value) {
    return numberText(DecimalDigits::fromDouble(value));
}

// Does not go through DecimalDigits::fromDouble, so an integer keeps all its digits and not just
// the first 15.
std::string oracleNumberText(std::int64_t value) {
    return std::to_string(value);
}

std::optional<double> readOracleNumberText(const std::string& text) {
    std::string t = trimmed(text);
    // std::from_chars takes no plus sign, so one is removed here. "+-5" keeps its plus and is
    // therefore rejected.
    if (t.size() > 1 && t[0] == '+' && t[1] != '-') t.erase(0, 1);
    const std::size_t body = t.starts_with('-') ? 1 : 0;
    // Shuts out "inf" and "nan", which std::from_chars would accept as numbers.
    const bool startsWell =
        body < t.size() && (std::isdigit(static_cast<unsigned char>(t[body])) || t[body] == '.');
    double value = 0.0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Tested before the overflow, so only text that is a number to its end can raise it: "1e999"
    // throws, while "1e999x" and an empty text give nullopt.
    if (!startsWell || ec == std::errc::invalid_argument || end != t.data() + t.size())
        return std::nullopt;
    if (ec == std::errc::result_out_of_range) throw DatabaseError("ORA-01426: numeric overflow");
    return value;
}

double parseOracleNumberText(const std::string& text) {
    const auto value = readOracleNumberText(text);
    if (!value) throw DatabaseError("ORA-01722: invalid number");
    return *value;
}

}  // namespace veska::db::dialect
