/*
 * Checks how filter rows become the lines of a WHERE clause and a set of bound values. Each row's
 * column is looked up in the list's own columns, its operator picks the predicate, and the
 * column's type decides how the text is converted. Names and operators that are not known are
 * refused with an exception, because they end up in the statement text, while values travel only
 * as binds.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "forms/filter_criteria.h"

using namespace veska::forms;
using veska::db::FieldType;
using veska::db::TDateTime;
using veska::db::Variant;

namespace {

// The lookup ignores case, so "codigo" finds CODIGO, but the quoted name in the statement is the
// second one, as in "Descricao".
const ListColumns kColumns{{"CODIGO", {"CODIGO", FieldType::Float}},
                           {"DESCRICAO", {"Descricao", FieldType::String}},
                           {"VALIDADE", {"VALIDADE", FieldType::DateTime}}};

struct OperatorCase {
    Criterio criterio;
    std::string line;
    std::vector<Variant> values;  // of FILTRO_1_1, FILTRO_1_2, ...
};

}  // namespace

TEST(FilterCriteria, EachOperatorGivesItsPredicateWithBoundTypedValues) {
    // The type follows both column and text: in the numeric column " 10 " becomes the integer 10
    // and "2,5" becomes 2.5, while "10" in a text column stays text.
    const std::vector<OperatorCase> cases{
        {{"E", "CODIGO", "IGUAL", " 10 ", ""}, "\"CODIGO\" = :FILTRO_1_1", {std::int64_t(10)}},
        {{"E", "codigo", "MAIOR IGUAL", "2,5", ""}, "\"CODIGO\" >= :FILTRO_1_1", {2.5}},
        {{"E", "DESCRICAO", "DIFERENTE", "10", ""}, "\"Descricao\" <> :FILTRO_1_1", {"10"}},
        {{"E", "DESCRICAO", "INICIADO", "Cos", ""}, "\"Descricao\" LIKE :FILTRO_1_1", {"Cos%"}},
        {{"E", "DESCRICAO", "FINALIZADO", "na", ""}, "\"Descricao\" LIKE :FILTRO_1_1", {"%na"}},
        {{"E", "DESCRICAO", "CONTENDO", "te", ""}, "\"Descricao\" LIKE :FILTRO_1_1", {"%te%"}},
        {{"E", "VALIDADE", "ENTRE", "01/01/2027", "31/01/2027"},
         "\"VALIDADE\" BETWEEN :FILTRO_1_1 AND :FILTRO_1_2",
         {TDateTime::fromDate(2027, 1, 1), TDateTime::fromDate(2027, 1, 31)}},
        {{"E", "VALIDADE", "NULO", "", ""}, "\"VALIDADE\" IS NULL", {}},
        {{"E", "DESCRICAO", "DENTRO", "(A, 'B')", ""},
         "\"Descricao\" IN (:FILTRO_1_1, :FILTRO_1_2)",
         {"A", "B"}},
        {{"E", "CODIGO", "DENTRO", "1,2", ""},
         "\"CODIGO\" IN (:FILTRO_1_1, :FILTRO_1_2)",
         {std::int64_t(1), std::int64_t(2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criterio.operador);
        const FilterWhere where = buildFilterWhere({c.criterio}, kColumns);
        ASSERT_EQ(where.lines, (SqlLines{kWhereMarker, "WHERE ", c.line}));
        // The loop looks up only expected names, so an extra bind would show up only in this
        // count.
        ASSERT_EQ(where.binds.all().size(), c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(*where.binds.find("FILTRO_1_" + std::to_string(i + 1)), c.values[i]);
        }
    }
}

TEST(FilterCriteria, RowsAreJoinedByTheirConnectors) {
    const FilterWhere where = buildFilterWhere({{"OU", "CODIGO", "MAIOR", "1", ""},
                                                {"OU", "CODIGO", "MENOR", "9", ""},
                                                {"E", "DESCRICAO", "NULO", "", ""}},
                                               kColumns);
    // The first row's connector is dropped. In FILTRO_2_1 the 2 is the row and the 1 is the value
    // within it; the IS NULL row binds nothing.
    EXPECT_EQ(where.lines, (SqlLines{kWhereMarker, "WHERE ", "\"CODIGO\" > :FILTRO_1_1",
                                     "OR \"CODIGO\" < :FILTRO_2_1", "AND \"Descricao\" IS NULL"}));
    // Without rows not even the marker line is produced.
    EXPECT_TRUE(buildFilterWhere({}, kColumns).lines.empty());
}

TEST(FilterCriteria, RefusesWhatIsNotTheListsOwnColumnOrAKnownOperator) {
    EXPECT_THROW(buildFilterWhere({{"E", "SENHA", "IGUAL", "1", ""}}, kColumns),
                 std::invalid_argument);
    EXPECT_THROW(buildFilterWhere({{"E", "CODIGO = 1 OR \"CODIGO\"", "IGUAL", "1", ""}}, kColumns),
                 std::invalid_argument);
    EXPECT_THROW(buildFilterWhere({{"E", "CODIGO", "= 1 OR 1 =", "1", ""}}, kColumns),
                 std::invalid_argument);
}

TEST(FilterCriteria, ADateColumnTakesOnlyADayMonthYearValue) {
    // The first value has the right form but names a day that does not exist.
    for (const char* bad : {"31/02/2027", "2027-01-10", "amanhã", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(buildFilterWhere({{"E", "VALIDADE", "IGUAL", bad, ""}}, kColumns),
                     InvalidDate);
    }
}
