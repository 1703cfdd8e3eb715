#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace veska::db::dialect {

// A number as decimal digits, so that rounding and formatting work on the digits a user
// sees (1.005 rounds to 1.01 as Oracle's decimal NUMBER does, not as the binary double would).
// value = (negative ? -1 : 1) * 0.d1d2d3... * 10^exponent.
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for zero
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    static DecimalDigits fromDouble(double value);  // at most 15 significant digits
    static DecimalDigits fromInteger(std::int64_t value);
    double toDouble() const;

    // Keep `decimals` digits after the point (negative: round to tens, hundreds...).
    // The sign is kept even when the result is zero; callers decide how to show it.
    void roundHalfAwayFromZero(int decimals);
    void truncate(int decimals);

    // Digits left of the point ("" for zero) and the first `count` digits right of it.
    std::string integerDigits() const;
    std::string fractionDigits(int count) const;
};

// A number as Oracle's TO_CHAR without a format shows it: "0.5" is ".5", no trailing zeros,
// scientific notation only when the plain text would exceed 40 characters.
std::string oracleNumberText(double value);
std::string oracleNumberText(std::int64_t value);

// A number written the way Oracle reads text without a format: optional sign, digits with an
// optional "." and exponent, surrounding blanks allowed. Raises DatabaseError (ORA-01722).
double parseOracleNumberText(const std::string& text);
// The same, without raising: nullopt when the text is not such a number.
std::optional<double> readOracleNumberText(const std::string& text);

}  // namespace veska::db::dialect
