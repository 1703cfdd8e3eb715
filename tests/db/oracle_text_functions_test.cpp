/*
 * Checks the Oracle text functions on literals and, at the end, in a complete layout expression
 * over columns. Two rules run through the tables: an empty result is NULL, and positions and
 * lengths count characters, not bytes, which the accented words bring out. The cases go through
 * the fixture's expect(), which shows NULL as kNull so that it cannot be mistaken for empty text.
 */
#include "oracle_sql_fixture.h"

namespace veska::db::dialect {
namespace {

using OracleTextFunctions = OracleSql;

// NULL comes out only when both sides are empty or NULL. Numbers are joined in Oracle's form, so
// 0.5 adds ".5" and 2.0 adds "2".
TEST_F(OracleTextFunctions, ConcatTreatsNullAsEmptyAndEmptyAsNull) {
    expect({
        {"ora_concat('a', NULL)", "a"},
        {"ora_concat(NULL, 'b')", "b"},
        {"ora_concat(NULL, NULL)", kNull},
        {"ora_concat('', '')", kNull},
        {"ora_concat('x', 0.5)", "x.5"},
        {"ora_concat(1, 2.0)", "12"},
    });
}

// "ção" has three characters in five UTF-8 bytes; a count of bytes would add no star at all. lpad
// also cuts at the right end when the text is too long. A huge width is capped at 4000 characters
// instead of being allocated.
TEST_F(OracleTextFunctions, PaddingCutsAndFillsByCharacters) {
    expect({
        {"lpad('abc', 5)", "  abc"},
        {"lpad('abc', 6, 'xy')", "xyxabc"},
        {"lpad('abcdef', 3)", "abc"},
        {"rpad('abc', 6, '12')", "abc121"},
        {"rpad('abcdef', 2)", "ab"},
        {"rpad('ção', 5, '*')", "ção**"},
        {"lpad('ação', 2)", "aç"},
        {"rpad('abc', 0)", kNull},
        {"rpad('abc', -1)", kNull},
        {"rpad(NULL, 3)", kNull},
        {"rpad('', 3)", kNull},
        {"rpad('abc', 4, NULL)", kNull},
        {"rpad(12.5, 6)", "12.5  "},
        {"length(rpad('a', 1e12))", "4000"},
    });
}

// Position 0 counts as 1, and a fraction is cut, so 2.9 starts at 2. A negative position counts
// from the end; one that falls before the start gives NULL, not the whole text.
TEST_F(OracleTextFunctions, SubstrPositions) {
    expect({
        {"substr('abcdef', 0, 2)", "ab"},
        {"substr('abcdef', 1, 2)", "ab"},
        {"substr('abcdef', 3)", "cdef"},
        {"substr('abcdef', -2)", "ef"},
        {"substr('abcdef', -3, 2)", "de"},
        {"substr('abcdef', -10)", kNull},
        {"substr('abcdef', 7)", kNull},
        {"substr('abcdef', 3, 0)", kNull},
        {"substr('abcdef', 3, -1)", kNull},
        {"substr('abcdef', 5, 10)", "ef"},
        {"substr('abcdef', 2.9, 2)", "bc"},
        {"substr('açúcar', 2, 3)", "çúc"},
        {"substr('abcdef', NULL)", kNull},
    });
}

// A negative start counts from the end and searches to the left: -3 in 'abcabc' is position 4, so
// the match at 5 is out of reach and the answer is 2. Matches may overlap, as the second 'aa' in
// 'aaa' shows.
TEST_F(OracleTextFunctions, InstrSearchesForwardAndBackward) {
    expect({
        {"instr('abcabc', 'bc')", "2"},
        {"instr('abcabc', 'bc', 3)", "5"},
        {"instr('abcabc', 'bc', 1, 2)", "5"},
        {"instr('abcabc', 'bc', 1, 3)", "0"},
        {"instr('abcabc', 'bc', -1)", "5"},
        {"instr('abcabc', 'bc', -3)", "2"},
        {"instr('abcabc', 'bc', -1, 2)", "2"},
        {"instr('aaa', 'aa', 1, 2)", "2"},
        {"instr('abcabc', 'x')", "0"},
        {"instr('abc', 'b', 0)", "0"},
        {"instr('açaí', 'í')", "4"},
        {"instr('abc', '')", kNull},
        {"instr('abc', 'b', 1, 0)", "error: ORA-01428: argument '0' is out of range"},
    });
}

// The second argument of ltrim and rtrim is a set of characters, not a suffix: 'yx' strips "xy" in
// either order and stops at the "a". In replace, a missing or NULL replacement deletes the
// matches, while an empty search text changes nothing.
TEST_F(OracleTextFunctions, TrimAndReplace) {
    expect({
        {"trim('  a b  ')", "a b"},
        {"trim('   ')", kNull},
        {"ltrim('  a  ')", "a  "},
        {"rtrim('  a  ')", "  a"},
        {"ltrim('xxaxx', 'x')", "axx"},
        {"rtrim('xyaxy', 'yx')", "xya"},
        {"trim('ããbã', 'ã')", "b"},
        {"replace('abcabc', 'b')", "acac"},
        {"replace('abc', 'b', NULL)", "ac"},
        {"replace('abc', NULL, 'x')", "abc"},
        {"replace('abc', '', 'x')", "abc"},
        {"replace('abc', 'abc')", kNull},
        {"replace('abc', 'b', 'ç')", "açc"},
        {"replace(NULL, 'b', 'x')", kNull},
    });
}

// SQLite's built-in functions fold ASCII only, so accented letters depend on the registered ones.
// ß stays as it is, because its capital form would be two letters. initcap starts a new word after
// a hyphen, but not after a digit.
TEST_F(OracleTextFunctions, CaseOfAccentedLetters) {
    expect({
        {"upper('ação é útil')", "AÇÃO É ÚTIL"},
        {"lower('ÉRICA ÇÃO')", "érica ção"},
        {"upper('straße ÿ')", "STRAßE Ÿ"},
        {"initcap('joão da silva-souza')", "João Da Silva-Souza"},
        {"initcap('ÁGUA fria 2x')", "Água Fria 2x"},
        {"upper('')", kNull},
    });
}

// The byte FF is not valid UTF-8; it counts as one character and upper passes it through
// unchanged. length(0.5) measures the Oracle text ".5".
TEST_F(OracleTextFunctions, LengthCountsCharacters) {
    expect({
        {"length('ação')", "4"},
        {"length('')", kNull},
        {"length(NULL)", kNull},
        {"length(0.5)", "2"},
        {"length(CAST(X'61FF62' AS TEXT))", "3"},
        {"upper(CAST(X'61FF62' AS TEXT)) = CAST(X'41FF42' AS TEXT)", "1"},
    });
}

// The literals, padding and nested formats are combined as one statement, so the result also
// depends on each function accepting the output of another.
TEST_F(OracleTextFunctions, FieldLayoutOverDataColumns) {
    // PESO and DATA are both plain REAL values here, so to_char can tell the date from the number
    // by the model alone.
    const std::string data = "SELECT 'AB' NOME, 1234.5 PESO, " + day(2024, 1, 5, 14, 7) + " DATA";
    // TRIM has to run before RPAD: the formatted number is 11 columns wide with its leading
    // blanks, and RPAD to 10 would cut off its last digit.
    const Row row = query(
        "SELECT RPAD('LOT', 6) || RPAD(\"NOME\", 4) || "
        "RPAD(TRIM(TO_CHAR(\"PESO\", '999G990D00', 'NLS_NUMERIC_CHARACTERS='',.''')), 10) || "
        "TRIM(TO_CHAR(\"DATA\" , 'DD/MM/YYYY HH24:MI')) AS X1 FROM (" +
        data + ")");
    EXPECT_EQ(row.text, "LOT   AB  1.234,50  05/01/2024 14:07");
}

}  // namespace
}  // namespace veska::db::dialect
