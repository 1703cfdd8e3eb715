/*
 * Checks the Oracle date functions as SQL sees them: dates go in as day-number literals, pass
 * through one function and come back as text. The fixture's expect() evaluates each expression and
 * compares the result, with errors turned into text as well, so good and bad input share the same
 * tables. Results that are dates are wrapped by iso(), which makes these cases depend on to_char
 * working; its own models are therefore checked separately. A few checks look at the storage
 * class, because a date has to stay a REAL.
 */
#include "oracle_sql_fixture.h"

namespace veska::db::dialect {
namespace {

class OracleDateFunctions : public OracleSql {
  protected:
    // Friday 5 January 2024, 14:07:09.
    const std::string d = day(2024, 1, 5, 14, 7, 9);

    // Formats a date expression down to the second, so that a wrong time of day shows up even
    // where the case is about the day or month.
    static std::string iso(const std::string& expression) {
        return "to_char(" + expression + ", 'YYYY-MM-DD HH24:MI:SS')";
    }
};

// Without FM, Month is padded to nine characters, which gives "January   05", and numbers keep
// their zeros; FM drops both. D counts from Sunday as 1, so Friday is 6. On the 12-hour clock
// 00:30 is 12:30 AM and noon is 12 PM. Quoted text in a model is copied as it stands. A text
// argument with a date model is first read as a date, day before month.
TEST_F(OracleDateFunctions, ToCharWithDateModels) {
    expect({
        {"to_char(" + d + ", 'DD/MM/YYYY HH24:MI')", "05/01/2024 14:07"},
        {"RPAD(TO_CHAR(" + d + " , 'DD/MM/YY'), 10)", "05/01/24  "},
        {"to_char(" + d + ", 'FMDD/MM/YYYY')", "5/1/2024"},
        {"to_char(" + d + ", 'Month DD, YYYY')", "January   05, 2024"},
        {"to_char(" + d + ", 'FMMonth DD')", "January 5"},
        {"to_char(" + d + ", 'MON DY Day mon')", "JAN FRI Friday    jan"},
        {"to_char(" + d + ", 'DDD D Q HH:MI:SS AM')", "005 6 1 02:07:09 PM"},
        {"to_char(" + d + ", 'YYYY\"T\"HH24 a.m.')", "2024T14 p.m."},
        {"to_char(" + d + ", 'DDMMYY_HH24_MI_SS')", "050124_14_07_09"},
        {"to_char(" + day(2024, 1, 5, 12, 0, 0) + ", 'HH AM')", "12 PM"},
        {"to_char(" + day(2024, 1, 5, 0, 30, 0) + ", 'HH12:MI AM')", "12:30 AM"},
        {"to_char(" + d + ", 'DD/XX')", "error: ORA-01821: date format not recognized"},
        {"to_char('05/01/2024 14:07:09', 'YYYY-MM-DD HH24:MI')", "2024-01-05 14:07"},
    });
}

// Separators need not match the model, single digits are accepted, and MON also takes the full
// month name. RR turns 99 into 1999 and 24 into 2024, and leaves a four-digit year alone. Without
// a model the text is read as day, month, year and an optional time; a day number passed as text
// works too. A time that is not given is midnight.
TEST_F(OracleDateFunctions, ToDateReadsModelsLeniently) {
    expect({
        {iso("to_date('05/01/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS')"), "2024-01-05 14:07:09"},
        {iso("to_date('05/01/2024')"), "2024-01-05 00:00:00"},
        {iso("to_date('5/1/2024 9:05')"), "2024-01-05 09:05:00"},
        {iso("to_date('5-jan-99', 'DD-MON-RR')"), "1999-01-05 00:00:00"},
        {iso("to_date('5-January-24', 'DD-MON-RR')"), "2024-01-05 00:00:00"},
        {iso("to_date('05.01.2024', 'DD/MM/YYYY')"), "2024-01-05 00:00:00"},
        {iso("to_date('05/01/2024', 'DD/MM/RR')"), "2024-01-05 00:00:00"},
        {iso("to_date('20240105', 'YYYYMMDD')"), "2024-01-05 00:00:00"},
        {iso("to_date('02:30 PM 01/02/2024', 'HH:MI AM DD/MM/YYYY')"), "2024-02-01 14:30:00"},
        {iso("to_date('29/02/2024', 'DD/MM/YYYY')"), "2024-02-29 00:00:00"},
        {iso("to_date('" + d + "')"), "2024-01-05 14:07:09"},
        {iso("to_date(20240105, 'YYYYMMDD')"), "2024-01-05 00:00:00"},
        {"to_date('')", kNull},
    });
    // Midnight has no fraction, yet the value must be a REAL and not an INTEGER.
    EXPECT_EQ(typeOf("to_date('05/01/2024', 'DD/MM/YYYY')"), SQLITE_FLOAT);
    // This is an exact comparison of doubles: to_date must compute the very value that
    // TDateTime::fromDateTime gives for the same moment. The literal has 17 significant digits, so
    // nothing is lost on the way into SQL.
    EXPECT_EQ(eval("to_date('05/01/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS') = " + d), "1");
}

// The error depends on how the day is wrong: 31 February is a possible day number in the wrong
// month (ORA-01839), while 32 is no day in any month (ORA-01847). Text left over after the model
// is used up is an error, not ignored.
TEST_F(OracleDateFunctions, ToDateRejectsBadText) {
    expect({
        {"to_date('31/02/2024', 'DD/MM/YYYY')",
         "error: ORA-01839: date not valid for month specified"},
        {"to_date('29/02/2023', 'DD/MM/YYYY')",
         "error: ORA-01839: date not valid for month specified"},
        {"to_date('32/01/2024', 'DD/MM/YYYY')",
         "error: ORA-01847: day of month must be between 1 and last day of month"},
        {"to_date('05/13/2024', 'DD/MM/YYYY')", "error: ORA-01843: not a valid month"},
        {"to_date('05-XYZ-2024', 'DD-MON-YYYY')", "error: ORA-01843: not a valid month"},
        {"to_date('xx/01/2024', 'DD/MM/YYYY')",
         "error: ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"to_date('05/01/2024 1', 'DD/MM/YYYY')",
         "error: ORA-01830: date format picture ends before converting entire input string"},
        {"to_date('13:00', 'HH:MI')", "error: ORA-01849: hour must be between 1 and 12"},
        {"to_date('24:00', 'HH24:MI')", "error: ORA-01850: hour must be between 0 and 23"},
        {"to_date('10:60', 'HH24:MI')", "error: ORA-01851: minutes must be between 0 and 59"},
    });
}

// D goes back to Sunday and IW to Monday, so Friday 5 January gives 31 December and 1 January.
// Rounding goes up from the middle of the unit: from day 16 for a month, whatever the hour on day
// 15, and from 1 July for a year. A carry runs through all larger units: 23:30 on 31 December
// rounds to the new year.
TEST_F(OracleDateFunctions, TruncAndRoundDates) {
    expect({
        {iso("trunc(" + d + ")"), "2024-01-05 00:00:00"},
        {iso("trunc(" + d + ", 'DD')"), "2024-01-05 00:00:00"},
        {iso("trunc(" + d + ", 'MM')"), "2024-01-01 00:00:00"},
        {iso("trunc(" + day(2024, 8, 20) + ", 'Q')"), "2024-07-01 00:00:00"},
        {iso("trunc(" + day(2024, 8, 20) + ", 'year')"), "2024-01-01 00:00:00"},
        {iso("trunc(" + d + ", 'HH24')"), "2024-01-05 14:00:00"},
        {iso("trunc(" + d + ", 'MI')"), "2024-01-05 14:07:00"},
        {iso("trunc(" + d + ", 'D')"), "2023-12-31 00:00:00"},
        {iso("trunc(" + d + ", 'IW')"), "2024-01-01 00:00:00"},
        {iso("round(" + d + ", 'DD')"), "2024-01-06 00:00:00"},
        {iso("round(" + day(2024, 1, 5, 11, 59, 59) + ", 'DD')"), "2024-01-05 00:00:00"},
        {iso("round(" + day(2024, 1, 16) + ", 'MM')"), "2024-02-01 00:00:00"},
        {iso("round(" + day(2024, 1, 15, 23) + ", 'MM')"), "2024-01-01 00:00:00"},
        {iso("round(" + day(2024, 7, 1) + ", 'YYYY')"), "2025-01-01 00:00:00"},
        {iso("round(" + day(2024, 12, 31, 23, 30) + ", 'HH24')"), "2025-01-01 00:00:00"},
        {iso("round(" + d + ", 'MI')"), "2024-01-05 14:07:00"},
        {"trunc(" + d + ", 'XX')", "error: ORA-01821: date format not recognized"},
    });
    EXPECT_EQ(typeOf("trunc(" + d + ", 'MM')"), SQLITE_FLOAT);
}

// add_months maps a month's last day to the last day of the target, so 29 February plus 1 is 31
// March. months_between is whole for equal days or two month ends; otherwise the remainder is
// counted in 31sts: 15 February against 1 January is 1 + 14/31 = 1.451613, and half a day is
// 0.5/31 = 0.016129. next_day is strictly later, so Friday asked for on a Friday is a week away,
// at the same time of day.
TEST_F(OracleDateFunctions, MonthArithmetic) {
    expect({
        {iso("add_months(" + day(2024, 1, 31) + ", 1)"), "2024-02-29 00:00:00"},
        {iso("add_months(" + day(2024, 2, 29) + ", 1)"), "2024-03-31 00:00:00"},
        {iso("add_months(" + day(2024, 2, 29) + ", 12)"), "2025-02-28 00:00:00"},
        {iso("add_months(" + day(2024, 1, 15, 10) + ", -2)"), "2023-11-15 10:00:00"},
        {iso("last_day(" + day(2024, 2, 10, 8) + ")"), "2024-02-29 08:00:00"},
        {"months_between(" + day(2024, 3, 15) + ", " + day(2024, 1, 15) + ")", "2"},
        {"months_between(" + day(2024, 2, 29) + ", " + day(2024, 1, 31) + ")", "1"},
        {"round(months_between(" + day(2024, 2, 15) + ", " + day(2024, 1, 1) + "), 6)", "1.451613"},
        {"round(months_between(" + day(2024, 1, 2) + ", " + day(2024, 1, 1, 12) + "), 6)",
         "0.016129"},
        {iso("next_day(" + d + ", 'MONDAY')"), "2024-01-08 14:07:09"},
        {iso("next_day(" + d + ", 'fri')"), "2024-01-12 14:07:09"},
        {"next_day(" + d + ", 'xyz')", "error: ORA-01846: not a valid day of the week"},
        {"add_months(NULL, 1)", kNull},
    });
}

// The field name arrives as a text argument, and a field outside the supported set is an error
// rather than NULL. The time is a fraction of a day held in a double, so the seconds have to come
// back as 9 in spite of binary rounding.
TEST_F(OracleDateFunctions, Extract) {
    expect({
        {"ora_extract('YEAR', " + d + ")", "2024"},
        {"ora_extract('MONTH', " + d + ")", "1"},
        {"ora_extract('DAY', " + d + ")", "5"},
        {"ora_extract('HOUR', " + d + ")", "14"},
        {"ora_extract('MINUTE', " + d + ")", "7"},
        {"ora_extract('SECOND', " + d + ")", "9"},
        {"ora_extract('WEEK', " + d + ")",
         "error: ORA-30076: invalid extract field for extract source"},
    });
}

}  // namespace
}  // namespace veska::db::dialect
