#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <thread>

#include "platform/db/connection.h"
#include "platform/db/database_error.h"
#include "tests/support/backend_database.h"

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

// The layer's behaviour on either engine, on a fresh database with the table LOG.
class Backend : public veska::test::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        c->execute("CREATE TABLE LOG (THREAD NUMBER, STEP NUMBER)");
    }
    std::int64_t count(const std::string& sql) { return c->select(sql).rows.at(0).at(0).toInt(); }
};
VESKA_ON_BOTH_BACKENDS(Backend);

Binds binds(std::initializer_list<std::pair<const char*, Variant>> values) {
    Binds b;
    for (const auto& [name, value] : values) b.set(name, value);
    return b;
}

// Each block draws three numbers in a row: numbers of one block stay together.
TEST_P(Backend, BlocksOfTwoThreadsNeverInterleave) {
    c->execute("CREATE SEQUENCE SQ_LOG");
    const std::string block =
        "BEGIN INSERT INTO LOG VALUES (:t, SQ_LOG.NEXTVAL); INSERT INTO LOG VALUES (:t, "
        "SQ_LOG.NEXTVAL); INSERT INTO LOG VALUES (:t, SQ_LOG.NEXTVAL); END;";
    auto worker = [&](int thread) {
        for (int i = 0; i < 50; ++i) c->execute(block, binds({{"T", thread}}));
    };
    std::thread a(worker, 1), b(worker, 2);
    a.join();
    b.join();
    const auto rows = c->select("SELECT THREAD, STEP FROM LOG ORDER BY STEP").rows;
    ASSERT_EQ(rows.size(), 300u);
    for (std::size_t i = 0; i < rows.size(); i += 3)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(rows[i + k][0], rows[i][0]) << "block split at row " << i + k;
}

TEST_P(Backend, FailingBlockLeavesNothingBehind) {
    c->execute("CREATE UNIQUE INDEX LOG_STEP ON LOG (STEP)");
    EXPECT_THROW(
        c->execute("BEGIN INSERT INTO LOG VALUES (1, 1); INSERT INTO LOG VALUES (1, 1); END;"),
        DatabaseError);
    EXPECT_EQ(c->select("SELECT COUNT(*) FROM LOG").rows[0][0].toInt(), 0);
    c->execute("INSERT INTO LOG VALUES (1, 1)");  // the connection is usable afterwards
    EXPECT_EQ(c->select("SELECT COUNT(*) FROM LOG").rows[0][0].toInt(), 1);
}

// The codes that handlers look for, the same on both engines, with the engine's own text.
TEST_P(Backend, ErrorsCarryTheOracleCodeAndTheEngineMessage) {
    c->execute("CREATE TABLE K (ID NUMBER PRIMARY KEY, NOME VARCHAR2(10) NOT NULL)");
    c->execute("INSERT INTO K VALUES (1, 'a')");
    const struct {
        const char* sql;
        const char* code;
        const char* sqliteText;
        const char* serverText;
    } cases[] = {
        {"SELECT * FROM NO_SUCH_TABLE", "ORA-00942", "no such table", "does not exist"},
        {"INSERT INTO K VALUES (1, 'b')", "ORA-00001", "UNIQUE", "duplicate key"},
        {"INSERT INTO K (ID) VALUES (2)", "ORA-01400", "NOT NULL", "not-null"},
        {"SELECT NADA FROM K", "ORA-00904", "no such column", "does not exist"},
        {"INSERT INTO LOG VALUES (:a, :b)", "ORA-01008", ":B", ":B"},
    };
    for (const auto& error : cases) {
        SCOPED_TRACE(error.sql);
        try {
            c->execute(error.sql, binds({{"A", 1}}));
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            const std::string text = e.what();
            EXPECT_TRUE(text.starts_with(error.code)) << text;
            EXPECT_NE(text.find(onServer() ? error.serverText : error.sqliteText),
                      std::string::npos)
                << text;
        }
    }
    EXPECT_THROW(c->select("SELEC 1 FROM DUAL"), DatabaseError);
}

TEST_P(Backend, SequencesAreDrawnInOrderAndMissingOnesFail) {
    c->execute("CREATE SEQUENCE SQ_TEST START WITH 10 INCREMENT BY 5");
    EXPECT_EQ(c->select("SELECT SQ_TEST.NEXTVAL FROM DUAL").rows[0][0].toInt(), 10);
    EXPECT_EQ(c->select("SELECT SQ_TEST.NEXTVAL FROM DUAL").rows[0][0].toInt(), 15);
    EXPECT_EQ(c->select("SELECT SQ_TEST.CURRVAL FROM DUAL").rows[0][0].toInt(), 15);
    EXPECT_THROW(c->select("SELECT SQ_NONE.NEXTVAL FROM DUAL"), DatabaseError);
}

