#pragma once

#include <string>
#include <vector>

namespace veska::db::dialect {

enum class DateElement {
    Text,  // quoted text or punctuation, kept in `text`
    FillMode,
    Year4,
    Year3,
    Year2,
    Year1,
    RoundYear4,
    RoundYear2,
    Quarter,
    Month,
    MonthAbbrev,
    MonthName,
    Day,
    DayOfWeek,
    DayAbbrev,
    DayName,
    DayOfYear,
    Hour12,
    Hour24,
    Minute,
    Second,
    Meridian,      // AM or PM
    MeridianDots,  // A.M. or P.M.
};

// Names follow the letter case the model spells them in: MON -> JAN, Mon -> Jan, mon -> jan.
enum class LetterCase { Upper, Capitalized, Lower };

struct DateToken {
    DateElement element = DateElement::Text;
    std::string text;     // the literal, or the element as written in the model
    bool quoted = false;  // "text" in the model, as opposed to punctuation
    LetterCase letterCase = LetterCase::Upper;
};

// Splits a date format model into elements; raises DatabaseError (ORA-01821) on an element
// that is not known.
std::vector<DateToken> parseDateModel(const std::string& model);

// Digits of a numeric element (YYYY -> 4), 0 for the others.
int numericWidth(DateElement element);

}  // namespace veska::db::dialect
