// The picture of a demo box label at 203 dpi: the label as the engine prints it (layout 1 of
// the demo plant, box 000000077001), drawn again and again; beside it, in the same run, a
// bare Qt fill of a picture of the same size, the floor of any drawing.
//   build/release/bench/bench_label_preview
// Counters: labels_per_s (pictures drawn), fills_per_s (bare fills).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/counting_dialogs.h"
#include "labels/label_engine.h"
#include "labels/zpl/zpl_render.h"
#include "platform/db/session.h"
#include "platform/ui/dialog_service.h"
#include "suite/suite_database.h"

using namespace veska;

namespace {

// Box 000000077001 of the demo plant printed through layout 1 to a file; its bytes.
QByteArray demoLabel() {
    const auto folder = std::filesystem::temp_directory_path() / "veska-bench-label-preview";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto connection = suite::SuiteDatabase::init((folder / "plant.db").string(),
                                                 {true, suite::HashCost::Minimal});
    db::Session::defaultSession().setConnection("Data_Base", connection);
    auto previous = ui::setDialogService(std::make_unique<bench::CountingDialogs>());
    qputenv("ClientName", "ESTACAO-LIDER");
    connection->setPackageVariable("VESKA.PKG_VESKA.V_EMPRESA", 1);
    connection->execute(
        "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
        "PESO, TARA_TOTAL, QUANTIDADE, DATA_PRODUCAO, DATA_VALIDADE, ID_PARAMETRO_LOTE, "
        "CODIGO_SIF) VALUES (500, '000000077001', 1, 12.5, 0.75, 4, SYSDATE, SYSDATE + 30, 1, "
        "'1234')");
    labels::TEtiqueta etq;
    etq.idLayoutImpressao = 1;
    etq.numeroCaixa = "000000077001";
    etq.idLoteEntrada = 500.0;
    etq.portaImpressora = (folder / "label.zpl").string();
    labels::TGeraEtiquetaTesteira engine(etq, false);
    const bool printed = engine.ImprimeLayout(false);
    ui::setDialogService(std::move(previous));
    db::Session::defaultSession().removeConnection("Data_Base");
    if (!printed) return {};
    std::ifstream file(etq.portaImpressora, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return QByteArray::fromStdString(bytes.str());
}

void BM_DemoLabelPicture(benchmark::State& state) {
    const QByteArray zpl = demoLabel();
    const auto first = labels::zpl::renderZpl(zpl, 203);
    if (first.labels.size() != 1 || !first.warnings.isEmpty()) {
        state.SkipWithError("the demo label did not draw whole");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(labels::zpl::renderZpl(zpl, 203));
    state.counters["labels_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(QString("%1 x %2 dots")
                       .arg(first.labels.front().width())
                       .arg(first.labels.front().height())
                       .toStdString());
}

// 812 x 1218 dots: the demo label's ^PW and ^LL at 203 dpi.
void BM_RawImageFill(benchmark::State& state) {
    for (auto _ : state) {
        QImage picture(812, 1218, QImage::Format_RGB32);
        picture.fill(Qt::white);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["fills_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_DemoLabelPicture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawImageFill)->Unit(benchmark::kMillisecond)->UseRealTime();
