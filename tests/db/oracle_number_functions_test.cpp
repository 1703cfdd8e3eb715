/*
 * Checks number formatting, parsing and rounding through SQL expressions and the text or storage
 * class they yield. Expected strings keep their blanks, since the width of a formatted number is
 * part of the result. The tables pass through the fixture's expect(), where a failing expression
 * becomes an "error: " text that is compared like any other value.
 */
#include "oracle_sql_fixture.h"

namespace veska::db::dialect {
namespace {

// An SQL literal, with its inner quotes doubled: the function receives
// NLS_NUMERIC_CHARACTERS=',.', where the first character is the decimal mark and the second the
// group separator.
const std::string kComma = "'NLS_NUMERIC_CHARACTERS='',.'''";

using OracleNumberFunctions = OracleSql;

// The model has ten characters and one more column is kept for the sign, so each result without FM
// or TRIM is 11 wide: 1234.5 gives three blanks and "1.234,50". A number with too many digits
// fills the same 11 columns with # instead of being cut.
TEST_F(OracleNumberFunctions, FieldLayoutExpressionsUseCommaDecimals) {
    expect({
        {"TO_CHAR(1234.5, '999G990D00', " + kComma + ")", "   1.234,50"},
        {"RPAD(TRIM(TO_CHAR(1234.5, '999G990D00', " + kComma + ")), 12)", "1.234,50    "},
        {"TRIM( TO_CHAR(0.5, '999G990D00', " + kComma + "))", "0,50"},
        {"TO_CHAR(-1234.567, '999G990D00', " + kComma + ")", "  -1.234,57"},
        {"TO_CHAR(5, '999G990D00', " + kComma + ")", "       5,00"},
        {"TO_CHAR(12345678, '999G990D00', " + kComma + ")", "###########"},
        {"TO_CHAR(1234567, 'FM9G999G999', " + kComma + ")", "1.234.567"},
    });
}

// A 9 leaves a blank for a leading zero and a 0 prints it, so 0.5 under 999D99 has nothing before
// the mark. FM removes the padding and the trailing zeros that come from 9s, but keeps the mark
// ("1."). V shifts the number by the digits after it: 1.5 under 99V99 is 1.5 * 100 = 150.
TEST_F(OracleNumberFunctions, NumberModels) {
    expect({
        {"to_char(1234.5, '999G990D00')", "   1,234.50"},
        {"to_char(1234567, '9,999,999')", " 1,234,567"},
        {"to_char(0, '999')", "   0"},
        {"to_char(0.4, '999')", "   0"},
        {"to_char(0.5, '999D99')", "    .50"},
        {"to_char(7, '000')", " 007"},
        {"to_char(1, 'FM999.99')", "1."},
        {"to_char(1.5, 'FM990.00')", "1.50"},
        {"to_char(5, 'S999')", "  +5"},
        {"to_char(-5, '999S')", "  5-"},
        {"to_char(-5, '999MI')", "  5-"},
        {"to_char(5, '999MI')", "  5 "},
        {"to_char(-5, '999PR')", "  <5>"},
        {"to_char(5, '999PR')", "   5 "},
        {"to_char(-5, '$999')", "  -$5"},
        {"to_char(1.5, '99V99')", "  150"},
        {"to_char(12345, '999')", "####"},
        {"to_char(12345, 'FM999')", "####"},
        {"to_char(-999, '999')", "-999"},
    });
}

// The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
// 1.00; the decimal digits have to be rounded instead. Rounding comes before the width check:
// 9.996 becomes 10.00, which no longer fits 9.99. trunc cuts towards zero, so -2.75 gives -2.
TEST_F(OracleNumberFunctions, RoundingIsDecimalAndHalfAwayFromZero) {
    expect({
        {"to_char(1.005, '0.00')", " 1.01"},
        {"to_char(2.5, '9')", " 3"},
        {"to_char(-2.5, '9')", "-3"},
        {"to_char(9.996, '9.99')", "#####"},
        {"to_char(9.994, '9.99')", " 9.99"},
        {"round(2.5)", "3.0"},
        {"round(-2.5)", "-3.0"},
        {"round(2.675, 2)", "2.68"},
        {"round(1234.5678, -2)", "1200.0"},
        {"round(1250, -2)", "1300"},
        {"trunc(2.789, 2)", "2.78"},
        {"trunc(-2.75)", "-2.0"},
        {"trunc(1299, -2)", "1200"},
        {"trunc('2.5')", "2"},
        {"round(0.1 + 0.2, 20)", "0.3"},
    });
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers must not be formatted by
// way of one. Fractions lose the zero before the point, and large values are written out without
// an exponent.
TEST_F(OracleNumberFunctions, NumberWithoutModelIsOraclesText) {
    expect({
        {"to_char(0.5)", ".5"},
        {"to_char(-0.5)", "-.5"},
        {"to_char(1.10)", "1.1"},
        {"to_char(100)", "100"},
        {"to_char(100.0)", "100"},
        {"to_char(0.1 + 0.2)", ".3"},
        {"to_char(1e20)", "100000000000000000000"},
        {"to_char(9007199254740993)", "9007199254740993"},
        {"to_char('abc')", "abc"},
        {"to_char(NULL)", kNull},
        {"to_char(5, NULL)", kNull},
    });
}

// A model is undone, so 150 under 99V99 is 1.5 and <5> under PR is -5. Digits or decimals that the
// model has no place for are refused, not dropped.
TEST_F(OracleNumberFunctions, ToNumber) {
    expect({
        {"to_number('1.234,50', '999G990D00', " + kComma + ")", "1234.5"},
        {"to_number(' -.5 ')", "-0.5"},
        {"to_number('+1e3')", "1000"},
        {"to_number('<5>', '999PR')", "-5"},
        {"to_number('5-', '9MI')", "-5"},
        {"to_number('150', '99V99')", "1.5"},
        {"to_number('')", kNull},
        {"to_number('abc')", "error: ORA-01722: invalid number"},
        {"to_number('1,5')", "error: ORA-01722: invalid number"},
        {"to_number('12345', '999')", "error: ORA-01722: invalid number"},
        {"to_number('1.5', '999')", "error: ORA-01722: invalid number"},
        {"to_number('1,234', '9G999')", "1234"},
    });
    // A whole result is stored as INTEGER and one with decimals as REAL.
    EXPECT_EQ(typeOf("to_number('12')"), SQLITE_INTEGER);
    EXPECT_EQ(typeOf("to_number('12.5')"), SQLITE_FLOAT);
}

// The decimal mark and the group separator must differ, so '..' is refused as an NLS parameter.
// EEEE is recognised and rejected with a message of its own.
TEST_F(OracleNumberFunctions, BadModelsAndArguments) {
    expect({
        {"to_char(1000, '9EEEE')",
         "error: ORA-01481: invalid number format model (EEEE is not supported)"},
        {"to_char(5, '99X')", "error: ORA-01481: invalid number format model"},
        {"to_char(5, '9.9.9')", "error: ORA-01481: invalid number format model"},
        {"to_char(5, '9D9', 'NLS_NUMERIC_CHARACTERS=''..''')",
         "error: ORA-12702: invalid NLS parameter string used in SQL function"},
        {"to_char('abc', '999')", "error: ORA-01722: invalid number"},
        {"round('x')", "error: ORA-01722: invalid number"},
    });
}

// The quotient is cut towards zero: -7 - 3 * (-2) = -1. A divisor of 0 returns the dividend
// instead of failing.
TEST_F(OracleNumberFunctions, ModTakesTheDividendsSign) {
    expect({
        {"mod(7, 3)", "1"},
        {"mod(-7, 3)", "-1"},
        {"mod(7, -3)", "1"},
        {"mod(7, 0)", "7"},
        {"mod(7.5, 2)", "1.5"},
        {"mod(NULL, 2)", kNull},
    });
}

// An INTEGER argument gives an INTEGER and a REAL stays a REAL even when its fraction is gone,
// which is why the text below ends in ".0".
TEST_F(OracleNumberFunctions, RoundKeepsTheStorageClass) {
    EXPECT_EQ(typeOf("trunc(5)"), SQLITE_INTEGER);
    EXPECT_EQ(typeOf("trunc(45296.75)"), SQLITE_FLOAT);
    EXPECT_EQ(eval("trunc(45296.75)"), "45296.0");
}

}  // namespace
}  // namespace veska::db::dialect
