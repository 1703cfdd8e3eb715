#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/db/dialect/oracle_functions.h"
#include "platform/db/variant.h"

namespace veska::db::dialect {

struct SqlCase {
    std::string expression;
    std::string expected;
};

// A raw in-memory SQLite connection with the Oracle functions, evaluating one expression at
// a time the way a rewritten statement would.
class OracleSql : public ::testing::Test {
  protected:
    static constexpr const char* kNull = "<null>";

    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        registerOracleFunctions(db_);
    }
    void TearDown() override { sqlite3_close(db_); }

    // The first column of the first row as text, kNull for NULL, "error: <message>" when
    // the statement fails.
    std::string eval(const std::string& expression) { return query("SELECT " + expression).text; }

    void expect(const std::vector<SqlCase>& cases) {
        for (const auto& c : cases) EXPECT_EQ(eval(c.expression), c.expected) << c.expression;
    }

    // The storage class SQLite reports for the expression's value.
    int typeOf(const std::string& expression) { return query("SELECT " + expression).type; }

    struct Row {
        std::string text;
        int type = SQLITE_NULL;
    };

    Row query(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            return {std::string("error: ") + sqlite3_errmsg(db_)};
        Row row;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            row.type = sqlite3_column_type(stmt, 0);
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            row.text = text ? text : kNull;
        } else {
            row.text = std::string("error: ") + sqlite3_errmsg(db_);
        }
        sqlite3_finalize(stmt);
        return row;
    }

    // A day number as an SQL literal.
    static std::string day(int y, int m, int d, int hh = 0, int mi = 0, int ss = 0) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g",
                      TDateTime::fromDateTime(y, m, d, hh, mi, ss).value);
        return text;
    }

    sqlite3* db_ = nullptr;
};

}  // namespace veska::db::dialect
