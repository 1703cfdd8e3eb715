#pragma once

#include <string>

namespace veska::db::dialect {

// A number format model taken apart.
struct NumberModel {
    enum class Sign { Default, LeadingS, TrailingS, TrailingMinus, Brackets };

    bool fillMode = false;  // FM: no padding, no trailing zeros in 9 positions
    bool dollar = false;
    Sign sign = Sign::Default;
    std::string integerPattern;   // '9', '0' and group separators ('G' or ',') left of the point
    std::string fractionPattern;  // '9' and '0' right of the point
    char decimalElement = 0;      // 'D', '.' or 0 when the model has no decimal point
    int shift = 0;                // digits after V: the value is multiplied by 10^shift

    int integerPositions() const;
    int width() const;  // characters of the output without FM
};

// Takes a model apart; raises DatabaseError (ORA-01481) for a model Oracle would refuse or
// that uses an element this engine does not support.
NumberModel parseNumberModel(const std::string& model);

// Decimal and group characters of an NLS parameter text ("" gives '.' and ',').
struct NumericCharacters {
    char decimal = '.';
    char group = ',';
};
NumericCharacters parseNumericCharacters(const std::string& nls);

}  // namespace veska::db::dialect
