/*
 * Evaluates one Oracle expression per case as a SELECT from dual and compares the single row's
 * text with the value Oracle gives. Each case table is crossed with both targets, so a case
 * becomes one test per engine. SetUp copies the target out of the parameter before the fixture
 * prepares its engine, and the test body then picks the PostgreSQL text where a case carries one.
 * The cases read no tables, so date results depend only on the fixture's clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "rewrite_fixture.h"

// Oracle functions through rewritten statements, on both engines. Dates are shown through
// TO_CHAR so that both engines give the same text.
namespace veska::db::dialect::testing {
namespace {

struct FunctionCase {
    const char* expression;  // evaluated as SELECT <expression> FROM dual
    const char* expected;    // NULL written as NULL
    std::optional<const char*> postgres = std::nullopt;  // where PostgreSQL shows other text
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FunctionCase; a failing parameter then prints as its expression.
void PrintTo(const FunctionCase& c, std::ostream* os) {
    *os << c.expression;
}

class RewriteFunctionTest : public RewriteFixture,
                            public ::testing::WithParamInterface<std::tuple<Target, FunctionCase>> {
  protected:
    // The target has to be set before the base SetUp runs; otherwise the PostgreSQL cases would be
    // set up with the default target, SQLite.
    void SetUp() override {
        target_ = std::get<0>(GetParam());
        RewriteFixture::SetUp();
    }
};

TEST_P(RewriteFunctionTest, GivesOraclesValue) {
    const FunctionCase& c = std::get<1>(GetParam());
    const std::string sql = std::string("SELECT ") + c.expression + " FROM dual";
    // For TO_NUMBER('12.5') * 2 this picks "25" on PostgreSQL and "25.0" on SQLite; a case without
    // a second text expects the same on both.
    const char* expected = target_ == Target::Postgres && c.postgres ? *c.postgres : c.expected;
    EXPECT_EQ(rows(sql), std::vector<std::string>{expected}) << sql << "\n-> " << rewrite(sql).sql;
}

// 2024-01-31 12:00 is SYSDATE.
const FunctionCase dates[] = {
    {"TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS')", "31/01/2024 12:00:00"},
    {"TO_CHAR(SYSDATE + 1.5, 'YYYY-MM-DD HH24:MI')", "2024-02-02 00:00"},
    {"TO_CHAR(SYSDATE - 1 / 24, 'HH24:MI')", "11:00"},
    {"TO_CHAR(1 + SYSDATE, 'DD')", "01"},
    {"SYSDATE - TO_DATE('30/01/2024', 'DD/MM/YYYY')", "1.5"},
    {"TO_CHAR(TRUNC(SYSDATE), 'YYYY-MM-DD HH24:MI')", "2024-01-31 00:00"},
    {"TO_CHAR(TRUNC(SYSDATE, 'MM'), 'YYYY-MM-DD')", "2024-01-01"},
    {"TO_CHAR(ADD_MONTHS(SYSDATE, 1), 'YYYY-MM-DD')", "2024-02-29"},
    {"TO_CHAR(LAST_DAY(DATE '2023-02-10'), 'YYYY-MM-DD')", "2023-02-28"},
    {"TO_CHAR(TO_DATE('05/01/2024'), 'YYYY-MM-DD HH24:MI')", "2024-01-05 00:00"},
    {"TO_CHAR(TO_DATE('05/01/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'HH24:MI:SS')", "14:07:09"},
    {"TO_CHAR(DATE '2024-01-05', 'FMDD/MM/YYYY') || TO_CHAR(DATE '2024-01-05', 'FMDD/FMMM')",
     "5/1/20245/01"},
    {"TO_CHAR(NVL(NULL, SYSDATE), 'YYYY')", "2024"},
    {"EXTRACT(MONTH FROM SYSDATE)", "1"},
};
INSTANTIATE_TEST_SUITE_P(Dates, RewriteFunctionTest,
                         ::testing::Combine(::testing::ValuesIn(kBothTargets),
                                            ::testing::ValuesIn(dates)));

// SUBSTR with -2 counts from the end, so BCD and EF join to BCDEF. REPLACE without a replacement,
// or with NULL, deletes the match. The space before 007 is the place of the sign, which FM would
// remove.
const FunctionCase texts[] = {
    {"SUBSTR('ABCDEF', 2, 3) || SUBSTR('ABCDEF', -2)", "BCDEF"},
    {"INSTR('A,B,C', ',', 1, 2)", "4"},
    {"LPAD(123, 6, '0') || RPAD('x', 3, '.')", "000123x.."},
    {"LPAD(TO_CHAR(42), 5, '0')", "00042"},
    {"REPLACE('a-b-c', '-') || REPLACE('a-b', '-', NULL) || REPLACE('a-b', '-', '+')", "abcaba+b"},
    {"NVL(REPLACE('--', '-'), 'vazio')", "vazio"},
    {"UPPER('ação') || LOWER('X') || LENGTH('abc')", "AÇÃOx3"},
    {"TO_NUMBER('12.5') * 2", "25.0", "25"},
    {"TO_CHAR(1234.5, 'FM999G990D0')", "1,234.5"},
    {"TO_CHAR(7, '000')", " 007"},
    {"TO_CHAR(12.50)", "12.5"},
    {"ROUND(2.567, 2) + FLOOR(1.9) + MOD(7, 3)", "4.57"},
    {"ROUND(2.5) + TRUNC(2.9)", "5.0", "5"},
    {"TO_CHAR(1234.5, 'FM999G990D0', 'NLS_NUMERIC_CHARACTERS='',.''')", "1.234,5"},
    {"NVL(NULL, 0) + 1", "1"},
};
INSTANTIATE_TEST_SUITE_P(Texts, RewriteFunctionTest,
                         ::testing::Combine(::testing::ValuesIn(kBothTargets),
                                            ::testing::ValuesIn(texts)));

}  // namespace
}  // namespace veska::db::dialect::testing
