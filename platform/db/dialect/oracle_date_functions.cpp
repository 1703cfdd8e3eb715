#include <cctype>
#include <cmath>

#include "calendar.h"
#include "date_format.h"
#include "decimal_digits.h"
#include "oracle_function_lists.h"
#include "platform/db/database_error.h"

namespace veska::db::dialect {
namespace {

std::string upperTrimmed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

TDateTime withTimeOf(TDateTime day, TDateTime time) {
    return {day.value + timeOfDay(time)};
}

// TO_DATE: a number without a model is taken as a day number already.
void toDate(Call& call) {
    if (call.count() == 1 && !call.isText(0)) return call.returnDate(TDateTime{*call.number(0)});
    const std::string model = call.count() > 1 ? *call.text(1) : kDefaultDateModel;
    call.returnDate(parseOracleDate(*call.text(0), model));
}

// The same day n months on; the last day of a month, or a day the target month lacks, gives
// the target month's last day. The time of day is kept.
void addMonths(Call& call) {
    const TDateTime date = *call.date(0);
    const TDateTime::Parts p = date.decode();
    const std::int64_t index = std::int64_t{p.year} * 12 + p.month - 1 + *call.integer(1);
    if (index < 12 || index >= 120000)
        throw DatabaseError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    const int year = static_cast<int>(index / 12), month = static_cast<int>(index % 12) + 1;
    const bool lastDay = p.day == daysInMonth(p.year, p.month);
    const int day = lastDay ? daysInMonth(year, month) : std::min(p.day, daysInMonth(year, month));
    call.returnDate(withTimeOf(TDateTime::fromDate(year, month, day), date));
}

void lastDay(Call& call) {
    const TDateTime date = *call.date(0);
    const TDateTime::Parts p = date.decode();
    call.returnDate(
        withTimeOf(TDateTime::fromDate(p.year, p.month, daysInMonth(p.year, p.month)), date));
}

// Whole months when both days are the same day of the month or both are last days;
// otherwise the rest counts in 31-day months, time of day included.
void monthsBetween(Call& call) {
    const TDateTime a = *call.date(0), b = *call.date(1);
    const TDateTime::Parts pa = a.decode(), pb = b.decode();
    const int months = (pa.year - pb.year) * 12 + pa.month - pb.month;
    const bool bothLast =
        pa.day == daysInMonth(pa.year, pa.month) && pb.day == daysInMonth(pb.year, pb.month);
    if (pa.day == pb.day || bothLast) return call.returnInteger(months);
    const double days = pa.day - pb.day + timeOfDay(a) - timeOfDay(b);
    call.returnNumber(DecimalDigits::fromDouble(months + days / 31).toDouble());
}

void nextDay(Call& call) {
    const TDateTime date = *call.date(0);
    const std::string name = upperTrimmed(*call.text(1));
    for (std::size_t i = 0; i < kDayNames.size(); ++i) {
        if (name != kDayNames[i] && name != kDayNames[i].substr(0, 3)) continue;
        const int ahead = (static_cast<int>(i) + 1 - dayOfWeek(date) + 7) % 7;
        return call.returnDate(TDateTime{date.value + (ahead == 0 ? 7 : ahead)});
    }
    throw DatabaseError("ORA-01846: not a valid day of the week");
}

// EXTRACT(field FROM date), written by the rewrite as ora_extract('field', date).
void oraExtract(Call& call) {
    const std::string field = upperTrimmed(*call.text(0));
    const TDateTime::Parts p = call.date(1)->decode();
    const std::pair<const char*, int> kFields[] = {{"YEAR", p.year},     {"MONTH", p.month},
                                                   {"DAY", p.day},       {"HOUR", p.hour},
                                                   {"MINUTE", p.minute}, {"SECOND", p.second}};
    for (const auto& [name, value] : kFields)
        if (field == name) return call.returnInteger(value);
    throw DatabaseError("ORA-30076: invalid extract field for extract source");
}

constexpr SqlFunction kFunctions[] = {
    {"to_date", 1, 2, toDate, true, false},  // defaults come from the current date
    {"add_months", 2, 2, addMonths},         {"last_day", 1, 1, lastDay},
    {"months_between", 2, 2, monthsBetween}, {"next_day", 2, 2, nextDay},
    {"ora_extract", 2, 2, oraExtract},
};

}  // namespace

std::span<const SqlFunction> oracleDateFunctions() {
    return kFunctions;
}

}  // namespace veska::db::dialect
