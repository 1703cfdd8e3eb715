/*
 * Runs queries, cached updates, dataset events and session handles against real databases and
 * checks what comes back. QueryTest's SetUp builds a three-row ITEM table and registers its
 * connection in the default session as "Data_Base", the name a Query built without one resolves
 * to. A test gives the query its text and parameters, opens or executes it, then checks the cursor
 * and fields, or reads the table through the fixture's own connection to see what was really
 * written. The default session is shared between tests, so TearDown takes the name out again.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "tests/support/backend_database.h"

using namespace veska::db;

namespace {

// Row i holds ID i, NOME 'Item i', PESO i.5 and a null CRIADO, so row 2 is (2, 'Item 2', 2.5,
// NULL). The expected values in the tests are worked out from these rows.
class QueryTest : public veska::test::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        connection = c;
        connection->execute(
            "CREATE TABLE ITEM (ID NUMBER PRIMARY KEY, NOME VARCHAR2(40), PESO NUMBER(10,3), "
            "CRIADO DATE)");
        for (int i = 1; i <= 3; ++i)
            connection->execute("INSERT INTO ITEM VALUES (" + std::to_string(i) + ", 'Item " +
                                std::to_string(i) + "', " + std::to_string(i) + ".5, NULL)");
        Session::defaultSession().setConnection("Data_Base", connection);
    }
    // Undoes SetUp in reverse: the session's name and the fixture's own reference go before the
    // base class tears its backend down.
    void TearDown() override {
        Session::defaultSession().removeConnection("Data_Base");
        connection.reset();
        BackendTest::TearDown();
    }

    // Reads the table directly rather than through a Query, so edits still cached in a query do
    // not show in the result.
    std::int64_t count() {
        return connection->select("SELECT COUNT(*) FROM ITEM").rows[0][0].toInt();
    }

    std::shared_ptr<Connection> connection;
};
VESKA_ON_BOTH_BACKENDS(QueryTest);

TEST_P(QueryTest, ParametersAreNamedWithoutCaseAndColonsInStringsAreText) {
    Query q("data_base");  // connection names match without case
    q.addSql("SELECT NOME, 'a:b' LIT FROM ITEM");
    q.addSql(" WHERE ID = :Id AND NOME <> :nome");
    // The text says :Id and :nome, but names are reported in upper case, and the b of 'a:b' is not
    // among them because it stands inside a string literal.
    EXPECT_EQ(q.paramNames(), (std::vector<std::string>{"ID", "NOME"}));
    q.setInteger("ID", 2);
    q.setString("NOME", "x");
    q.open();
    EXPECT_EQ(q.fieldByName("nome").asString(), "Item 2");
    EXPECT_EQ(q.fieldByName("LIT").asString(), "a:b");
    // Setting a parameter the text does not name is an error; it does not add one.
    EXPECT_THROW(q.setInteger("NOT_USED", 1), DatabaseError);
}

TEST_P(QueryTest, ChangingTheTextKeepsTheParametersItStillNames) {
    Query q;
    q.setSql("SELECT NOME FROM ITEM WHERE ID = :ID AND PESO > :P");
    q.setInteger("ID", 1);
    q.setFloat("P", 0);
    // ID is still named, so its value 1 carries over and the query opens without setting it again.
    // P held 0 and is dropped, and reading it afterwards gives null instead of throwing.
    q.setSql("SELECT NOME FROM ITEM WHERE ID = :ID");
    q.open();
    EXPECT_EQ(q.field(0).asString(), "Item 1");
    EXPECT_TRUE(q.param("P").isNull());
}

TEST_P(QueryTest, CursorMovesOverTheRows) {
    Query q;
    q.setSql("SELECT ID, PESO, CRIADO FROM ITEM ORDER BY ID");
    q.open();
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.recordCount(), 3);
    std::vector<std::int64_t> ids;
    for (; !q.eof(); q.next()) ids.push_back(q.fieldByName("ID").asInteger());
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3}));
    // The next() that set eof left the cursor on row 3, so one step back reaches ID 2, not ID 3.
    q.prior();
    EXPECT_EQ(q.field(0).asInteger(), 2);
    // last() sets eof although the last row stays current and readable, so a loop on !eof()
    // started here would not run at all.
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.field(0).asInteger(), 3);
    q.first();
    EXPECT_DOUBLE_EQ(q.fieldByName("PESO").asFloat(), 1.5);
    EXPECT_TRUE(q.fieldByName("CRIADO").isNull());
    // CRIADO is null in all three rows, so DateTime can only come from the column's declaration,
    // not from a value.
    EXPECT_EQ(q.fieldByName("CRIADO").dataType(), FieldType::DateTime);
    EXPECT_THROW(q.fieldByName("NONE"), DatabaseError);
}

// With no rows, opening lands at eof at once, and a column of the result can still be looked up:
// its field reads as null, while an unknown name throws.
TEST_P(QueryTest, EmptyResultHasNullFields) {
    Query q;
    q.setSql("SELECT ID FROM ITEM WHERE ID < 0");
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.fieldByName("ID").isNull());
}

TEST_P(QueryTest, ExecReportsRowsAffectedAndEmptyStringsAreNull) {
    Query q;
    q.setSql("UPDATE ITEM SET NOME = :N WHERE ID >= :ID");
    // The empty string is stored as NULL, as Oracle does. IDs 2 and 3 meet the condition, which
    // gives two rows affected and then two null names.
    q.setString("N", "");
    q.setInteger("ID", 2);
    q.exec();
    EXPECT_EQ(q.rowsAffected(), 2);
    EXPECT_EQ(connection->select("SELECT COUNT(*) FROM ITEM WHERE NOME IS NULL").rows[0][0].toInt(),
              2);
}

TEST_P(QueryTest, ReaderKeepsItsRowsWhileAnotherThreadDeletes) {
    Query q;
    q.setSql("SELECT ID FROM ITEM ORDER BY ID");
    q.open();
    // The join makes sure the delete has finished before the loop reads on, so the three rows seen
    // must be those the query already held. The final count of 0 proves the delete took effect.
    std::thread([this] { connection->execute("DELETE FROM ITEM"); }).join();
    int seen = 0;
    for (; !q.eof(); q.next()) ++seen;
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(count(), 0);
}

TEST_P(QueryTest, CachedUpdatesApplyEditsInsertsAndDeletesWithOldValues) {
    Query q;
    q.setSql("SELECT ID, NOME FROM ITEM ORDER BY ID");
    // In these statements a plain name takes the row's edited value and an OLD_ name the value it
    // was read with. The edit below therefore binds :ID as 10 and :OLD_ID as 1.
    q.setUpdateSql({"INSERT INTO ITEM (ID, NOME) VALUES (:ID, :NOME)",
                    "UPDATE ITEM SET ID = :ID, NOME = :NOME WHERE ID = :OLD_ID",
                    "DELETE FROM ITEM WHERE ID = :OLD_ID"});
    q.open();
    q.edit();
    q.setFieldValue("ID",
                    10);  // the key itself changes: the update must find the row by its old id
    q.setFieldValue("NOME", "Dez");
    q.post();
    // Moves off the edited row to the one with ID 2, which is the row deleted.
    q.next();
    q.deleteRow();
    q.append();
    q.setFieldValue("ID", 4);
    q.setFieldValue("NOME", "Quatro");
    q.post();
    EXPECT_EQ(count(), 3);  // nothing written before applying
    // Applying writes the cached changes to the database, and commitUpdates follows once that has
    // succeeded; after both, nothing is pending.
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    // Row 1 became (10, 'Dez'), row 2 is gone and (4, 'Quatro') was added, so the IDs in order are
    // 3, 4 and 10.
    const auto rows = connection->select("SELECT ID, NOME FROM ITEM ORDER BY ID").rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0].toInt(), 3);
    EXPECT_EQ(rows[1][1].toString(), "Quatro");
    EXPECT_EQ(rows[2][1].toString(), "Dez");
}

TEST_P(QueryTest, FailedApplyWritesNothingAndCancelRestores) {
    Query q;
    q.setSql("SELECT ID, NOME FROM ITEM ORDER BY ID");
    q.setUpdateSql({"INSERT INTO ITEM (ID, NOME) VALUES (:ID, :NOME)",
                    "UPDATE ITEM SET NOME = :NOME WHERE ID = :OLD_ID",
                    "DELETE FROM ITEM WHERE ID = :OLD_ID"});
    q.open();
    q.edit();
    q.setFieldValue("NOME", "Mudado");
    q.post();
    q.append();
    q.setFieldValue("ID", 2);  // duplicate key: the insert fails after the update ran
    q.post();
    EXPECT_THROW(q.applyUpdates(), DatabaseError);
    // The update of row 1 had already run when the insert failed, so finding the old name here
    // shows that the whole batch was undone.
    EXPECT_EQ(connection->select("SELECT NOME FROM ITEM WHERE ID = 1").rows[0][0].toString(),
              "Item 1");
    // A failed apply leaves the edits in the query. Cancelling drops the appended row, taking the
    // count from 4 back to 3, and restores the old name.
    q.cancelUpdates();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.fieldByName("NOME").asString(), "Item 1");
}

TEST(Session, HandlesOfOtherSessionsAreRefused) {
    auto& session = Session::defaultSession();
    auto c = Connection::open(":memory:");
    const ConnectionHandle h = session.handleFor(c);
    EXPECT_EQ(session.adopt(h), c);
    // A handle is honoured only if the session gave it out and has not released it: h + 8 was not
    // given out, and h itself is refused after releaseHandle.
    EXPECT_THROW(session.adopt(h + 8), DatabaseError);
    session.releaseHandle(h);
    EXPECT_THROW(session.adopt(h), DatabaseError);
    EXPECT_THROW(session.connection("Nowhere"), DatabaseError);
}

}  // namespace

namespace {

TEST_P(QueryTest, RepeatedColumnNamesAreMadeUnique) {
    Query q;
    q.setSql("SELECT ID X1, NOME X1, PESO x1, ID X1_1 FROM ITEM WHERE ID = 2");
    q.open();
    // The server folds an unquoted name to upper case, as Oracle does; the file keeps it.
    const std::string third = onServer() ? "X1_2" : "x1_2";
    // Names are compared without case and a taken one gets the first free suffix. The second X1
    // becomes X1_1, x1 finds both taken and becomes x1_2, and the column really called X1_1 has to
    // become X1_1_1.
    EXPECT_EQ(q.fieldNames(), (std::vector<std::string>{"X1", "X1_1", third, "X1_1_1"}));
    EXPECT_EQ(q.fieldByName("X1_2").asFloat(), 2.5);
}

TEST_P(QueryTest, AnExpressionColumnTakesItsTypeFromItsFirstValueThatIsNotNull) {
    Query q;
    q.setSql("SELECT DECODE(ID, 1, NULL, NOME || '!') TEXTO FROM ITEM ORDER BY ID");
    q.open();
    // The cursor is on row 1, where DECODE gives null, so the type cannot come from the current
    // value; 'Item 2!' in the next row is the first text.
    EXPECT_TRUE(q.fieldByName("TEXTO").isNull());
    EXPECT_EQ(q.fieldByName("TEXTO").dataType(), FieldType::String);
}

// On the embedded engine an expression's type is its value's: DECODE may give a number
// for one row and a text for another (the server refuses such a DECODE).
class EmbeddedQueryTest : public QueryTest {};
// A derived fixture is a test suite of its own, so the instantiation of QueryTest does not cover
// it.
INSTANTIATE_TEST_SUITE_P(Embedded, EmbeddedQueryTest,
                         ::testing::Values(veska::db::dialect::Target::Sqlite),
                         veska::test::targetName);

// A reopened query keeps its rows' buffers and its columns; what changes from one read to
// the next must still change: an expression column's type, and the connection of its name.
TEST_P(EmbeddedQueryTest, AReopenedQueryTypesItsColumnsAgainAndFollowsItsConnectionName) {
    Query q;
    q.setSql("SELECT DECODE(ID, 1, 5, NOME) V FROM ITEM WHERE ID = :ID");
    // Going back to ID 1 shows that the type is worked out afresh at each open and does not stay
    // String once a text was seen.
    for (const auto& [id, type] :
         {std::pair{1, FieldType::Integer}, {2, FieldType::String}, {1, FieldType::Integer}}) {
        q.setInteger("ID", id);
        q.open();
        EXPECT_EQ(q.fieldByName("V").dataType(), type) << id;
    }
    auto other = Connection::open(":memory:");
    other->execute("CREATE TABLE ITEM (ID NUMBER PRIMARY KEY, NOME VARCHAR2(40))");
    other->execute("INSERT INTO ITEM VALUES (1, 'Outro')");
    // Puts another database behind the same name. Its row 1 is 'Outro' where the first has 'Item
    // 1', so the value read tells which connection the query used.
    Session::defaultSession().setConnection("Data_Base", other);
    q.setSql("SELECT NOME FROM ITEM WHERE ID = 1");
    q.open();
    EXPECT_EQ(q.fieldByName("NOME").asString(), "Outro");
    Session::defaultSession().removeConnection("Data_Base");
    EXPECT_THROW(q.open(), DatabaseError);
}

// Both statements return two columns, so a result that compared only the number of columns would
// wrongly keep A and B.
TEST(ResultSetReuse, AResultReadByAnotherStatementTakesThatStatementsColumns) {
    auto c = Connection::open(":memory:");
    ResultSet result;
    c->select(*c->rewrite("SELECT 1 A, 2 B FROM DUAL"), {}, result);
    c->select(*c->rewrite("SELECT 'x' C, 3 D FROM DUAL"), {}, result);
    ASSERT_EQ(result.columns.size(), 2u);
    EXPECT_EQ(result.columns[0].name, "C");
    EXPECT_EQ(result.columns[0].type, FieldType::String);
    EXPECT_EQ(result.rows[0][0].toString(), "x");
}

}  // namespace

namespace {

// The events a query raised, in order, as "event:row".
class EventLog {
  public:
    // The handlers keep a pointer to this log, so it must stay alive and in place while the query
    // can raise these events.
    explicit EventLog(Query& q) {
        const std::pair<DatasetEvent, const char*> names[] = {
            {DatasetEvent::AfterOpen, "open"},
            {DatasetEvent::AfterScroll, "scroll"},
            {DatasetEvent::BeforePost, "before-post"},
            {DatasetEvent::AfterPost, "post"}};
        for (const auto& [event, name] : names)
            q.on(event, [this, name = std::string(name)](Query& query) {
                entries.push_back(name + ":" + std::to_string(query.recNo()));
            });
    }
    std::vector<std::string> entries;
};

TEST_P(QueryTest, DatasetEventsFollowOpenMovesAndPosts) {
    Query q;
    q.setSql("SELECT ID, NOME FROM ITEM ORDER BY ID");
    EventLog log(q);
    q.open();
    q.next();
    q.next();
    q.next();  // already on the last row: no move
    q.prior();
    q.first();
    q.first();
    q.edit();
    q.setFieldValue("NOME", Variant("Outro"));
    q.post();
    // Row numbers start at 0. Opening raises both open and scroll, and a move that ends where it
    // began, such as the second first(), raises nothing.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"open:0", "scroll:0", "scroll:1", "scroll:2", "scroll:1",
                                        "scroll:0", "before-post:0", "post:0"}));
    // A reopen, as the engine does when it refreshes a window's query, raises after-open again.
    log.entries.clear();
    q.close();
    q.open();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"open:0", "scroll:0"}));
}

TEST_P(QueryTest, ABeforePostHandlerThatThrowsKeepsTheRowUnposted) {
    Query q;
    q.setSql("SELECT ID, NOME FROM ITEM ORDER BY ID");
    q.on(DatasetEvent::BeforePost, [](Query&) { throw DatabaseError("recusado"); });
    q.open();
    q.edit();
    q.setFieldValue("NOME", Variant("Outro"));
    EXPECT_THROW(q.post(), DatabaseError);
    // The refused post leaves the edit open, so it has to be cancelled before the old value shows
    // again.
    q.cancel();
    EXPECT_EQ(q.fieldByName("NOME").asString(), "Item 1");
    EXPECT_FALSE(q.updatesPending());
}

TEST_P(QueryTest, ObserversHearEveryEventUntilTheyLeave) {
    Query q;
    q.setSql("SELECT ID FROM ITEM");
    std::vector<DatasetEvent> heard;
    // Unlike a handler set with on(), an observer is not tied to one event and is told which one
    // occurred. The returned id is what removes it.
    const int id = q.addObserver([&](Query&, DatasetEvent event) { heard.push_back(event); });
    q.open();
    q.close();
    q.removeObserver(id);
    q.open();
    EXPECT_EQ(heard, (std::vector<DatasetEvent>{DatasetEvent::AfterOpen, DatasetEvent::AfterScroll,
                                                DatasetEvent::AfterClose}));
}

}  // namespace
