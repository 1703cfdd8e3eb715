// From a stable frame's arrival at the station's scale port to the last byte of the box's
// label at the printer's socket, for 200 boxes weighed at the demo plant's scenario
// workstation (the Toledo scale and the printer simulators, the station offscreen), beside
// the same run's raw loopback round trip of the same label bytes to the same printer:
//   build/release/bench/bench_station
// Counters: p50_ms and p99_ms of the station, raw_p99_ms of the raw round trip. Each box goes
// on the scale once the last one's label job has ended, as an operator waits for the
// weighing-done panel.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/host_options.h"
#include "app/host_session.h"
#include "app/station_session.h"
#include "labels/label_engine.h"
#include "platform/db/session.h"
#include "station/login_window.h"
#include "station/station_window.h"

using namespace veska;

namespace {

constexpr int kBoxes = 200;
constexpr int kFrameIntervalMs = 20;
const app::ScenarioProduct kProduct{"7891000045015", "4501"};  // weighed on the scale

double nowMs() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(since).count();
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values.at(std::max<std::size_t>(rank, 1) - 1);
}

// The moment the frame that made `kg` stable was sent: Toledo takes two equal stable frames.
std::optional<double> stableFrameAt(const std::vector<app::Simulators::Frame>& frames,
                                    std::size_t from, double kg) {
    int equal = 0;
    for (std::size_t i = from; i < frames.size(); ++i)
        if (frames[i].stable && std::abs(frames[i].kg - kg) < 0.0005 && ++equal == 2)
            return frames[i].atMs;
    return std::nullopt;
}

// One raw job: connect to the printer, send `bytes`, close; the time until the printer has
// the last byte.
std::optional<double> rawRoundTrip(app::Simulators& devices, const QByteArray& bytes) {
    const QUrl address(devices.printerPort());
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(address.port()));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    const auto jobs = devices.jobs().size();
    const double start = nowMs();
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    bool sent =
        ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
        ::send(s, bytes.constData(), static_cast<std::size_t>(bytes.size()), 0) == bytes.size();
    ::close(s);
    sent =
        sent && app::OperatorSession::waitFor([&] { return devices.jobs().size() > jobs; }, 10000);
    if (!sent) return std::nullopt;
    return devices.jobs().back().lastByteMs - start;
}

struct Figures {
    std::vector<double> station, raw;
    QString failure;
};

// The label job of the last box has ended: its job holds the printers' lock through the
// 800 ms that the weighing-done panel shows, so a box weighed sooner waits for it.
bool jobEnded(const station::TF_ImpressaoEtiquetas& station) {
    const auto& job = station.estado.v_gera_etiqueta;
    return app::OperatorSession::waitFor([&] { return job && job->processoTerminado(); }, 10000);
}

// The boxes of one run at a station that shows: each weighed on an emptied scale once the
// last box's job has ended, then its label's bytes sent raw to the same printer.
void weighBoxes(QWidget& station, app::Simulators& devices, Figures& figures) {
    app::OperatorSession operador(station, devices);
    if (!operador.startProduction() || !operador.enterProduct(kProduct) ||
        !operador.weighOnScale()) {
        figures.failure = "the station took no product";
        return;
    }
    for (int box = 0; box < kBoxes && figures.failure.isEmpty(); ++box) {
        const double kg = 12.0 + 0.005 * (box % 100);
        bool refused = false;
        const std::size_t frames = devices.frames().size();
        if (box > 0 && !jobEnded(static_cast<station::TF_ImpressaoEtiquetas&>(station))) {
            figures.failure = QString("the job of box %1 did not end").arg(box);
            break;
        }
        if (!operador.showsGross("0", {"0.000"}) ||
            !operador.weigh(QString::number(kg, 'f', 3), refused) || refused) {
            figures.failure = QString("box %1 gave no label").arg(box + 1);
            break;
        }
        const auto arrived = stableFrameAt(devices.frames(), frames, kg);
        const double printed = devices.jobs().back().lastByteMs;
        const auto raw = rawRoundTrip(devices, devices.label(devices.jobs().size() - 1));
        if (!arrived || !raw) {
            figures.failure = QString("box %1 was not timed").arg(box + 1);
            break;
        }
        figures.station.push_back(printed - *arrived);
        figures.raw.push_back(*raw);
    }
}

void BM_StationLabel(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "veska-bench-station";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "run");
    std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
    setenv("ClientName", "ESTACAO-CENARIO", 1);
    app::HostOptions options;
    options.database = (folder / "plant.db").string();
    options.user = "SUPERVISOR";
    app::provideDemoRolePassword();
    auto connection = app::openPlantDatabase(options);
    // Enough to produce that the item stays open for every box.
    connection->execute("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 1E9");
    db::Session::defaultSession().setConnection("Data_Base", connection);
    Figures figures;
    for (auto _ : state) {
        app::Simulators devices(VESKA_SIM_PATH,
                                QString::fromStdString((folder / "devices").string()),
                                kFrameIntervalMs);
        app::mapPort("COM17", devices.scaleDevice());
        station::TF_ImpressaoEtiquetasLogin login;
        login.show();
        const double start = nowMs();
        const bool opened =
            app::enterStation(login, {"supervisor", "450", devices.printerPort()},
                              [&](QWidget& station) { weighBoxes(station, devices, figures); });
        state.SetIterationTime((nowMs() - start) / 1000);
        if (!opened) figures.failure = "the station did not open";
    }
    db::Session::defaultSession().removeConnection("Data_Base");
    if (!figures.failure.isEmpty()) {
        state.SkipWithError(figures.failure.toStdString().c_str());
        return;
    }
    state.counters["p50_ms"] = percentile(figures.station, 0.50);
    state.counters["p99_ms"] = percentile(figures.station, 0.99);
    state.counters["raw_p99_ms"] = percentile(figures.raw, 0.99);
}

}  // namespace

BENCHMARK(BM_StationLabel)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
