#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/db/connection.h"
#include "platform/db/database_error.h"

using veska::db::Binds;
using veska::db::Connection;
using veska::db::DatabaseError;
using veska::db::Variant;

namespace {

std::shared_ptr<Connection> memoryDatabase() {
    auto c = Connection::open(":memory:");
    c->execute("CREATE TABLE LOG (THREAD NUMBER, STEP NUMBER)");
    return c;
}

Binds binds(std::initializer_list<std::pair<const char*, Variant>> values) {
    Binds b;
    for (const auto& [name, value] : values) b.set(name, value);
    return b;
}

TEST(Connection, BlocksOfTwoThreadsNeverInterleave) {
    auto c = memoryDatabase();
    const std::string block =
        "BEGIN INSERT INTO LOG VALUES (:t, 1); INSERT INTO LOG VALUES (:t, 2); "
        "INSERT INTO LOG VALUES (:t, 3); END;";
    auto worker = [&](int thread) {
        for (int i = 0; i < 50; ++i) c->execute(block, binds({{"T", thread}}));
    };
    std::thread a(worker, 1), b(worker, 2);
    a.join();
    b.join();
    const auto rows = c->select("SELECT THREAD, STEP FROM LOG ORDER BY ROWID").rows;
    ASSERT_EQ(rows.size(), 300u);
    for (std::size_t i = 0; i < rows.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(rows[i + k][0], rows[i][0]) << "block split at row " << i + k;
            EXPECT_EQ(rows[i + k][1].toInt(), static_cast<std::int64_t>(k + 1));
        }
    }
}

TEST(Connection, FailingBlockLeavesNothingBehind) {
    auto c = memoryDatabase();
    c->execute("CREATE UNIQUE INDEX LOG_STEP ON LOG (STEP)");
    EXPECT_THROW(
        c->execute("BEGIN INSERT INTO LOG VALUES (1, 1); INSERT INTO LOG VALUES (1, 1); END;"),
        DatabaseError);
    EXPECT_EQ(c->select("SELECT COUNT(*) FROM LOG").rows[0][0].toInt(), 0);
    c->execute("INSERT INTO LOG VALUES (1, 1)");  // the connection is usable afterwards
    EXPECT_EQ(c->select("SELECT COUNT(*) FROM LOG").rows[0][0].toInt(), 1);
}

TEST(Connection, ErrorsCarryTheEngineMessage) {
    auto c = memoryDatabase();
    try {
        c->select("SELECT * FROM NO_SUCH_TABLE");
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-00942"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no such table"), std::string::npos) << e.what();
    }
    EXPECT_THROW(c->select("SELEC 1 FROM DUAL"), DatabaseError);
    EXPECT_THROW(c->execute("INSERT INTO LOG VALUES (:a, :b)", binds({{"A", 1}})), DatabaseError);
}

TEST(Connection, SequencesAreDrawnInOrderAndMissingOnesFail) {
    auto c = Connection::open(":memory:");
    c->execute("CREATE SEQUENCE SQ_TEST START WITH 10 INCREMENT BY 5");
    EXPECT_EQ(c->select("SELECT SQ_TEST.NEXTVAL FROM DUAL").rows[0][0].toInt(), 10);
    EXPECT_EQ(c->select("SELECT SQ_TEST.NEXTVAL FROM DUAL").rows[0][0].toInt(), 15);
    EXPECT_EQ(c->select("SELECT SQ_TEST.CURRVAL FROM DUAL").rows[0][0].toInt(), 15);
    EXPECT_THROW(c->select("SELECT SQ_NONE.NEXTVAL FROM DUAL"), DatabaseError);
}

TEST(Connection, RoutinesMayRunStatementsWhileTheirCallerReads) {
    auto c = memoryDatabase();
    c->execute("INSERT INTO LOG VALUES (1, 1)");
    c->execute("INSERT INTO LOG VALUES (1, 2)");
    c->registerRoutine("VESKA.PKG_TEST.COUNT_AND_LOG", [](Connection& conn, const auto& args) {
        conn.execute("INSERT INTO LOG VALUES (9, :s)", binds({{"S", args.at(0)}}));
        return Variant(conn.select("SELECT COUNT(*) FROM LOG").rows[0][0]);
    });
    const auto rows =
        c->select("SELECT VESKA.PKG_TEST.COUNT_AND_LOG(STEP) N FROM LOG WHERE THREAD = 1").rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(c->select("SELECT COUNT(*) FROM LOG WHERE THREAD = 9").rows[0][0].toInt(), 2);
}

TEST(Connection, ServerClockFollowsTheOffsetOfTheDatabase) {
    auto c = Connection::open(":memory:");
    const double before = c->serverNow().value;
    c->setClockOffset(0.5);
    const auto shifted = c->select("SELECT SYSDATE FROM DUAL");
    EXPECT_EQ(shifted.columns[0].type, veska::db::FieldType::DateTime);
    EXPECT_NEAR(shifted.rows[0][0].toDateTime().value - before, 0.5, 1.0 / 24 / 60);
}

// A text is rewritten once per connection: every later use, through select or execute,
// gets the same rewrite back; another text (even in spacing only) gets its own.
TEST(Connection, RewritesAreKeptPerText) {
    auto c = memoryDatabase();
    const std::string sql = "SELECT NVL(STEP, 0) FROM LOG WHERE THREAD = :t";
    const std::weak_ptr<const veska::db::dialect::RewrittenStatement> first = c->rewrite(sql);
    ASSERT_FALSE(first.expired());  // the connection keeps it
    c->execute("INSERT INTO LOG VALUES (1, NULL)");
    EXPECT_EQ(c->select(sql, binds({{"T", 1}})).rows[0][0].toInt(), 0);
    EXPECT_EQ(c->rewrite(sql), first.lock());
    EXPECT_NE(c->rewrite(sql + " "), first.lock());
    EXPECT_NE(memoryDatabase()->rewrite(sql), first.lock());
}

TEST(Connection, NotADatabaseFileIsRefused) {
    const std::string path = ::testing::TempDir() + "/not_a_database.db";
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("this is plain text, long enough to be read as a database header......", f);
    std::fclose(f);
    EXPECT_THROW(Connection::open(path), DatabaseError);
    EXPECT_THROW(Connection::open(::testing::TempDir() + "/missing.db"), DatabaseError);
}

}  // namespace
