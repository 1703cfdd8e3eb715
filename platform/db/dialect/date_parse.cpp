/*
 * Reads a date text by following the tokens of a format model. parseOracleDate moves a DateReader
 * through the text, and each element puts what it read into Fields. Numbers are not checked for
 * range at that point: assemble does this at the end, after filling the gaps from the current
 * date, and then builds the value. Because the fields are only collected first, elements may come
 * in any order, and a repeated element overwrites the earlier value.
 */
#include <cctype>
#include <optional>

#include "calendar.h"
#include "date_format.h"
#include "date_model.h"
#include "platform/db/database_error.h"

namespace veska::db::dialect {
namespace {

[[noreturn]] void fail(const char* message) {
    throw DatabaseError(message);
}

// The optional fields let assemble tell a missing value from a given one; the time fields simply
// start at midnight. `twelveHour` is set by HH or HH12 and is what makes assemble apply `pm`.
struct Fields {
    std::optional<int> year, month, day, dayOfYear;
    int hour = 0, minute = 0, second = 0;
    bool twelveHour = false, pm = false;
};

// Two-digit years: RR picks the century that puts the year nearest to the current one.
int roundYear(int yy, int currentYear) {
    const int century = currentYear - currentYear % 100;
    const bool currentLow = currentYear % 100 < 50;
    // In 2024, 49 gives 2049 and 50 gives 1950. In 2060, 49 gives 2149 and 50 gives 2050.
    if (yy < 50) return currentLow ? century + yy : century + 100 + yy;
    return currentLow ? century - 100 + yy : century + yy;
}

// YYY and Y are left out, so maxDigits holds them to their own width of three digits and one.
bool isYearElement(DateElement e) {
    return e == DateElement::Year4 || e == DateElement::Year2 || e == DateElement::RoundYear4 ||
           e == DateElement::RoundYear2;
}

// A cursor over the text that only moves forward. Words that do not match leave it where it was,
// so callers can try one alternative after another. It keeps a reference, so the text must outlive
// the reader.
class DateReader {
  public:
    explicit DateReader(const std::string& text) : text_(text) {}

