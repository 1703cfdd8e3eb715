#include "app/line_demo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

#include "app/line_demo_devices.h"

namespace veska::app {
namespace {

constexpr int kTimeoutMs = 240000;
constexpr int kStartMs = 10000;
constexpr int kStopMs = 30000;
constexpr int kRecordMs = 30000;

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

// The run's records, entries and labels so far.
struct Counts {
    std::int64_t accepted = 0, refused = 0, entries = 0, labels = 0;
};

// What the line had before the run, and what the run added.
class RunCounter {
  public:
    RunCounter(db::Connection& c, const std::string& line, QString printerFolder)
        : c_(c),
          entries_("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_LINHA_PRODUCAO = " + line),
          entriesBefore_(count(c, entries_)),
          records_(
              "SELECT COUNT(*) FROM VESKA_PCP.PRODUCAO_AUTOMATICA WHERE "
              "ID_PRODUCAO_AUTOMATICA > " +
              std::to_string(count(c,
                                   "SELECT NVL(MAX(ID_PRODUCAO_AUTOMATICA), 0) FROM "
                                   "VESKA_PCP.PRODUCAO_AUTOMATICA"))),
          printerFolder_(std::move(printerFolder)) {}

    std::int64_t records() const { return count(c_, records_); }
    Counts counts() const {
        return {count(c_, records_ + " AND ID_LOTE_ENTRADA IS NOT NULL"),
                count(c_, records_ + " AND ID_LOTE_ENTRADA IS NULL"),
                count(c_, entries_) - entriesBefore_,
                QDir(printerFolder_).entryList({"*.zpl"}, QDir::Files).size()};
    }

  private:
    db::Connection& c_;
    std::string entries_;
    std::int64_t entriesBefore_;
    std::string records_;
    QString printerFolder_;
};

// `veska-sim conveyor` for the line, up until the line has stopped (--hold: a PLC gone after
// its last box would be a failure of the line). A conveyor that the workstation reaches (a
// server, or the reader's pseudo-terminal) is there once it has said so.
class Conveyor {
  public:
    Conveyor(QStringList arguments, bool reached)
        : arguments_(std::move(arguments)), reached_(reached) {}
    ~Conveyor() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished();
    }

    bool start() {
        process_.start(simulatorProgram(), arguments_);
        return process_.waitForStarted(kStartMs) &&
               (!reached_ || process_.waitForReadyRead(kStartMs));
    }
    // The boxes it sent once it has said it is done; 0 when it did not.
    int sent() {
        const QRegularExpression done("^conveyor \\w+: (\\d+) boxes");
        QRegularExpressionMatch boxes;
        serveUntil([&] {
            while (process_.canReadLine()) {
                summary_ = QString::fromUtf8(process_.readLine()).trimmed();
                boxes = done.match(summary_);
                if (boxes.hasMatch()) return true;
            }
            return process_.state() == QProcess::NotRunning;
        });
        return boxes.hasMatch() ? boxes.captured(1).toInt() : 0;
    }
    const QString& summary() const { return summary_; }

  private:
    QStringList arguments_;
    bool reached_;
    QProcess process_;
    QString summary_;
};

// Feeds the running line, waits until every box sent is recorded, and stops the line once
// its thread has ended after its last box (whose record came before its label). What went
// wrong, or nothing.
QString feedAndStop(QWidget& window, Conveyor& conveyor, bool feedNow, const RunCounter& run,
                    int boxMs) {
    if (feedNow && !conveyor.start()) return "the conveyor simulator did not start";
    const int boxes = conveyor.sent();
    QString problem;
    if (boxes == 0 ||
        !serveUntil([&] { return run.records() >= boxes; }, kRecordMs + boxes * boxMs))
        problem = "not every box was recorded: " + conveyor.summary();
    window.findChild<QPushButton*>("btnInicio")->click();
    auto* startPanel = window.findChild<QWidget*>("pnInicio");
    if (!serveUntil([&] { return startPanel->isEnabled(); }, kStopMs) && problem.isEmpty())
        problem = "the line did not stop";
    return problem;
}

std::string supplierOf(db::Connection& c, const std::string& line) {
    return c
        .select(
            "SELECT NVL(FORNECEDOR_ESTEIRA_AUTOMAT, 'reader') FROM VESKA_PCP.LINHA_PRODUCAO "
            "WHERE ID_LINHA_PRODUCAO = " +
            line)
        .rows.at(0)
        .at(0)
        .toString();
}

}  // namespace

int runLineDemo(const PluginLibrary& library, db::Connection& connection,
                const HostOptions& options) {
    const QString folder = QDir(QString::fromStdString(options.scenario)).absolutePath();
    QDir().mkpath(folder);
    const std::string supplier = supplierOf(connection, options.line);
    const bool reader = supplier == "reader";
    LineDemoDevices devices(connection, options.line, supplier);
    QString problem;
    if (!devices.startPrinter(folder + "/printer"))
        problem = "the printer simulator did not start";
    else if (reader && !devices.startScale(folder, folder + "/leitor"))
        problem = "the scale simulator did not start";
    // The Torfresma conveyor connects to the window's server; the other conveyors are the
    // servers the window connects to and the reader the port it opens, so they start first
    // and wait a moment (--delay) before feeding.
    const bool conveyorFirst = supplier != "Torfresma";
    QStringList arguments{"conveyor",   QString::fromStdString(supplier).toLower(),
                          "--database", QString::fromStdString(options.database),
                          "--line",     QString::fromStdString(options.line),
                          "--rate",     "600",
                          "--refuse",   QString::number(refusedPercent(connection, options.line)),
                          "--address",  devices.conveyorAddress(),
                          "--delay",    conveyorFirst ? "3000" : "0",
                          "--hold"};
    if (reader) arguments << "--link" << folder + "/leitor";
    Conveyor conveyor(arguments, conveyorFirst);
    const RunCounter run(connection, options.line, folder + "/printer");
    if (problem.isEmpty() && conveyorFirst && !conveyor.start())
        problem = "the conveyor simulator did not start";
    if (problem.isEmpty()) {
        library.openWindow("automation", false);
        QWidget* window = automatedWindow();
        problem = window && startLine(*window, std::stoi(options.line))
                      ? feedAndStop(*window, conveyor, !conveyorFirst, run, devices.boxMs())
                      : "the automated window did not start the line";
    }
    devices.stop();  // the printer has kept every label it took
    const Counts made = run.counts();
    std::printf("automated line %s: %lld accepted, %lld refused, %lld entries, %lld labels\n",
                supplier.c_str(), static_cast<long long>(made.accepted),
                static_cast<long long>(made.refused), static_cast<long long>(made.entries),
                static_cast<long long>(made.labels));
    if (!problem.isEmpty())
        std::printf("automated line %s stopped at: %s\n", supplier.c_str(), qPrintable(problem));
    std::fflush(stdout);
    return problem.isEmpty() && made.accepted > 0 && made.refused > 0 &&
                   made.accepted == made.entries && made.entries == made.labels
               ? 0
               : 1;
}

}  // namespace veska::app
