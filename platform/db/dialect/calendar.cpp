/*
 * Calendar arithmetic on year, month and day numbers, and on dates split into whole day and time.
 */
#include "calendar.h"

namespace veska::db::dialect {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be 1 to 12, as it indexes the table unchecked.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int dayOfYear(int year, int month, int day) {
    int total = day;
    for (int m = 1; m < month; ++m) total += daysInMonth(year, m);
    return total;
}

int dayOfWeek(TDateTime date) {
    // Day 0 (1899-12-30) was a Saturday.
    const auto days = static_cast<long long>(startOfDay(date).value);
    // Day 0 gives 6 + 1 = 7, Saturday. The added 7 lifts the negative remainder of earlier dates:
    // day -8 gives -2, then 5, then 6, Friday.
    return static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
}

TDateTime startOfDay(TDateTime date) {
    const TDateTime::Parts p = date.decode();
    return TDateTime::fromDate(p.year, p.month, p.day);
}

double timeOfDay(TDateTime date) {
    return date.value - startOfDay(date).value;
}

}  // namespace veska::db::dialect
