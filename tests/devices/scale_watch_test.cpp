#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>

#include "app/scale_watch.h"
#include "devices/device_parameters.h"
#include "tests/support/suite_fixture.h"

using veska::app::ScaleWatch;
using veska::devices::CarregaParametrosPeriferico;

namespace {

constexpr int kWaitMs = 10000;

// The network scale simulator on a port of the system's choosing.
class NetworkScale {
  public:
    NetworkScale() {
        process.start(VESKA_SIM_PATH,
                      {"scale", "--model", "generic", "--tcp", "127.0.0.1:0", "--interval", "20"});
    }
    ~NetworkScale() {
        process.kill();
        process.waitForFinished(kWaitMs);
    }
    // The port from the simulator's first line, "scale generic on 127.0.0.1:PORT"; 0 when
    // it did not start.
    quint16 port() {
        while (!process.canReadLine())
            if (!process.waitForReadyRead(kWaitMs)) return 0;
        return QString::fromUtf8(process.readLine()).trimmed().section(':', -1).toUShort();
    }
    void type(const QByteArray& line) { process.write(line + "\n"); }

    QProcess process;
};

// Waits until the watch has shown `line`.
bool shows(QSignalSpy& lines, const QString& line) {
    const QDeadlineTimer deadline(kWaitMs);
    for (qsizetype seen = 0; !deadline.hasExpired();) {
        for (; seen < lines.size(); ++seen)
            if (lines.at(seen).at(0).toString() == line) return true;
        lines.wait(static_cast<int>(deadline.remainingTime()));
    }
    return false;
}

// The demo network workstation, pointed at the simulator, reads what is typed into it as
// its station would: an oscillating weight, then a stable one; a dropped connection fails.
TEST(ScaleWatch, ReadsTheNetworkSimulatorThroughTheDemoWorkstation) {
    veska::test::SuiteFixture suite({.demoPlant = true});
    NetworkScale scale;
    const quint16 port = scale.port();
    ASSERT_NE(port, 0) << scale.process.readAllStandardError().toStdString();
    veska::db::Binds binds;
    binds.set("PORTA", static_cast<std::int64_t>(port));
    suite.db().execute(
        "UPDATE VESKA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :PORTA "
        " WHERE ID_PARAMETRO_BALANCA = (SELECT ID_PARAMETRO_BALANCA "
        "   FROM VESKA_PCP.PARAMETRO_BALANCA WHERE ESTACAO = 'ESTACAO-REDE')",
        binds);

    ScaleWatch watch(CarregaParametrosPeriferico(1, "ESTACAO-REDE", 0));
    QSignalSpy lines(&watch, &ScaleWatch::weightShown);
    QSignalSpy failures(&watch, &ScaleWatch::failed);
    ASSERT_TRUE(watch.start());
    EXPECT_EQ(watch.address(), "127.0.0.1:" + QString::number(port));

    scale.type("~3.5");
    EXPECT_TRUE(shows(lines, "3.505 kg oscilando"));
    scale.type("12.34");
    EXPECT_TRUE(shows(lines, "12.340 kg estável"));
    EXPECT_EQ(failures.size(), 0);

    scale.type("drop");
    EXPECT_TRUE(failures.wait(kWaitMs));
}

// A network scale that nobody listens on fails instead of waiting.
TEST(ScaleWatch, RefusedConnectionFails) {
    veska::test::SuiteFixture suite({.demoPlant = true});
    auto parametros = CarregaParametrosPeriferico(1, "ESTACAO-REDE", 0);
    parametros.balancaIpPorta = 1;  // privileged and closed
    ScaleWatch watch(parametros);
    QSignalSpy failures(&watch, &ScaleWatch::failed);
    ASSERT_TRUE(watch.start());
    EXPECT_TRUE(failures.wait(kWaitMs));
}

}  // namespace
