#include "variant.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "format_settings.h"
#include "platform/db/utf8_text.h"

namespace veska::db {
namespace {

constexpr double kMsPerDay = 86400000.0;

// Days from 1970-01-01 of a civil date (proleptic Gregorian calendar).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the previous year and the
    // leap day falls at its end.
    y -= m <= 2;
    // Subtracting 399 first makes the division round down for negative years, keeping yoe within 0
    // to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: December is month 9, so 30 December gives (153 * 9 + 2) / 5 +
    // 29 = 304.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of daysFromCivil. Day 0 becomes 719468, which is era 4 and day 135080 of it, then year
// 369 of the era and day 306 of that year: 1 January 1970.
void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Removes the leap days passed so far, so that dividing by 365 gives the year without running
    // over at the end of a leap cycle.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year they were taken from.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// Evaluates to -25569, so 1970-01-01 is TDateTime 25569.
const std::int64_t kEpochOffset = daysFromCivil(1899, 12, 30);  // TDateTime 0 in Unix days

// Accepts "1,5" and "1.5" alike, but no thousands separators: "1.234,5" becomes "1.234.5", where
// strtod stops early and the text is rejected. Empty or blank text is an error, not 0.
double parseNumber(const std::string& text) {
    std::string t = trimmed(text);
    for (char& c : t)
        if (c == ',') c = '.';
    if (t.empty()) throw std::invalid_argument("'" + text + "' is not a valid number");
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size())
        throw std::invalid_argument("'" + text + "' is not a valid number");
    return v;
}

// "dd/mm/yyyy[ hh:nn[:ss]]", the suite's short date format with an optional time.
TDateTime parseDateTime(const std::string& text) {
    int d = 0, m = 0, y = 0, h = 0, n = 0, s = 0;
    // The count of converted fields tells how much was present: 3 is a bare date, and the missing
    // time fields keep their zeros.
    const int got = std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &d, &m, &y, &h, &n, &s);
    if (got < 3 || m < 1 || m > 12 || d < 1 || d > 31 || h > 23 || n > 59 || s > 59)
        throw std::invalid_argument("'" + text + "' is not a valid date");
    return TDateTime::fromDateTime(y, m, d, h, n, s);
}

}  // namespace

TDateTime TDateTime::fromDate(int year, int month, int day) {
    return {static_cast<double>(
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
        kEpochOffset)};
}

TDateTime TDateTime::fromDateTime(int year, int month, int day, int hour, int minute, int second,
                                  int millisecond) {
    // Noon is 43200000 ms, which adds 0.5 to the day number.
    const double ms = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
    return {fromDate(year, month, day).value + ms / kMsPerDay};
}

TDateTime::Parts TDateTime::decode() const {
    // Rounding down keeps the time of day positive before the origin: -0.25 is day -1 at 18:00.
    auto days = static_cast<std::int64_t>(std::floor(value));
    auto ms =
        static_cast<std::int64_t>(std::llround((value - static_cast<double>(days)) * kMsPerDay));
    // A fraction just below 1 can round to a full day; without the carry the hour would come out
    // as 24.
    if (ms >= static_cast<std::int64_t>(kMsPerDay)) {
        ++days;
        ms -= static_cast<std::int64_t>(kMsPerDay);
    }
    Parts p{};
    civilFromDays(days + kEpochOffset, p.year, p.month, p.day);
    p.millisecond = static_cast<int>(ms % 1000);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.hour = static_cast<int>(ms / 3600000);
    return p;
}

TDateTime TDateTime::datePart() const {
    // Adds half a millisecond first, so a value that decode rounds up to midnight also counts as
    // the next day here.
    return {std::floor(value + 0.5 / kMsPerDay)};
}

TDateTime TDateTime::fromUnixSeconds(double seconds) {
    // Rounding down keeps the remainder non-negative for times before 1970.
    const auto whole = static_cast<std::time_t>(std::floor(seconds));
    std::tm local{};
    localtime_r(&whole, &local);
    // May round to 1000, which is harmless because fromDateTime adds it arithmetically and so
    // carries into the next second.
    const int ms = static_cast<int>(std::lround((seconds - static_cast<double>(whole)) * 1000.0));
    return fromDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec, ms);
}

// Reads the value as local time, the reverse of fromUnixSeconds. The milliseconds are added
// separately because tm has no field for them.
double TDateTime::toUnixSeconds() const {
    const Parts p = decode();
    std::tm local{};
    local.tm_year = p.year - 1900;
    local.tm_mon = p.month - 1;
    local.tm_mday = p.day;
    local.tm_hour = p.hour;
    local.tm_min = p.minute;
    local.tm_sec = p.second;
    // Lets mktime decide whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local)) + p.millisecond / 1000.0;
}

