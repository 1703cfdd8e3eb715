// The label engine's cost for a job of boxes that are validated and recorded (no printing)
// on a file database and on a PostgreSQL server, against one raw sqlite3 autocommit INSERT on
// a file in the same run:
//   build/release/bench/bench_labels
// LabelJob/sqlite and LabelJob/postgres report labels_per_s; divide LabelJob/sqlite's time per
// label by RawAutocommitInsert's. LabelProcesses/<backend>/N records the same 200 boxes with N
// veska-print-label processes at once on one database: compare their labels_per_s_total.
// The server is a private one of the benchmark's own (scripts/pg-server.sh), started when
// first needed in a temporary folder and stopped at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QProcess>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/box_request.h"
#include "bench/counting_dialogs.h"
#include "labels/label_engine.h"
#include "platform/db/dialect/rewrite.h"
#include "platform/db/session.h"
#include "platform/ui/dialog_service.h"
#include "suite/suite_database.h"
#include "tests/support/private_server.h"

using namespace veska;

namespace {

constexpr int kLabels = 200;

std::filesystem::path benchFolder() {
    auto folder = std::filesystem::temp_directory_path() / "veska-bench-labels";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

using db::dialect::Target;

// The private server, started when first needed, stopped by main.
std::optional<test::PrivateServer> server;

std::string freshServerDatabase() {
    if (!server) server.emplace();
    return server->fresh("veska_bench");
}

// A fresh demo plant on the backend, with no order item closing during a run.
std::pair<std::string, std::shared_ptr<db::Connection>> demoPlant(Target backend) {
    const std::string address =
        backend == Target::Postgres ? freshServerDatabase() : (benchFolder() / "plant.db").string();
    auto connection = suite::SuiteDatabase::init(address, {true, suite::HashCost::Minimal});
    connection->execute("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 1E9");
    return {address, connection};
}

void BM_RawAutocommitInsert(benchmark::State& state) {
    const auto path = (benchFolder() / "raw.db").string();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE CAIXA (ID INTEGER PRIMARY KEY, NUMERO TEXT, PESO REAL)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO CAIXA (NUMERO, PESO) VALUES (?1, ?2)", -1, &stmt, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, "000000001001", -1, SQLITE_STATIC);
        sqlite3_bind_double(stmt, 2, 10.5);
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("insert failed");
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void BM_LabelJob(benchmark::State& state, Target backend) {
    const auto connection = demoPlant(backend).second;
    db::Session::defaultSession().setConnection("Data_Base", connection);
    auto dialogs = std::make_unique<bench::CountingDialogs>();
    bench::CountingDialogs& shown = *dialogs;
    auto previous = ui::setDialogService(std::move(dialogs));
    app::BoxRequestOptions box;
    box.codigoProduto = "1001";
    box.etiquetas = kLabels;
    const labels::TEtiqueta pedido = app::pedidoCaixa(box);
    for (auto _ : state) {
        labels::TGeraEtiquetaTesteira engine(pedido, false);
        engine.Execute();
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
    state.counters["labels_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kLabels), benchmark::Counter::kIsRate);
    const auto entries = connection->select("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA");
    if (shown.shown > 0 || entries.rows[0][0].toInt() != state.iterations() * kLabels)
        state.SkipWithError("some labels were refused");
    ui::setDialogService(std::move(previous));
    db::Session::defaultSession().removeConnection("Data_Base");
}

// Processes started at once, each recording its share of the boxes without printing; the
// time runs from the first start to the last exit.
void BM_LabelProcesses(benchmark::State& state, Target backend) {
    const int processes = static_cast<int>(state.range(0));
    const int each = kLabels / processes;
    std::int64_t labels = 0;
    double seconds = 0;
    for (auto _ : state) {
        const std::string path = demoPlant(backend).first;
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::unique_ptr<QProcess>> running;
        for (int i = 0; i < processes; ++i) {
            running.push_back(std::make_unique<QProcess>());
            running.back()->start(VESKA_PRINT_LABEL_PATH,
                                  {"--database", QString::fromStdString(path), "--product", "1001",
                                   "--labels", QString::number(each)});
        }
        for (auto& process : running) {
            process->waitForFinished(-1);
            if (process->exitCode() != 0) state.SkipWithError("a process refused boxes");
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        seconds += elapsed.count();
        labels += static_cast<std::int64_t>(each) * processes;
    }
    state.counters["labels_per_s_total"] = static_cast<double>(labels) / seconds;
}

}  // namespace

BENCHMARK(BM_RawAutocommitInsert)->UseRealTime();
BENCHMARK_CAPTURE(BM_LabelJob, sqlite, Target::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LabelJob, postgres, Target::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LabelProcesses, sqlite, Target::Sqlite)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_LabelProcesses, postgres, Target::Postgres)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);  // the engine hands its screen steps to this thread
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    server.reset();
    benchmark::Shutdown();
    return 0;
}
