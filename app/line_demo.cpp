#include "app/line_demo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <cstdio>

#include "platform/ui/executable_folder.h"

namespace veska::app {
namespace {

constexpr int kTimeoutMs = 240000;
const char* const kWorkstation = "ESTACAO-AUTOMATICA";

QString simulator() {
    return QString::fromStdString(ui::executableFolder() + "/veska-sim");
}

quint16 freePort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

// Serves the window thread until `done` holds or the time is up.
template <typename Done>
bool serveUntil(Done done, int ms = kTimeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

std::int64_t count(db::Connection& c, const std::string& sql) {
    return c.select(sql).rows.at(0).at(0).toInt();
}

// The printer simulator on a free port; its address as a printer port.
QString startPrinter(QProcess& printer, const QString& folder) {
    printer.start(simulator(), {"printer", "--listen", "127.0.0.1:0", "--out", folder});
    if (!printer.waitForReadyRead(15000)) return {};
    // "printer on 127.0.0.1:PORT keeping jobs in DIR"
    const QString line = QString::fromUtf8(printer.readLine());
    return "tcp://127.0.0.1:" + line.section(' ', 2, 2).section(':', 1);
}

// Points the workstation and the line at this run's simulators; returns the conveyor's
// address for `veska-sim conveyor`.
QString pointAtSimulators(db::Connection& c, const std::string& line, const QString& printer,
                          const std::string& supplier) {
    const std::string port = std::to_string(freePort());
    c.execute("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = '" +
              printer.toStdString() + "' WHERE ESTACAO = '" + kWorkstation + "'");
    // Only the boxes' own labels go to the printer, so that its jobs count the labels.
    c.execute(
        "UPDATE VESKA_PCP.LINHA_PRODUCAO SET IMPRIME_ETIQUETA_ERRO = 0, "
        "HOST_AUTOMATIZACAO = '127.0.0.1', PORT_AUTOMATIZACAO = " +
        port + " WHERE ID_LINHA_PRODUCAO = " + line);
    if (supplier == "Asuan")
        c.execute("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET PLC_TAG_SERVER = 'Veska.PLC@127.0.0.1:" +
                  port + "' WHERE ESTACAO = '" + kWorkstation + "'");
    return "127.0.0.1:" + QString::fromStdString(port);
}

QWidget* automatedWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_ProducaoAutomatizada" && w->isVisible()) return w;
    return nullptr;
}

// Chooses the line and presses "Iniciar" as the supervisor would.
bool startLine(QWidget& window, int line) {
    auto* lines = window.findChild<QComboBox*>("DBLookupComboBox1");
    auto* start = window.findChild<QPushButton*>("btnInicio");
    if (!lines || !start || lines->findData(line) < 0) return false;
    lines->setCurrentIndex(lines->findData(line));
    Q_EMIT lines->activated(lines->currentIndex());
    start->click();
    return start->text() == "Parar";
}

}  // namespace

int runLineDemo(const PluginLibrary& library, db::Connection& connection,
                const HostOptions& options) {
    const QString folder = QDir(QString::fromStdString(options.scenario)).absolutePath();
    const std::string supplier = connection
                                     .select(
                                         "SELECT NVL(FORNECEDOR_ESTEIRA_AUTOMAT, 'reader') FROM "
                                         "VESKA_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = " +
                                         options.line)
                                     .rows.at(0)
                                     .at(0)
                                     .toString();
    QProcess printer;
    const QString printerPort = startPrinter(printer, folder + "/printer");
    const QString address = pointAtSimulators(connection, options.line, printerPort, supplier);
    const std::string entries =
        "SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA WHERE "
        "ID_LINHA_PRODUCAO = " +
        options.line;
    const auto before = count(connection, entries);
    const std::string records =
        "SELECT COUNT(*) FROM VESKA_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRODUCAO_AUTOMATICA > " +
        std::to_string(count(connection,
                             "SELECT NVL(MAX(ID_PRODUCAO_AUTOMATICA), 0) FROM "
                             "VESKA_PCP.PRODUCAO_AUTOMATICA"));

    // The Torfresma conveyor connects to the window's server; the other conveyors are the
    // servers the window connects to, so they start first and wait a moment before feeding.
    QProcess conveyor;
    const bool conveyorFirst = supplier != "Torfresma";
    const auto feed = [&] {
        conveyor.start(simulator(),
                       {"conveyor", QString::fromStdString(supplier).toLower(), "--database",
                        QString::fromStdString(options.database), "--line",
                        QString::fromStdString(options.line), "--rate", "600", "--refuse", "10",
                        "--address", address, "--delay", conveyorFirst ? "3000" : "0"});
        conveyor.waitForStarted();
        if (conveyorFirst) serveUntil([] { return false; }, 500);
    };
    if (conveyorFirst) feed();
    library.openWindow("automation", false);
    QWidget* window = automatedWindow();
    QString problem = "the automated window did not start the line";
    if (window && startLine(*window, std::stoi(options.line))) {
        if (!conveyorFirst) feed();
        serveUntil([&] { return conveyor.state() == QProcess::NotRunning; });
        const QString summary = QString::fromUtf8(conveyor.readAllStandardOutput());
        const auto sent = QRegularExpression("(\\d+) boxes").match(summary);
        // The conveyor may be done before the line has recorded its last box.
        problem =
            sent.hasMatch() &&
                    serveUntil(
                        [&] { return count(connection, records) >= sent.captured(1).toInt(); },
                        30000)
                ? QString()
                : "not every box was recorded: " + summary.trimmed();
        window->findChild<QPushButton*>("btnInicio")->click();
    }
    if (conveyor.state() != QProcess::NotRunning) {
        conveyor.kill();
        conveyor.waitForFinished();
    }
    const auto made = count(connection, entries) - before;
    const auto accepted = count(connection, records + " AND ID_LOTE_ENTRADA IS NOT NULL");
    const auto refused = count(connection, records + " AND ID_LOTE_ENTRADA IS NULL");
    printer.kill();
    printer.waitForFinished();
    const auto labels = QDir(folder + "/printer").entryList({"*.zpl"}, QDir::Files).size();
    std::printf("automated line %s: %lld accepted, %lld refused, %lld entries, %lld labels\n",
                supplier.c_str(), static_cast<long long>(accepted), static_cast<long long>(refused),
                static_cast<long long>(made), static_cast<long long>(labels));
    if (!problem.isEmpty())
        std::printf("automated line %s stopped at: %s\n", supplier.c_str(), qPrintable(problem));
    std::fflush(stdout);
    return problem.isEmpty() && refused > 0 && accepted == made && made == labels ? 0 : 1;
}

}  // namespace veska::app
