/*
 * Writes a date as text by an Oracle format model. formatOracleDate splits the date once, then
 * walks the parsed tokens in order and appends what each one yields. Names go through the letter
 * case of their token, numbers through zero padding, and literal text is copied as it stands. The
 * fill flag travels along with the walk and, when set, turns padding off.
 */
#include "date_format.h"

#include <cctype>

#include "calendar.h"
#include "date_model.h"

namespace veska::db::dialect {
namespace {

// Full month and day names are padded to the longest one, so columns of dates line up.
constexpr std::size_t kNameWidth = 9;  // SEPTEMBER, WEDNESDAY

std::string inCase(std::string_view upper, LetterCase letterCase) {
    std::string text(upper);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The names arrive in upper case, so only lowering is needed; Capitalized spares the first
        // letter.
        const bool lower =
            letterCase == LetterCase::Lower || (letterCase == LetterCase::Capitalized && i > 0);
        if (lower) text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    }
    return text;
}

std::string name(std::string_view upper, const DateToken& token, bool abbreviated, bool fill) {
    std::string text = inCase(abbreviated ? upper.substr(0, 3) : upper, token.letterCase);
    // Abbreviations are three letters already and get no padding; "MAY" as a full name gains six
    // blanks unless fill is set.
    if (!abbreviated && !fill) text.resize(kNameWidth, ' ');
    return text;
}

std::string number(int value, DateElement element, bool fill) {
    std::string text = std::to_string(value);
    const auto width = static_cast<std::size_t>(numericWidth(element));
    // Zeros are only added, never digits cut: at width 2, 7 becomes "07", or stays "7" with fill
    // set.
    if (!fill && text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

int numericValue(DateElement element, const TDateTime::Parts& p, TDateTime date) {
    switch (element) {
        case DateElement::Year3:
            return p.year % 1000;
        case DateElement::Year2:
        case DateElement::RoundYear2:
            return p.year % 100;
        case DateElement::Year1:
            return p.year % 10;
        case DateElement::Quarter:
            // Integer division groups the months by three: March gives 5 / 3 = 1, April 6 / 3 = 2.
            return (p.month + 2) / 3;
        case DateElement::Month:
            return p.month;
        case DateElement::Day:
            return p.day;
        case DateElement::DayOfWeek:
            return dayOfWeek(date);
        case DateElement::DayOfYear:
            return dayOfYear(p.year, p.month, p.day);
        case DateElement::Hour12:
            // Midnight and noon both read 12, and 13 reads 1; the meridian elements tell the
            // halves of the day apart.
            return p.hour % 12 == 0 ? 12 : p.hour % 12;
        case DateElement::Hour24:
            return p.hour;
        case DateElement::Minute:
            return p.minute;
        case DateElement::Second:
            return p.second;
        default:
            return p.year;
    }
}

std::string element(const DateToken& t, const TDateTime::Parts& p, TDateTime date, bool fill) {
    const bool pm = p.hour >= 12;
    switch (t.element) {
        case DateElement::Text:
            return t.text;
        case DateElement::MonthName:
        case DateElement::MonthAbbrev:
            return name(kMonthNames[static_cast<std::size_t>(p.month - 1)], t,
                        t.element == DateElement::MonthAbbrev, fill);
        case DateElement::DayName:
        case DateElement::DayAbbrev:
            // dayOfWeek counts from 1 for Sunday, while the name table starts at 0.
            return name(kDayNames[static_cast<std::size_t>(dayOfWeek(date) - 1)], t,
                        t.element == DateElement::DayAbbrev, fill);
        case DateElement::Meridian:
            return inCase(pm ? "PM" : "AM", t.letterCase);
        case DateElement::MeridianDots:
            return inCase(pm ? "P.M." : "A.M.", t.letterCase);
        default:
            return number(numericValue(t.element, p, date), t.element, fill);
    }
}

}  // namespace

std::string formatOracleDate(TDateTime date, const std::string& model) {
    const TDateTime::Parts parts = date.decode();
    std::string out;
    bool fill = false;
    for (const DateToken& token : parseDateModel(model)) {
        if (token.element == DateElement::FillMode)
            fill = !fill;
        else
            out += element(token, parts, date, fill);
    }
    return out;
}

}  // namespace veska::db::dialect
