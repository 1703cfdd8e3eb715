/*
 * Takes a number format model apart in one pass from left to right: prefixes first, then digits,
 * separators and point, then an optional sign element that must end the text. The helpers fill one
 * NumberModel in turn and test what it already holds to refuse repeated or conflicting elements.
 * The NLS separator text is parsed independently of the model.
 */
#include "number_model.h"

#include <algorithm>
#include <cctype>

#include "platform/db/database_error.h"

namespace veska::db::dialect {
namespace {

[[noreturn]] void badModel() {
    throw DatabaseError("ORA-01481: invalid number format model");
}

bool isDigitElement(char c) {
    return c == '9' || c == '0';
}

std::string upperAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// FM, a leading S and $ may come in any order before the digits.
std::size_t readPrefixes(const std::string& m, NumberModel& r) {
    std::size_t i = 0;
    for (;;) {
        // Each prefix is accepted once. At the end of the text m[i] reads the terminating null, so
        // the loop also returns for an empty model.
        if (m.compare(i, 2, "FM") == 0 && !r.fillMode) {
            r.fillMode = true;
            i += 2;
        } else if (m[i] == 'S' && r.sign == NumberModel::Sign::Default) {
            r.sign = NumberModel::Sign::LeadingS;
            ++i;
        } else if (m[i] == '$' && !r.dollar) {
            r.dollar = true;
            ++i;
        } else {
            return i;
        }
    }
}

// A sign element after the digits; returns false when the rest is not one.
bool readSuffix(const std::string& rest, NumberModel& r) {
    // Only one sign element is allowed: in S99MI the suffix is declined here, and the M then
    // reaches badModel().
    if (r.sign != NumberModel::Sign::Default) return false;
    if (rest == "S")
        r.sign = NumberModel::Sign::TrailingS;
    else if (rest == "MI")
        r.sign = NumberModel::Sign::TrailingMinus;
    else if (rest == "PR")
        r.sign = NumberModel::Sign::Brackets;
    else
        return false;
    return true;
}

void readBodyElement(char c, bool& afterV, NumberModel& r) {
    const bool afterPoint = r.decimalElement != 0;
    if (isDigitElement(c)) {
        // Digits after V count twice, as integer positions and as shift: 99V9 gives the pattern
        // 999 and shift 1.
        if (afterV) ++r.shift;
        (afterPoint ? r.fractionPattern : r.integerPattern) += c;
    } else if ((c == ',' || c == 'G') && !afterPoint && !afterV && !r.integerPattern.empty()) {
        // A separator needs a digit before it and may not follow the point or V, so ,999 is
        // refused.
        r.integerPattern += c;
    } else if ((c == '.' || c == 'D') && !afterPoint && !afterV) {
        r.decimalElement = c;
    } else if (c == 'V' && !afterPoint && !afterV) {
        afterV = true;
    } else {
        badModel();
    }
}

}  // namespace

int NumberModel::integerPositions() const {
    return static_cast<int>(
        std::count_if(integerPattern.begin(), integerPattern.end(), isDigitElement));
}

int NumberModel::width() const {
    // Brackets take two characters; every other form reserves one for the sign, even when it
    // prints blank. The model 99.9 is therefore 5 wide.
    const int signWidth = sign == Sign::Brackets ? 2 : 1;
    return static_cast<int>(integerPattern.size() + fractionPattern.size()) +
           (decimalElement ? 1 : 0) + (dollar ? 1 : 0) + signWidth;
}

NumberModel parseNumberModel(const std::string& model) {
    const std::string m = upperAscii(model);
    if (m.find("EEEE") != std::string::npos)
        throw DatabaseError("ORA-01481: invalid number format model (EEEE is not supported)");
    NumberModel r;
    bool afterV = false;
    for (std::size_t i = readPrefixes(m, r); i < m.size(); ++i) {
        // readSuffix() compares the whole remainder, so a match ends the scan, and 99S9 fails
        // because S9 is no suffix.
        if (!isDigitElement(m[i]) && readSuffix(m.substr(i), r)) break;
        readBodyElement(m[i], afterV, r);
    }
    // Refuses models made of other elements only, such as S or a lone point.
    if (r.integerPositions() + static_cast<int>(r.fractionPattern.size()) == 0) badModel();
    return r;
}

NumericCharacters parseNumericCharacters(const std::string& nls) {
    if (nls.empty()) return {};
    const auto bad = [] {
        return DatabaseError("ORA-12702: invalid NLS parameter string used in SQL function");
    };
    const std::string text = upperAscii(nls);
    const std::string key = "NLS_NUMERIC_CHARACTERS";
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos || text.compare(i, key.size(), key) != 0) throw bad();
    i = text.find_first_not_of(' ', i + key.size());
    if (i == std::string::npos || text[i] != '=') throw bad();
    i = text.find_first_not_of(' ', i + 1);
    // The value must be exactly two characters between quotes, at i to i + 3; the length is tested
    // before those positions are read.
    if (i == std::string::npos || i + 3 >= text.size() || text[i] != '\'' || text[i + 3] != '\'')
        throw bad();
    // Keywords are matched in the upper-case copy, but the characters come from nls itself to keep
    // their case. The indices agree because upperAscii() preserves length.
    const NumericCharacters chars{nls[i + 1], nls[i + 2]};
    // Digits, signs and brackets would be ambiguous as separators when a number is read back.
    const std::string refused = "0123456789+-<>";
    if (chars.decimal == chars.group || refused.find(chars.decimal) != std::string::npos ||
        refused.find(chars.group) != std::string::npos ||
        text.find_first_not_of(' ', i + 4) != std::string::npos)
        throw bad();
    return chars;
}

}  // namespace veska::db::dialect