TDateTime TDateTime::now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return fromUnixSeconds(static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9);
}

bool Variant::isNumeric() const {
    const auto t = type();
    return t == VariantType::Integer || t == VariantType::Float || t == VariantType::Boolean;
}

std::string floatToText(double value) {
    char buf[64];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    const char sep = formatSettings().decimalSeparator;
    for (char& c : s)
        if (c == '.') c = sep;
    return s;
}

std::string dateTimeToText(TDateTime value) {
    const auto p = value.decode();
    std::string out = formatSettings().shortDateFormat;
    // Replaces the first occurrence of a lower-case key with the zero-padded number and skips a
    // key that the format lacks. Inserted digits cannot match a later key. With "dd/mm/yyyy", 5
    // March 2024 gives 05/03/2024.
    auto put = [&out](const std::string& key, int number, int width) {
        const auto at = out.find(key);
        if (at == std::string::npos) return;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*d", width, number);
        out.replace(at, key.size(), buf);
    };
    put("yyyy", p.year, 4);
    put("mm", p.month, 2);
    put("dd", p.day, 2);
    // Milliseconds alone do not bring out the time, so half a second past midnight shows as a bare
    // date.
    if (p.hour || p.minute || p.second) {
        char buf[16];
        std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", p.hour, p.minute, p.second);
        out += buf;
    }
    return out;
}

std::string Variant::toString() const {
    switch (type()) {
        case VariantType::Null:
            return {};
        case VariantType::Boolean:
            return *get<bool>() ? "True" : "False";
        case VariantType::Integer:
            return std::to_string(*get<std::int64_t>());
        case VariantType::Float:
            return floatToText(*get<double>());
        case VariantType::String:
            return *get<std::string>();
        case VariantType::DateTime:
            return dateTimeToText(*get<TDateTime>());
        case VariantType::Bytes: {
            // The bytes are taken over unchanged, with no check that they form valid text.
            const auto& b = *get<Bytes>();
            return std::string(b.begin(), b.end());
        }
    }
    return {};
}

// Null gives 0, but empty text reaches parseNumber and raises an error; binary values do as well.
double Variant::toDouble() const {
    switch (type()) {
        case VariantType::Null:
            return 0.0;
        case VariantType::Boolean:
            return *get<bool>() ? 1.0 : 0.0;
        case VariantType::Integer:
            return static_cast<double>(*get<std::int64_t>());
        case VariantType::Float:
            return *get<double>();
        case VariantType::String:
            return parseNumber(*get<std::string>());
        case VariantType::DateTime:
            return get<TDateTime>()->value;
        case VariantType::Bytes:
            break;
    }
    throw std::invalid_argument("binary value is not a number");
}

std::int64_t Variant::toInt() const {
    // Returned directly, since a detour through double would lose digits above 2^53.
    if (const auto* i = get<std::int64_t>()) return *i;
    const double d = toDouble();
    // The limit stays just below 2^63, about 9.22e18, so the cast cannot overflow; NaN and
    // infinities are refused too.
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
        throw std::invalid_argument("number out of the integer range");
    // Rounds instead of truncating; in the default rounding mode ties go to the even number, so
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int64_t>(std::nearbyint(d));
}

// Text other than these spellings must be a number: "2" is true, "abc" raises an error. Blank text
// is caught here because parseNumber would refuse it.
bool Variant::toBool() const {
    if (const auto* s = get<std::string>()) {
        const std::string t = trimmed(*s);
        if (t == "True" || t == "true" || t == "TRUE") return true;
        if (t == "False" || t == "false" || t == "FALSE" || t.empty()) return false;
    }
    return toDouble() != 0.0;
}

// Text has to be a written date, so "45000" as text fails while the number 45000 is taken as a day
// number. Null gives day 0.
TDateTime Variant::toDateTime() const {
    if (const auto* d = get<TDateTime>()) return *d;
    if (const auto* s = get<std::string>()) return parseDateTime(trimmed(*s));
    return {toDouble()};
}

Bytes Variant::toBytes() const {
    if (const auto* b = get<Bytes>()) return *b;
    // Values that are not binary go through their display text, so the integer 42 yields the two
    // characters "42" and null yields no bytes.
    const std::string s = toString();
    return Bytes(s.begin(), s.end());
}

}  // namespace veska::db
