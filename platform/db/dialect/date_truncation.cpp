/*
 * Truncates and rounds dates to a calendar unit named by a format model. unitOf turns the model
 * into a Unit, and spanOf finds where the unit holding the date starts and where the next one
 * does. Truncation returns the first of these, while rounding lets roundsUp choose between the
 * two. Date values count in days, so days and weeks are plain additions, but months, quarters and
 * years have to go through the calendar.
 */
#include "date_truncation.h"

#include <cctype>

#include "calendar.h"
#include "platform/db/database_error.h"

namespace veska::db::dialect {
namespace {

enum class Unit { Year, Quarter, Month, IsoWeek, Week, Day, Hour, Minute };

// Spaces are dropped and case is ignored, but the name must match as a whole: "mm" is a month,
// while "MMM" is an error.
Unit unitOf(const std::string& model) {
    std::string m;
    for (char c : model)
        if (c != ' ') m += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const std::pair<const char*, Unit> kUnits[] = {
        {"Y", Unit::Year},     {"YY", Unit::Year},    {"YYY", Unit::Year},    {"YYYY", Unit::Year},
        {"YEAR", Unit::Year},  {"SYYYY", Unit::Year}, {"SYEAR", Unit::Year},  {"Q", Unit::Quarter},
        {"MM", Unit::Month},   {"MON", Unit::Month},  {"MONTH", Unit::Month}, {"RM", Unit::Month},
        {"IW", Unit::IsoWeek}, {"D", Unit::Week},     {"DY", Unit::Week},     {"DAY", Unit::Week},
        {"DD", Unit::Day},     {"DDD", Unit::Day},    {"J", Unit::Day},       {"HH", Unit::Hour},
        {"HH12", Unit::Hour},  {"HH24", Unit::Hour},  {"MI", Unit::Minute},
    };
    for (const auto& [name, unit] : kUnits)
        if (m == name) return unit;
    throw DatabaseError("ORA-01821: date format not recognized");
}

// Start of the unit that holds `date`, and the start of the next one.
struct Span {
    TDateTime start, next;
};

Span spanOf(TDateTime date, Unit unit) {
    const TDateTime::Parts p = date.decode();
    const TDateTime day = startOfDay(date);
    // Counts months from year 0, so that stepping past December carries into the year. For
    // December 2023 and one month on, the index is 2023 * 12 + 11 + 1 = 24288, which gives year
    // 2024 and month 1.
    const auto monthStart = [&](int firstMonth, int months) {
        const int index = p.year * 12 + firstMonth - 1 + months;
        return TDateTime::fromDate(index / 12, index % 12 + 1, 1);
    };
    switch (unit) {
        case Unit::Year:
            return {monthStart(1, 0), monthStart(1, 12)};
        case Unit::Quarter: {
            // The integer division drops the position within the quarter: May gives 4 / 3 * 3 + 1
            // = 4, so April.
            const int first = (p.month - 1) / 3 * 3 + 1;
            return {monthStart(first, 0), monthStart(first, 3)};
        }
        case Unit::Month:
            return {monthStart(p.month, 0), monthStart(p.month, 1)};
        case Unit::IsoWeek:
        case Unit::Week: {
            // Days to go back to the start of the week, with Sunday as 1. A Sunday goes back 0
            // days for the plain week but (1 + 5) % 7 = 6 for the ISO week; a Monday goes back 1
            // and 0.
            const int back = unit == Unit::Week ? dayOfWeek(date) - 1 : (dayOfWeek(date) + 5) % 7;
            return {TDateTime{day.value - back}, TDateTime{day.value - back + 7}};
        }
        case Unit::Day:
            return {day, TDateTime{day.value + 1}};
        case Unit::Hour:
            return {TDateTime::fromDateTime(p.year, p.month, p.day, p.hour, 0, 0),
                    TDateTime::fromDateTime(p.year, p.month, p.day, p.hour + 1, 0, 0)};
        case Unit::Minute:
            break;
    }
    return {TDateTime::fromDateTime(p.year, p.month, p.day, p.hour, p.minute, 0),
            TDateTime::fromDateTime(p.year, p.month, p.day, p.hour, p.minute + 1, 0)};
}

// Where ROUND moves up: from July on for the year, the 16th day of a month (for a quarter,
// of its second month), half a day, hour or minute, and mid-week (Wednesday noon).
bool roundsUp(TDateTime date, Unit unit, const Span& span) {
    const TDateTime::Parts p = date.decode();
    switch (unit) {
        case Unit::Year:
            return p.month >= 7;
        case Unit::Quarter: {
            // Position in the quarter from 0: 15 February rounds down to 1 January, 16 February up
            // to 1 April.
            const int monthInQuarter = (p.month - 1) % 3;
            return monthInQuarter == 2 || (monthInQuarter == 1 && p.day >= 16);
        }
        case Unit::Month:
            return p.day >= 16;
        default:
            break;
    }
    // The small tolerance, under a tenth of a millisecond, makes an exact half round up even when
    // its binary fraction falls slightly short. For the ISO week the middle is Thursday noon.
    return date.value - span.start.value >= (span.next.value - span.start.value) / 2 - 1e-9;
}

}  // namespace

TDateTime truncateDate(TDateTime date, const std::string& model) {
    return spanOf(date, unitOf(model)).start;
}

// With "YYYY", 1 July 2023 gives 1 January 2024, and 30 June 2023 gives 1 January 2023.
TDateTime roundDate(TDateTime date, const std::string& model) {
    const Unit unit = unitOf(model);
    const Span span = spanOf(date, unit);
    return roundsUp(date, unit, span) ? span.next : span.start;
}

}  // namespace veska::db::dialect
