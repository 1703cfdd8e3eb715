/*
 * Converts numbers to text and back under a parsed NumberModel. Formatting takes the decimal
 * digits of the double, applies the V shift, rounds, and then assembles integer part, point,
 * fraction, sign and padding in that order. Reading works inward instead: it strips the sign and
 * the dollar, splits the digits at the point and rebuilds a plain decimal literal for conversion.
 * Both directions take their separators from the same NLS text.
 */
#include "number_format.h"

#include <algorithm>
#include <charconv>

#include "decimal_digits.h"
#include "number_model.h"
#include "platform/db/database_error.h"
#include "platform/db/utf8_text.h"

namespace veska::db::dialect {
namespace {

bool isDigitElement(char c) {
    return c == '9' || c == '0';
}

// Digits right of the point; FM drops trailing zeros that stand in 9 positions.
std::string fractionText(const NumberModel& m, const DecimalDigits& d) {
    std::string text = d.fractionDigits(static_cast<int>(m.fractionPattern.size()));
    // The last character is checked against the pattern position of the same index. Pattern 909
    // with digits 500 drops the last 0, then stops at the 0 position and leaves 50.
    if (m.fillMode)
        while (!text.empty() && text.back() == '0' && m.fractionPattern[text.size() - 1] == '9')
            text.pop_back();
    return text;
}

struct IntegerText {
    std::string text;
    int padding = 0;  // positions left blank
};

// Digits right-aligned in the pattern: a '0' forces digits from its position to the point;
// a group separator shows only when a digit stands left of it.
IntegerText integerText(const NumberModel& m, const std::string& digits, int minimumDigits,
                        NumericCharacters chars) {
    const auto& pattern = m.integerPattern;
    const auto firstZero = pattern.find('0');
    // Counts the digit positions from the first 0 to the point, leaving out separators: 9G099
    // forces three digits.
    const auto forced = firstZero == std::string::npos
                            ? 0
                            : std::count_if(pattern.begin() + static_cast<long>(firstZero),
                                            pattern.end(), isDigitElement);
    const int n = static_cast<int>(digits.size());
    const int printed = std::max({n, static_cast<int>(forced), minimumDigits});
    IntegerText out;
    int k = 0;  // digit positions already passed, from the right
    // Pattern 9G999 with 1234 emits 4, 3, 2, then the separator because k = 3 is below 4, then 1.
    // With 234, printed is 3, so the separator and the leading 9 both become padding.
    for (auto p = pattern.rbegin(); p != pattern.rend(); ++p) {
        const bool digit = isDigitElement(*p);
        if (k < printed) {
            const char sep = *p == 'G' ? chars.group : ',';
            out.text.insert(
                out.text.begin(),
                digit ? (k < n ? digits[static_cast<std::size_t>(n - 1 - k)] : '0') : sep);
        } else {
            ++out.padding;
        }
        if (digit) ++k;
    }
    return out;
}

std::string withSign(const NumberModel& m, const std::string& core, bool negative) {
    // A positive number keeps a blank where the minus or brackets would stand, so both signs have
    // equal width; FM removes it.
    const std::string blank = m.fillMode ? "" : " ";
    switch (m.sign) {
        case NumberModel::Sign::LeadingS:
            return (negative ? "-" : "+") + core;
        case NumberModel::Sign::TrailingS:
            return core + (negative ? "-" : "+");
        case NumberModel::Sign::TrailingMinus:
            return core + (negative ? "-" : blank);
        case NumberModel::Sign::Brackets:
            return negative ? "<" + core + ">" : blank + core + blank;
        case NumberModel::Sign::Default:
            break;
    }
    return (negative ? "-" : blank) + core;
}

// Strips the sign the model allows; returns whether the text was negative.
bool takeSign(const NumberModel& m, std::string& t) {
    const auto fail = [] { return DatabaseError("ORA-01722: invalid number"); };
    const auto take = [&t](bool front) {
        const char c = front ? t.front() : t.back();
        t.erase(front ? t.begin() : t.end() - 1);
        return c;
    };
    if (t.empty()) throw fail();
    switch (m.sign) {
        case NumberModel::Sign::LeadingS:
        case NumberModel::Sign::TrailingS: {
            const bool front = m.sign == NumberModel::Sign::LeadingS;
            const char c = front ? t.front() : t.back();
            // With an S element the sign is mandatory: plain 12 is refused under S99.
            if (c != '+' && c != '-') throw fail();
            return take(front) == '-';
        }
        case NumberModel::Sign::TrailingMinus:
            return t.back() == '-' && take(false) == '-';
        case NumberModel::Sign::Brackets:
            // Text without both brackets counts as positive; a stray < or > is left in place and
            // refused by the digit loop in parseOracleNumber().
            if (t.size() < 2 || t.front() != '<' || t.back() != '>') return false;
            t = t.substr(1, t.size() - 2);
            return true;
        case NumberModel::Sign::Default:
            break;
    }
    // take() runs for a plus too, so that sign is removed although the result is false.
    return (t.front() == '-' || t.front() == '+') && take(true) == '-';
}

}  // namespace

bool isNumberModel(const std::string& model) {
    bool quoted = false;
    for (char c : model) {
        // Digits within double quotes do not count, and an unclosed quote hides the rest of the
        // model.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && isDigitElement(c))
            return true;
    }
    return false;
}

std::string formatOracleNumber(double value, const std::string& model, const std::string& nls) {
    const NumberModel m = parseNumberModel(model);
    const NumericCharacters chars = parseNumericCharacters(nls);
    DecimalDigits d = DecimalDigits::fromDouble(value);
    if (!d.isZero()) d.exponent += m.shift;
    // Rounding must come before the width test: 9.96 under 9.9 becomes 10.0, whose two integer
    // digits exceed the single position, and the result is ####.
    d.roundHalfAwayFromZero(static_cast<int>(m.fractionPattern.size()));
    const std::string digits = d.integerDigits();
    if (static_cast<int>(digits.size()) > m.integerPositions())
        return std::string(static_cast<std::size_t>(m.width()), '#');
    const std::string fraction = fractionText(m, d);
    // Zero under 99 has neither integer nor fraction digits, so one 0 is forced. A value of 0.5
    // under 9.9 has a fraction and prints .5 without it.
    const bool showZero = digits.empty() && fraction.empty();
    const IntegerText integer = integerText(m, digits, showZero ? 1 : 0, chars);
    std::string core = (m.dollar ? "$" : "") + integer.text;
    if (m.decimalElement) core += m.decimalElement == 'D' ? chars.decimal : '.';
    core += fraction;
    const std::string text = withSign(m, core, d.negative);
    // Padding goes outside the sign, which keeps the sign next to the number: -5 under 999 gives
    // two blanks and then -5.
    return m.fillMode ? text : std::string(static_cast<std::size_t>(integer.padding), ' ') + text;
}

double parseOracleNumber(const std::string& text, const std::string& model,
                         const std::string& nls) {
    const NumberModel m = parseNumberModel(model);
    const NumericCharacters chars = parseNumericCharacters(nls);
    std::string t = trimmed(text);
    const bool negative = takeSign(m, t);
    // The dollar is looked for after the sign is gone, so -$5 is accepted and $-5 is not.
    if (m.dollar && !t.empty() && t.front() == '$') t.erase(0, 1);
    const bool groupG = m.integerPattern.find('G') != std::string::npos;
    const bool groupComma = m.integerPattern.find(',') != std::string::npos;
    // point is 0 when the model has no decimal element, and the loop then accepts no decimal
    // point.
    const char point = m.decimalElement == 'D' ? chars.decimal : m.decimalElement;
    std::string integer, fraction;
    bool afterPoint = false;
    for (char c : t) {
        if (c >= '0' && c <= '9')
            (afterPoint ? fraction : integer) += c;
        else if (point && c == point && !afterPoint)
            afterPoint = true;
        else if (afterPoint || !((groupG && c == chars.group) || (groupComma && c == ',')))
            throw DatabaseError("ORA-01722: invalid number");
    }
    if ((integer.empty() && fraction.empty()) ||
        static_cast<int>(integer.size()) > m.integerPositions() ||
        fraction.size() > m.fractionPattern.size())
        throw DatabaseError("ORA-01722: invalid number");
    // The exponent undoes the V shift: 125 under 99V9 becomes 125.0e-1, which is 12.5. The added 0
    // guarantees a digit after the point when fraction is empty.
    const std::string number =
        (integer.empty() ? "0" : integer) + "." + fraction + "0e-" + std::to_string(m.shift);
    double value = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return negative ? -value : value;
}

}  // namespace veska::db::dialect
