// The cost of the database layer against the raw SQLite C API on the same work, and of
// the first rewrite of a statement against a cached one. Compare the pairs in one run:
//   build/release/bench/bench_db
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/db/connection.h"
#include "platform/db/dialect/rewrite.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

using namespace veska::db;

namespace {

const char* const kCreate = "CREATE TABLE ITEM (ID INTEGER PRIMARY KEY, NOME TEXT, PESO REAL)";
constexpr int kRows = 1000;

// The layer benchmarks give their Query no connection of its own, so the filled database is
// registered as Data_Base before they run a statement. The caller takes the name away again when
// its loop ends.
std::shared_ptr<Connection> layerDatabase() {
    auto c = Connection::open(":memory:");
    c->execute(kCreate);
    for (int i = 1; i <= kRows; ++i) {
        Binds b;
        b.set("I", i);
        c->execute("INSERT INTO ITEM (ID, NOME, PESO) VALUES (:I, 'Item ' || :I, :I * 1.5)", b);
    }
    Session::defaultSession().setConnection("Data_Base", c);
    return c;
}

// Holds the same rows as layerDatabase(), so each pair works on equal tables. The caller owns the
// handle and must close it.
sqlite3* rawDatabase() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    // The recursive part counts from 1 and adds a row while i is below kRows, so the last row is
    // 1000, not 1001.
    const std::string fill =
        "INSERT INTO ITEM WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
        "< " +
        std::to_string(kRows) + ") SELECT i, 'Item ' || i, i * 1.5 FROM n";
    sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr);
    return db;
}

void BM_RawInsert(benchmark::State& state) {
    sqlite3* db = rawDatabase();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO ITEM (ID, NOME, PESO) VALUES (?1, ?2, ?3)", -1, &stmt,
                       nullptr);
    // The first insert uses 100001, well above the filled keys 1 to 1000, so the primary key never
    // collides with them.
    std::int64_t id = 100000;
    for (auto _ : state) {
        sqlite3_bind_int64(stmt, 1, ++id);
        sqlite3_bind_text(stmt, 2, "Caixa", -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(stmt, 3, 12.5);
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("insert failed");
        // SQLite refuses new binds on a statement that has been stepped and not reset.
        sqlite3_reset(stmt);
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void BM_LayerInsert(benchmark::State& state) {
    auto c = layerDatabase();
    Query q;
    // Set once outside the loop, so each pass pays for the binds and the execution, as the raw
    // loop does.
    q.setSql("INSERT INTO ITEM (ID, NOME, PESO) VALUES (:ID, :NOME, :PESO)");
    std::int64_t id = 100000;
    for (auto _ : state) {
        q.setInteger("ID", ++id);
        q.setString("NOME", "Caixa");
        q.setFloat("PESO", 12.5);
        q.exec();
    }
    Session::defaultSession().removeConnection("Data_Base");
}

void BM_RawSelectByKey(benchmark::State& state) {
    sqlite3* db = rawDatabase();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT ID, NOME, PESO FROM ITEM WHERE ID = ?1", -1, &stmt, nullptr);
    std::int64_t id = 0;
    for (auto _ : state) {
        // Keys run from 1 to 1000 and start over: id 999 reads key 1000 and id 1000 reads key 1
        // again, so the row is always there.
        sqlite3_bind_int64(stmt, 1, id++ % kRows + 1);
        if (sqlite3_step(stmt) != SQLITE_ROW) state.SkipWithError("row missing");
        // The columns are read before the reset, which would end the life of the text pointer.
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
        benchmark::DoNotOptimize(sqlite3_column_double(stmt, 2));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void BM_LayerSelectByKey(benchmark::State& state) {
    auto c = layerDatabase();
    Query q;
    q.setSql("SELECT ID, NOME, PESO FROM ITEM WHERE ID = :ID");
    std::int64_t id = 0;
    for (auto _ : state) {
        q.setInteger("ID", id++ % kRows + 1);
        q.open();
        if (q.isEmpty()) state.SkipWithError("row missing");
        benchmark::DoNotOptimize(q.fieldByName("NOME").asString());
        benchmark::DoNotOptimize(q.fieldByName("PESO").asFloat());
    }
    Session::defaultSession().removeConnection("Data_Base");
}

// Packs several Oracle forms into one statement: NVL, DECODE, TO_CHAR, the (+) outer join, ROWNUM
// and schema prefixes. The rewrite benchmarks use it only as text and create no ITEM or LOTE table
// for it.
const std::string kTypical =
    "SELECT LE.ID, NVL(LE.PESO, 0) PESO, DECODE(LE.TIPO, 'A', 1, 2) T, TO_CHAR(LE.DATA, "
    "'DD/MM/YYYY') D "
    "FROM VESKA_PCP.ITEM LE, VESKA_PCP.LOTE L WHERE L.ID(+) = LE.ID_LOTE AND LE.ID = :ID AND "
    "ROWNUM = 1";

void BM_FirstRewrite(benchmark::State& state) {
    auto c = Connection::open(":memory:");
    c->createSchema("VESKA_PCP");
    dialect::RewriteContext context;
    // The lambda holds c by reference, so the context must not outlive the connection. VESKA_PCP
    // has to be created before this is asked.
    context.isSchema = [&](const std::string& n) { return c->isSchema(n); };
    context.isRoutine = [](const std::string&) { return false; };
    // Calling the rewriter directly goes around the connection, so every pass does the whole
    // rewrite.
    for (auto _ : state) benchmark::DoNotOptimize(dialect::rewriteStatement(kTypical, context));
}

void BM_CachedRewrite(benchmark::State& state) {
    auto c = Connection::open(":memory:");
    c->createSchema("VESKA_PCP");
    // This call outside the loop pays for the first rewrite, leaving only repeated requests to be
    // timed.
    c->rewrite(kTypical);
    for (auto _ : state) benchmark::DoNotOptimize(c->rewrite(kTypical));
}

}  // namespace

BENCHMARK(BM_RawInsert);
BENCHMARK(BM_LayerInsert);
BENCHMARK(BM_RawSelectByKey);
BENCHMARK(BM_LayerSelectByKey);
BENCHMARK(BM_FirstRewrite);
BENCHMARK(BM_CachedRewrite);
BENCHMARK_MAIN();
