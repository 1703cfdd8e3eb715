// A pre-label print run of 500 boxes to the printer simulator (veska-sim printer), as the
// product window starts it: each box gets its PRE_ETIQUETA row and its label, in order.
//   build/release/bench/bench_prelabels
// Counters: labels_per_s (rows written and labels sent), peak_threads (the process's threads
// at most during the run, the window thread included) and threads_before (before it).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>

#include "bench/counting_dialogs.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/dialog_service.h"
#include "prelabels/layout_check.h"
#include "prelabels/print_run.h"
#include "suite/suite_database.h"
#include "tests/support/printer_simulator.h"

using namespace veska;

namespace {

constexpr int kLabels = 500;

int threads() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                          std::filesystem::directory_iterator()));
}

void BM_PreLabelRun(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "veska-bench-prelabels";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto connection = suite::SuiteDatabase::init((folder / "plant.db").string(),
                                                 {true, suite::HashCost::Minimal});
    db::Session::defaultSession().setConnection("Data_Base", connection);
    auto dialogs = std::make_unique<bench::CountingDialogs>();
    bench::CountingDialogs& shown = *dialogs;
    auto previous = ui::setDialogService(std::move(dialogs));
    test::ImpressoraSimulada simulador(VESKA_SIM_PATH);

    db::Query layout;
    layout.setSql(
        "SELECT id_layout_exp, id_idioma, ativo FROM veska_ven.layout_exp "
        "WHERE id_layout_exp = 5");
    layout.open();
    prelabels::LoteImpressao lote;
    lote.quantidade = kLabels;
    lote.pedido = prelabels::pedidoPreEtiqueta(layout, simulador.porta());
    lote.preEtiqueta = prelabels::DadosPreEtiqueta{1, 1, 11, {}, {}, false};  // the Asuan line

    const auto preEtiquetas = [&connection] {
        return static_cast<int>(
            connection->select("SELECT COUNT(*) FROM VESKA_PCP.PRE_ETIQUETA").rows[0][0].toInt());
    };
    const int existentes = preEtiquetas();  // the demo plant's own
    const int antes = threads();
    int pico = antes;
    QObject dono;
    for (auto _ : state) {
        QEventLoop espera;
        QTimer amostra;
        QObject::connect(&amostra, &QTimer::timeout, [&] { pico = std::max(pico, threads()); });
        amostra.start(1);
        prelabels::ImpressaoEmSerie::inicia({lote}, &dono,
                                            {[](int, int, bool) {}, [&](int) { espera.quit(); }});
        espera.exec();
    }
    const int linhas = preEtiquetas() - existentes;
    state.counters["labels_per_s"] =
        benchmark::Counter(static_cast<double>(linhas), benchmark::Counter::kIsRate);
    state.counters["peak_threads"] = pico;
    state.counters["threads_before"] = antes;
    if (shown.shown > 0 || linhas != state.iterations() * kLabels)
        state.SkipWithError("some labels were not made");
    ui::setDialogService(std::move(previous));
    db::Session::defaultSession().removeConnection("Data_Base");
}

}  // namespace

BENCHMARK(BM_PreLabelRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
