#pragma once

#include <array>
#include <string_view>

#include "platform/db/variant.h"

namespace veska::db::dialect {

// English names, as Oracle's default NLS language writes them.
inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
inline constexpr std::array<std::string_view, 7> kDayNames = {
    "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
int dayOfYear(int year, int month, int day);
// 1 = Sunday ... 7 = Saturday, as Oracle's default territory counts the week.
int dayOfWeek(TDateTime date);

// The first day of the day that `date` falls in, and the time of day as a fraction of a day.
TDateTime startOfDay(TDateTime date);
double timeOfDay(TDateTime date);

}  // namespace veska::db::dialect