// A value tested for NULL before it is compared, in a statement and in a block's condition:
// a NULL and a text carry no type of their own to the server.
TEST_P(Backend, AValueTestedForNullBeforeItIsCompared) {
    c->execute("INSERT INTO LOG VALUES (1, 10)");
    c->execute("INSERT INTO LOG VALUES (NULL, 20)");
    const std::string sql =
        "SELECT STEP FROM LOG WHERE (:t IS NOT NULL AND THREAD = :t OR :t IS NULL AND THREAD IS "
        "NULL)";
    const std::string block =
        "BEGIN IF :t IS NULL THEN INSERT INTO LOG VALUES (0, 30); END IF; END;";
    const struct {
        Variant t;
        std::int64_t step;
        std::int64_t logged;
    } cases[] = {{Variant(), 20, 1}, {Variant(1), 10, 0}, {Variant("1"), 10, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.t.toString());
        const auto rows = c->select(sql, binds({{"T", k.t}})).rows;
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0].toInt(), k.step);
        c->execute(block, binds({{"T", k.t}}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM LOG WHERE STEP = 30"), k.logged);
        c->execute("DELETE FROM LOG WHERE STEP = 30");
    }
}

// A block's conditions on its booleans (SQL%NOTFOUND, SQL%FOUND, a BOOLEAN), alone, negated
// and joined: update else insert.
TEST_P(Backend, BlockConditionsOnBooleans) {
    for (const char* novo : {"SQL%NOTFOUND", "NOT SQL%FOUND", "nenhum", "nenhum AND :t > 0",
                             "FALSE OR NOT (SQL%FOUND)"}) {
        SCOPED_TRACE(novo);
        c->execute("DELETE FROM LOG");
        const std::string block = std::string("DECLARE nenhum BOOLEAN; BEGIN ") +
                                  "UPDATE LOG SET STEP = STEP + 1 WHERE THREAD = :t; " +
                                  "nenhum := SQL%NOTFOUND; " + "IF " + novo +
                                  " THEN INSERT INTO LOG VALUES (:t, 1); END IF; END;";
        for (int t : {1, 1, 2}) c->execute(block, binds({{"T", t}}));
        EXPECT_EQ(count("SELECT SUM(THREAD * 10 + STEP) FROM LOG"), 12 + 21);
    }
}

// What goes in comes back with its type: integral numbers as integers, others as floats
// (a NUMBER column is a float field), dates to the second, bytes; the empty string is null.
TEST_P(Backend, ValuesKeepTheirTypesThereAndBack) {
    c->execute(
        "CREATE TABLE T (ID NUMBER(10), N NUMBER, S VARCHAR2(20), D DATE, B BLOB, E VARCHAR2(5))");
    const auto date = veska::db::TDateTime::fromDateTime(2026, 12, 16, 3, 4, 5);
    const veska::db::Bytes bytes{0, 1, 255, 'x'};
    const struct {
        std::int64_t id;
        Variant n;
    } cases[] = {{1, 7}, {2, 2.5}, {3, -1e-3}, {4, Variant()}};
    for (const auto& row : cases)
        c->execute("INSERT INTO T VALUES (:ID, :N, :S, :D, :B, :E)", binds({{"ID", row.id},
                                                                            {"N", row.n},
                                                                            {"S", "texto é"},
                                                                            {"D", date},
                                                                            {"B", bytes},
                                                                            {"E", ""}}));
    const auto result = c->select("SELECT N, S, D, B, E, ID FROM T ORDER BY ID");
    ASSERT_EQ(result.rows.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& row = result.rows[i];
        EXPECT_EQ(row[0], cases[i].n);
        EXPECT_EQ(row[0].type(), cases[i].n.type());
        EXPECT_EQ(row[1], Variant("texto é"));
        EXPECT_EQ(row[2], Variant(date));
        EXPECT_EQ(row[3], Variant(bytes));
        EXPECT_TRUE(row[4].isNull());
    }
    using veska::db::FieldType;
    const FieldType types[] = {FieldType::Float, FieldType::String, FieldType::DateTime,
                               FieldType::Blob, FieldType::String};
    for (std::size_t k = 0; k < std::size(types); ++k)
        EXPECT_EQ(result.columns[k].type, types[k]) << result.columns[k].name;
    EXPECT_EQ(result.columns[0].name, "N");
    EXPECT_EQ(c->execute("UPDATE T SET S = :S WHERE ID >= 2", binds({{"S", "x"}})), 3);
    EXPECT_EQ(c->execute("DELETE FROM T WHERE ID = 99"), 0);
    EXPECT_EQ(c->select("SELECT COUNT(*) FROM T WHERE D = :D", binds({{"D", date}})).rows[0][0],
              Variant(4));
}

