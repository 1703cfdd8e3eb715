/*
 * Checks how a statement kept as a list of lines is edited around two marker lines, one before the
 * WHERE part and one before the ORDER BY. Each edit replaces only its own part, and column names
 * are quoted or refused.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "forms/sql_markers.h"

using namespace veska::forms;

TEST(SqlMarkers, ReSortReplacesTheOldOrderByAndAddsAMissingWhereMarker) {
    const SqlLines plain{"SELECT A, B FROM T"};
    EXPECT_EQ(withOrderBy(plain, "B", SortDirection::None),
              (SqlLines{"SELECT A, B FROM T", kWhereMarker, kOrderByMarker, "ORDER BY \"B\""}));

    // What follows the order marker is dropped whole, trailing line included, while the WHERE part
    // stays.
    const SqlLines sorted{"SELECT A, B FROM T", kWhereMarker,         "WHERE A = 1",
                          kOrderByMarker,       "ORDER BY \"A\" ASC", "-- trailing line"};
    EXPECT_EQ(withOrderBy(sorted, "B", SortDirection::Descending),
              (SqlLines{"SELECT A, B FROM T", kWhereMarker, "WHERE A = 1", kOrderByMarker,
                        "ORDER BY \"B\" DESC"}));
}

TEST(SqlMarkers, WhereReplacesOnlyWhatStandsBetweenTheMarkers) {
    const SqlLines lines{"SELECT * FROM (", "SELECT 1 X FROM DUAL", ")", kWhereMarker, "WHERE old",
                         kOrderByMarker,    "ORDER BY \"X\""};
    EXPECT_EQ(withWhere(lines, "WHERE new"),
              (SqlLines{"SELECT * FROM (", "SELECT 1 X FROM DUAL", ")", kWhereMarker, "WHERE new",
                        kOrderByMarker, "ORDER BY \"X\""}));
}

TEST(SqlMarkers, AColumnNameCannotLeaveItsQuotes) {
    EXPECT_EQ(quotedColumn("DESCRICAO"), "\"DESCRICAO\"");
    // A quote inside the name would end the quoting early, so it throws, as an empty name does.
    EXPECT_THROW(quotedColumn("A\" OR 1=1 --"), std::invalid_argument);
    EXPECT_THROW(quotedColumn(""), std::invalid_argument);
}
