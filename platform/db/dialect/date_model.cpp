/*
 * Turns the text of a date format model into a flat list of tokens, in the order written.
 * parseDateModel walks the model with one position, which the helpers move past whatever they
 * consume. A letter or digit has to begin a known element, a double quote opens a literal, and any
 * other character stands for itself. The element table decides which names exist; numericWidth is
 * separate and tells a reader of dates how many digits an element takes.
 */
#include "date_model.h"

#include <cctype>
#include <string_view>

#include "platform/db/database_error.h"

namespace veska::db::dialect {
namespace {

struct ElementName {
    std::string_view name;
    DateElement element;
};

// Longer names first where one is the start of another (MONTH before MON before MM).
constexpr ElementName kElements[] = {
    {"YYYY", DateElement::Year4},        {"YYY", DateElement::Year3},
    {"YY", DateElement::Year2},          {"Y", DateElement::Year1},
    {"RRRR", DateElement::RoundYear4},   {"RR", DateElement::RoundYear2},
    {"MONTH", DateElement::MonthName},   {"MON", DateElement::MonthAbbrev},
    {"MM", DateElement::Month},          {"MI", DateElement::Minute},
    {"DDD", DateElement::DayOfYear},     {"DAY", DateElement::DayName},
    {"DY", DateElement::DayAbbrev},      {"DD", DateElement::Day},
    {"D", DateElement::DayOfWeek},       {"HH24", DateElement::Hour24},
    {"HH12", DateElement::Hour12},       {"HH", DateElement::Hour12},
    {"SS", DateElement::Second},         {"A.M.", DateElement::MeridianDots},
    {"P.M.", DateElement::MeridianDots}, {"AM", DateElement::Meridian},
    {"PM", DateElement::Meridian},       {"FM", DateElement::FillMode},
    {"Q", DateElement::Quarter},
};

// Only `text` is folded to upper case, so `prefix` must be in upper case already, as the names in
// the table are. `pos` must not lie past the end of `text`, because the subtraction is unsigned.
bool startsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix) {
    if (text.size() - pos < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[pos + i])) != prefix[i]) return false;
    return true;
}

// Judges by the first two letters and leaves out the dots, so "a.m." counts as "am" and gives
// Lower. "Mon" gives Capitalized and "MON" gives Upper; a single capital such as "D" is Upper.
// `spelled` must hold at least one letter, which is true of each name in the table.
LetterCase caseOf(const std::string& spelled) {
    std::string letters;
    for (char c : spelled)
        if (std::isalpha(static_cast<unsigned char>(c))) letters += c;
    if (std::islower(static_cast<unsigned char>(letters[0]))) return LetterCase::Lower;
    if (letters.size() > 1 && std::islower(static_cast<unsigned char>(letters[1])))
        return LetterCase::Capitalized;
    return LetterCase::Upper;
}

// Expects `pos` on the opening quote and leaves it just behind the closing one. There is no escape
// for a quote inside the literal.
DateToken quotedText(const std::string& model, std::size_t& pos) {
    const auto close = model.find('"', pos + 1);
    if (close == std::string::npos) throw DatabaseError("ORA-01821: date format not recognized");
    DateToken token{DateElement::Text, model.substr(pos + 1, close - pos - 1), true};
    pos = close + 1;
    return token;
}

DateToken element(const std::string& model, std::size_t& pos) {
    // The first match wins, so the order of the table matters: if HH came before HH24, the model
    // "HH24" would leave "24" behind, and no element starts with a digit.
    for (const auto& e : kElements) {
        if (!startsWithNoCase(model, pos, e.name)) continue;
        std::string spelled = model.substr(pos, e.name.size());
        pos += e.name.size();
        const LetterCase letterCase = caseOf(spelled);
        return {e.element, std::move(spelled), false, letterCase};
    }
    throw DatabaseError("ORA-01821: date format not recognized");
}

}  // namespace

std::vector<DateToken> parseDateModel(const std::string& model) {
    std::vector<DateToken> tokens;
    std::size_t pos = 0;
    while (pos < model.size()) {
        const auto c = static_cast<unsigned char>(model[pos]);
        if (c == '"') {
            tokens.push_back(quotedText(model, pos));
        } else if (std::isalnum(c)) {
            tokens.push_back(element(model, pos));
        } else {
            // Each punctuation character becomes a token of its own, so "--" gives two. The dots
            // of A.M. do not come here, as they are taken together with their element.
            tokens.push_back({DateElement::Text, std::string(1, model[pos]), false});
            ++pos;
        }
    }
    return tokens;
}

int numericWidth(DateElement element) {
    switch (element) {
        case DateElement::Year4:
        case DateElement::RoundYear4:
            return 4;
        case DateElement::Year3:
        case DateElement::DayOfYear:
            return 3;
        case DateElement::Year2:
        case DateElement::RoundYear2:
        case DateElement::Month:
        case DateElement::Day:
        case DateElement::Hour12:
        case DateElement::Hour24:
        case DateElement::Minute:
        case DateElement::Second:
            return 2;
        case DateElement::Year1:
        case DateElement::Quarter:
        case DateElement::DayOfWeek:
            return 1;
        default:
            return 0;
    }
}

}  // namespace veska::db::dialect