    // Moves past spaces before it answers, so trailing spaces do not count as unread text. The
    // main loop calls it before each element, which therefore starts on a character that is not a
    // space.
    bool atEnd() {
        skipBlanks();
        return pos_ >= text_.size();
    }
    // Takes the whole run, spaces included, and is content with none. For the model "DD--MM" and
    // the text "01-02", the first dash token takes the "-" and the second finds nothing to skip.
    // "0102" is accepted for "DD/MM" in the same way.
    void skipPunctuation() {
        while (pos_ < text_.size() && !std::isalnum(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }
    bool startsWithLetter() { return !atEnd() && std::isalpha(at(pos_)); }

    // Up to `maxDigits` digits; `digits` tells how many were read.
    int number(int maxDigits, int& digits) {
        // The callers ask for four digits at most, so `value` cannot overflow.
        skipBlanks();
        int value = 0;
        for (digits = 0; digits < maxDigits && pos_ < text_.size() && std::isdigit(at(pos_));
             ++digits)
            value = value * 10 + (text_[pos_++] - '0');
        if (digits == 0)
            fail("ORA-01858: a non-numeric character was found where a numeric was expected");
        return value;
    }

    // Index of the first of `names` (full names, then their first three letters) at the
    // current position, or -1.
    template <std::size_t N>
    int name(const std::array<std::string_view, N>& names) {
        skipBlanks();
        // Length 0 stands for the full name. Full names all come before the abbreviations;
        // otherwise "MARCH" would match as "MAR" and leave "CH" in the text.
        for (const std::size_t length : {std::size_t{0}, std::size_t{3}})
            for (std::size_t i = 0; i < N; ++i)
                if (take(length ? names[i].substr(0, length) : names[i]))
                    return static_cast<int>(i);
        return -1;
    }

    // Ignores case on both sides and advances only when the whole word matches. Unlike number and
    // name, it does not skip spaces first.
    bool take(std::string_view word) {
        if (text_.size() - pos_ < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::toupper(at(pos_ + i)) != std::toupper(static_cast<unsigned char>(word[i])))
                return false;
        pos_ += word.size();
        return true;
    }

  private:
    int at(std::size_t i) const { return static_cast<unsigned char>(text_[i]); }
    void skipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

void readMonthName(DateReader& in, Fields& f) {
    const int index = in.name(kMonthNames);
    if (index < 0) fail("ORA-01843: not a valid month");
    f.month = index + 1;
}

// Either spelling is accepted, whichever one the model uses. The calls to take rely on atEnd in
// the main loop having skipped the spaces.
void readMeridian(DateReader& in, Fields& f) {
    if (in.take("AM") || in.take("A.M."))
        f.pm = false;
    else if (in.take("PM") || in.take("P.M."))
        f.pm = true;
    else
        fail("ORA-01855: AM/A.M. or PM/P.M. required");
}

void readNumber(DateReader& in, DateElement e, int maxDigits, Fields& f, int currentYear) {
    int digits = 0;
    const int v = in.number(maxDigits, digits);
    switch (e) {
        case DateElement::Year4:
            f.year = v;
            break;
        case DateElement::Year3:
            // Short years take their missing leading digits from the current year. In 2024, YYY
            // with 999 gives 2999, YY with 99 gives 2099 and Y with 5 gives 2025.
            f.year = digits > 3 ? v : currentYear - currentYear % 1000 + v;
            break;
        case DateElement::Year2:
            f.year = digits > 2 ? v : currentYear - currentYear % 100 + v;
            break;
        case DateElement::Year1:
            f.year = currentYear - currentYear % 10 + v;
            break;
        case DateElement::RoundYear4:
        case DateElement::RoundYear2:
            // More than two digits count as a year written out, so RR reads "1999" as 1999, while
            // "99" goes through roundYear.
            f.year = digits > 2 ? v : roundYear(v, currentYear);
            break;
        case DateElement::Month:
            f.month = v;
            break;
        case DateElement::Day:
            f.day = v;
            break;
        case DateElement::DayOfYear:
            f.dayOfYear = v;
            break;
        case DateElement::Hour12:
            f.hour = v;
            f.twelveHour = true;
            break;
        case DateElement::Hour24:
            f.hour = v;
            break;
        case DateElement::Minute:
            f.minute = v;
            break;
        case DateElement::Second:
            f.second = v;
            break;
        default:
            break;  // the day of the week follows from the date
    }
}

void readElement(DateReader& in, const DateToken& t, int maxDigits, Fields& f, int currentYear) {
    switch (t.element) {
        case DateElement::Text:
            if (!t.quoted)
                in.skipPunctuation();
            else if (!in.take(t.text))
                fail("ORA-01861: literal does not match format string");
            return;
        case DateElement::FillMode:
            return;
        case DateElement::Quarter:
            fail("ORA-01820: format code cannot appear in date input format");
        case DateElement::MonthName:
        case DateElement::MonthAbbrev:
            return readMonthName(in, f);
        case DateElement::DayName:
        case DateElement::DayAbbrev:
            // The name must be a valid one but is not stored, so it has no influence on the
            // resulting date.
            if (in.name(kDayNames) < 0) fail("ORA-01846: not a valid day of the week");
            return;
        case DateElement::Meridian:
        case DateElement::MeridianDots:
            return readMeridian(in, f);
        case DateElement::Month:
            if (in.startsWithLetter()) return readMonthName(in, f);
            break;
        default:
            break;
    }
    // The elements that get this far are the numeric ones, so `maxDigits` is at least 1 here.
    readNumber(in, t.element, maxDigits, f, currentYear);
}

void check(bool ok, const char* message) {
    if (!ok) fail(message);
}

TDateTime assemble(Fields f, const TDateTime::Parts& now) {
    const int year = f.year.value_or(now.year);
    check(year >= 1 && year <= 9999,
          "ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    // A day of the year replaces any month and day that were read. Taking off whole months turns
    // day 60 into 1 March in 2023 (60 - 31 - 28 = 1) and into 29 February in 2024. The range check
    // comes first and keeps the loop from running past December.
    if (f.dayOfYear) {
        check(*f.dayOfYear >= 1 && *f.dayOfYear <= (isLeapYear(year) ? 366 : 365),
              "ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
        int day = *f.dayOfYear, month = 1;
        for (; day > daysInMonth(year, month); ++month) day -= daysInMonth(year, month);
        f.month = month;
        f.day = day;
    }
    const int month = f.month.value_or(now.month), day = f.day.value_or(1);
    // The month has to be checked before daysInMonth is asked about it. The two day checks keep
    // the errors apart: day 32 is no day of any month, while 31 April is only wrong for its month.
    check(month >= 1 && month <= 12, "ORA-01843: not a valid month");
    check(day >= 1 && day <= 31, "ORA-01847: day of month must be between 1 and last day of month");
    check(day <= daysInMonth(year, month), "ORA-01839: date not valid for month specified");
    if (f.twelveHour) {
        check(f.hour >= 1 && f.hour <= 12, "ORA-01849: hour must be between 1 and 12");
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12 and
        // 3 PM is 15. Without a meridian in the text the hour counts as AM.
        f.hour = f.hour % 12 + (f.pm ? 12 : 0);
    }
    check(f.hour >= 0 && f.hour <= 23, "ORA-01850: hour must be between 0 and 23");
    check(f.minute >= 0 && f.minute <= 59, "ORA-01851: minutes must be between 0 and 59");
    check(f.second >= 0 && f.second <= 59, "ORA-01852: seconds must be between 0 and 59");
    return TDateTime::fromDateTime(year, month, day, f.hour, f.minute, f.second);
}

// A year element takes up to four digits unless a number element follows it directly.
int maxDigits(const std::vector<DateToken>& tokens, std::size_t i) {
    // In "YYMMDD" the year stops after two digits, since MM follows directly; in "YY/MM" it may
    // take four, so "2024/05" can be read. FM is passed over because it takes nothing from the
    // text.
    const int width = numericWidth(tokens[i].element);
    if (!isYearElement(tokens[i].element)) return width;
    std::size_t next = i + 1;
    while (next < tokens.size() && tokens[next].element == DateElement::FillMode) ++next;
    return next < tokens.size() && numericWidth(tokens[next].element) > 0 ? width : 4;
}

}  // namespace

// The clock is read once, so the default year and month belong to the same moment. An empty text
// gives the first day of the current month at midnight.
TDateTime parseOracleDate(const std::string& text, const std::string& model) {
    const std::vector<DateToken> tokens = parseDateModel(model);
    const TDateTime::Parts now = TDateTime::now().decode();
    DateReader in(text);
    Fields fields;
    for (std::size_t i = 0; i < tokens.size() && !in.atEnd(); ++i)
        readElement(in, tokens[i], maxDigits(tokens, i), fields, now.year);
    // Only spaces may be left over. Against "DD/MM/YYYY", the text "01/02/2020 10" fails here.
    if (!in.atEnd())
        fail("ORA-01830: date format picture ends before converting entire input string");
    return assemble(fields, now);
}

}  // namespace veska::db::dialect