// A failed statement inside a unit is undone alone, as Oracle does: the unit goes on with
// what it wrote before. A nested unit that fails is undone as a whole, its outer unit not.
// (On the server a nested unit's savepoint waits to go with its first statement.)
TEST_P(Backend, FailuresInsideAUnitUndoOnlyTheirOwnPart) {
    c->execute("CREATE UNIQUE INDEX LOG_STEP ON LOG (STEP)");
    c->atomically([&] {
        c->execute("INSERT INTO LOG VALUES (1, 1)");
        EXPECT_THROW(c->execute("INSERT INTO LOG VALUES (1, 1)"), DatabaseError);
        EXPECT_THROW(c->atomically([&] {
            c->execute("INSERT INTO LOG VALUES (2, 2)");
            c->execute("INSERT INTO LOG VALUES (2, 1)");
        }),
                     DatabaseError);
        // Undone before a statement of its own; undone after a unit inside it succeeded.
        const auto stop = [] { throw DatabaseError("ORA-20000: stop"); };
        EXPECT_THROW(c->atomically(stop), DatabaseError);
        EXPECT_THROW(c->atomically([&] {
            c->atomically([&] { c->execute("INSERT INTO LOG VALUES (5, 5)"); });
            stop();
        }),
                     DatabaseError);
        c->execute("INSERT INTO LOG VALUES (3, 3)");
    });
    const auto rows = c->select("SELECT THREAD FROM LOG ORDER BY STEP").rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].toInt(), 1);
    EXPECT_EQ(rows[1][0].toInt(), 3);
    try {
        c->execute("INSERT INTO LOG VALUES (4, 3)");
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("ORA-00001")) << e.what();
    }
}

// Box numbers are drawn as MAX + 1 inside units: units of several processes (several
// workstations) must never interleave, or two would draw the same number.
TEST_P(Backend, UnitsOfSeveralProcessesNeverInterleave) {
    const std::string address = database->address();
    std::vector<pid_t> processes;
    for (int k = 0; k < 4; ++k) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid > 0) {
            processes.push_back(pid);
            continue;
        }
        int status = 0;
        try {
            auto own = Connection::open(address);
            for (int i = 0; i < 25; ++i)
                own->atomically([&] {
                    const auto next =
                        own->select("SELECT NVL(MAX(STEP), 0) + 1 FROM LOG").rows[0][0];
                    own->execute("INSERT INTO LOG VALUES (0, :N)", binds({{"N", next}}));
                });
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            status = 1;
        }
        ::_exit(status);
    }
    for (const pid_t pid : processes) {
        int status = -1;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOG"), 100);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT STEP) FROM LOG"), 100);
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

TEST_P(Backend, ServerClockFollowsTheOffsetOfTheDatabase) {
    const double before = c->serverNow().value;
    c->setClockOffset(0.5);
    const auto shifted = c->select("SELECT SYSDATE FROM DUAL");
    EXPECT_EQ(shifted.columns[0].type, veska::db::FieldType::DateTime);
    EXPECT_NEAR(shifted.rows[0][0].toDateTime().value - before, 0.5, 1.0 / 24 / 60);
}

// A text is rewritten once per connection: every later use, through select or execute,
// gets the same rewrite back; another text (even in spacing only) gets its own.
TEST_P(Backend, RewritesAreKeptPerText) {
    const std::string sql = "SELECT NVL(STEP, 0) FROM LOG WHERE THREAD = :t";
    const std::weak_ptr<const veska::db::dialect::RewrittenStatement> first = c->rewrite(sql);
    ASSERT_FALSE(first.expired());  // the connection keeps it
    c->execute("INSERT INTO LOG VALUES (1, NULL)");
    EXPECT_EQ(c->select(sql, binds({{"T", 1}})).rows[0][0].toInt(), 0);
    EXPECT_EQ(c->rewrite(sql), first.lock());
    EXPECT_NE(c->rewrite(sql + " "), first.lock());
    EXPECT_NE(database->open()->rewrite(sql), first.lock());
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
