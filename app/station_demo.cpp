/*
 * Runs the operator's scenario in the station window with simulated devices, then reports the
 * outcome as text and as an exit code. The order matters: the simulators start first, the scale
 * port is mapped to their device, and only then is the station opened, with the printer port the
 * simulator chose. Boxes are counted in the database, while labels and refusals come from the
 * scenario's own result.
 */
#include "app/station_demo.h"

#include <QDir>
#include <cstdio>

#include "app/host_session.h"
#include "app/station_login.h"
#include "app/station_scenario.h"
#include "platform/ui/executable_folder.h"

namespace veska::app {
namespace {

// The demo's scenario workstation (ESTACAO-CENARIO) weighs on COM17; its products 4501
// (weighed) and 4502 (standard weight) carry these GTIN-13.
const char* const kScalePort = "COM17";
const ScenarioProducts kProducts{{"7891000045015", "4501"}, {"7891000045022", "4502"}};
constexpr int kFrameIntervalMs = 100;

std::int64_t boxesRecorded(db::Connection& connection) {
    return connection.select("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA")
        .rows.at(0)
        .at(0)
        .toInt();
}

}  // namespace

int runStationDemo(const PluginLibrary& library, db::Connection& connection,
                   const HostOptions& options) {
    // Made absolute so that paths built from it do not depend on a working folder.
    const QString folder = QDir(QString::fromStdString(options.scenario)).absolutePath();
    Simulators devices(QString::fromStdString(ui::executableFolder() + "/veska-sim"), folder,
                       kFrameIntervalMs);
    mapPort(kScalePort, devices.scaleDevice());
    // The table may already hold boxes; only the difference from this count is reported.
    const auto before = boxesRecorded(connection);
    ScenarioResult result;
    const StationLogin login{QString::fromStdString(hostPassword(options)),
                             QString::fromStdString(options.line), devices.printerPort()};
    const bool opened = openStation(library, login, [&](QWidget& station) {
        OperatorSession session(station, devices);
        result = runScenario(session, kProducts);
        // A carriage return would send a terminal back to the start of the line and overwrite the
        // text.
        for (const QString& message : session.messages())
            std::printf("station message: %s\n", qPrintable(QString(message).replace('\r', ' ')));
    });
    // The scenario never ran in this case, so the labels and refusals printed below are 0.
    if (!opened) result.failedStep = "the station did not open";
    std::printf("station demo: %lld boxes, %d labels, %d refused\n",
                static_cast<long long>(boxesRecorded(connection) - before), result.labels,
                static_cast<int>(result.refusals.size()));
    if (!result.failedStep.isEmpty())
        std::printf("station demo stopped at: %s\n", qPrintable(result.failedStep));
    std::fflush(stdout);
    return result.failedStep.isEmpty() ? 0 : 1;
}

}  // namespace veska::app
