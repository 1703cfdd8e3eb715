#include "app/line_demo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "app/line_demo_devices.h"

namespace veska::app {
namespace {

constexpr int kTimeoutMs = 240000;
constexpr int kStartMs = 10000;
constexpr int kStopMs = 30000;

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

// 10 % of the line's boxes are refused on purpose, and at least one of a short run.
int refusedPercent(db::Connection& c, const std::string& line) {
    const auto boxes =
        count(c, "SELECT COUNT(*) FROM VESKA_PCP.PRE_ETIQUETA WHERE ID_LINHA_PRODUCAO = " + line);
    return boxes > 0 ? std::max<int>(10, static_cast<int>((100 + boxes - 1) / boxes)) : 10;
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
    QDir().mkpath(folder);
    const std::string supplier = connection
                                     .select(
                                         "SELECT NVL(FORNECEDOR_ESTEIRA_AUTOMAT, 'reader') FROM "
                                         "VESKA_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = " +
                                         options.line)
                                     .rows.at(0)
                                     .at(0)
                                     .toString();
    LineDemoDevices devices(connection, options.line, supplier);
    const bool reader = supplier == "reader";
    const QString readerLink = folder + "/leitor";
    QString problem;
    if (!devices.startPrinter(folder + "/printer"))
        problem = "the printer simulator did not start";
    else if (reader && !devices.startScale(folder, readerLink))
        problem = "the scale simulator did not start";
    const QString address = devices.conveyorAddress();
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
    // servers the window connects to and the reader the port it opens, so they start first
    // and wait a moment before feeding.
    QProcess conveyor;
    const bool conveyorFirst = supplier != "Torfresma";
    const auto feed = [&] {
        QStringList arguments{
            "conveyor",   QString::fromStdString(supplier).toLower(),
            "--database", QString::fromStdString(options.database),
            "--line",     QString::fromStdString(options.line),
            "--rate",     "600",
            "--refuse",   QString::number(refusedPercent(connection, options.line)),
            "--address",  address,
            "--delay",    conveyorFirst ? "3000" : "0"};
        if (reader) {
            QFile::remove(readerLink);
            arguments << "--link" << readerLink;
        }
        conveyor.start(simulatorProgram(), arguments);
        if (!conveyor.waitForStarted(kStartMs) ||
            (reader && !QTest::qWaitFor([&] { return QFile::exists(readerLink); }, kStartMs)))
            return false;
        if (conveyorFirst) serveUntil([] { return false; }, 500);
        return true;
    };
    if (problem.isEmpty() && conveyorFirst && !feed())
        problem = "the conveyor simulator did not start";
    if (problem.isEmpty()) library.openWindow("automation", false);
    QWidget* window = problem.isEmpty() ? automatedWindow() : nullptr;
    if (problem.isEmpty()) problem = "the automated window did not start the line";
    if (window && startLine(*window, std::stoi(options.line))) {
        if (!conveyorFirst && !feed()) conveyor.kill();
        serveUntil([&] { return conveyor.state() == QProcess::NotRunning; });
        const QString summary = QString::fromUtf8(conveyor.readAllStandardOutput());
        const auto sent = QRegularExpression("(\\d+) boxes").match(summary);
        // The conveyor may be done before the line has recorded its last box.
        const int boxes = sent.hasMatch() ? sent.captured(1).toInt() : 0;
        problem = sent.hasMatch() && serveUntil([&] { return count(connection, records) >= boxes; },
                                                30000 + boxes * devices.boxMs())
                      ? QString()
                      : "not every box was recorded: " + summary.trimmed();
        // The line's last box was recorded before its label printed: the thread ends after
        // it, and the start panel comes back once it has.
        window->findChild<QPushButton*>("btnInicio")->click();
        auto* startPanel = window->findChild<QWidget*>("pnInicio");
        if (!serveUntil([&] { return startPanel->isEnabled(); }, kStopMs) && problem.isEmpty())
            problem = "the line did not stop";
    }
    if (conveyor.state() != QProcess::NotRunning) {
        conveyor.kill();
        conveyor.waitForFinished();
    }
    devices.stop();  // the printer has kept every label it took
    const auto made = count(connection, entries) - before;
    const auto accepted = count(connection, records + " AND ID_LOTE_ENTRADA IS NOT NULL");
    const auto refused = count(connection, records + " AND ID_LOTE_ENTRADA IS NULL");
    const auto labels = QDir(folder + "/printer").entryList({"*.zpl"}, QDir::Files).size();
    std::printf("automated line %s: %lld accepted, %lld refused, %lld entries, %lld labels\n",
                supplier.c_str(), static_cast<long long>(accepted), static_cast<long long>(refused),
                static_cast<long long>(made), static_cast<long long>(labels));
    if (!problem.isEmpty())
        std::printf("automated line %s stopped at: %s\n", supplier.c_str(), qPrintable(problem));
    std::fflush(stdout);
    return problem.isEmpty() && accepted > 0 && refused > 0 && accepted == made && made == labels
               ? 0
               : 1;
}

}  // namespace veska::app
