/*
 * Works the station as an operator would, with a simulated scale and printer running as child
 * processes. Simulators starts both, turns their output lines into frames_ and jobs_ and passes
 * weights to the scale; mapPort() ties a port name to a device, and enterStation() fills in the
 * login and runs the caller's work while the station is open. OperatorSession presses keys, reads
 * controls by object name and judges a box by whether jobs() or messages_ grew. Its waits keep the
 * event loop turning, because process output and the message timer are handled there.
 */
#include "app/station_session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "platform/io/private_folder.h"

namespace veska::app {
namespace {

constexpr int kStartMs = 10000;
constexpr int kStepMs = 15000;

QStringList lines(QProcess& process) {
    // A line that has only partly arrived stays in the process's buffer for the next call.
    QStringList read;
    while (process.canReadLine()) read << QString::fromUtf8(process.readLine()).trimmed();
    return read;
}

// "... at 1234.567" → 1234.567
double stampOf(const QString& line) {
    // Cut at the last " at ", so the same word earlier in the line does no harm.
    return line.section(" at ", -1).toDouble();
}

}  // namespace

Simulators::Simulators(const QString& simulator, const QString& folder, int frameIntervalMs)
    : folder_(folder) {
    QDir().mkpath(folder + "/printer");
    // A link left by an earlier run would make the scale look ready before the new process has
    // made its own.
    QFile::remove(scaleDevice());
    for (QProcess* p : {&scale_, &printer_}) p->setProgram(simulator);
    // Connected before the processes start, since the printer counts as ready only once
    // readPrinter() has seen its first line.
    QObject::connect(&scale_, &QProcess::readyReadStandardOutput, [this] { readScale(); });
    QObject::connect(&printer_, &QProcess::readyReadStandardOutput, [this] { readPrinter(); });
    start(
        scale_,
        {"scale", "--model", "toledo", "--pty", "--link", scaleDevice(), "--interval",
         QString::number(frameIntervalMs), "--stamp"},
        [this] { return QFile::exists(scaleDevice()); }, "scale");
    // Port 0 lets the system choose a free port, which the printer's first line then names.
    start(
        printer_, {"printer", "--listen", "127.0.0.1:0", "--out", folder + "/printer", "--stamp"},
        [this] { return !printerPort_.isEmpty(); }, "printer");
}

Simulators::~Simulators() {
    for (QProcess* p : {&scale_, &printer_}) {
        p->write("quit\n");
        // Two seconds to quit by itself, then it is killed. The second wait lets a killed process
        // end before its QProcess is destroyed.
        if (!p->waitForFinished(2000)) p->kill();
        p->waitForFinished(2000);
    }
}

void Simulators::start(QProcess& process, const QStringList& arguments,
                       const std::function<bool()>& ready, const char* what) {
    process.setArguments(arguments);
    process.start();
    // qWaitFor() runs the event loop between checks, so the output handlers can make `ready` come
    // true.
    if (!process.waitForStarted(kStartMs) || !QTest::qWaitFor(ready, kStartMs))
        throw std::runtime_error(std::string("the simulated ") + what +
                                 " did not start: " + process.readAllStandardError().toStdString());
}

void Simulators::readScale() {
    for (const QString& line : lines(scale_)) {
        if (!line.startsWith("frame ")) continue;
        // "frame stable 12.345 at 98.7" becomes true, 12.345 and 98.7.
        frames_.push_back({line.section(' ', 1, 1) == "stable", line.section(' ', 2, 2).toDouble(),
                           stampOf(line)});
    }
}

void Simulators::readPrinter() {
    // The third word of the "printer on" line is HOST:PORT. In "job 0001.zpl: ..." the second word
    // loses its colon and becomes the path of the kept file.
    for (const QString& line : lines(printer_)) {
        if (line.startsWith("printer on "))
            printerPort_ = "tcp://" + line.section(' ', 2, 2);
        else if (line.startsWith("job "))
            jobs_.push_back(
                {folder_ + "/printer/" + line.section(' ', 1, 1).chopped(1), stampOf(line)});
    }
}

void Simulators::scale(const QString& command) {
    scale_.write((command + "\n").toUtf8());
}

QByteArray Simulators::label(std::size_t job) const {
    QFile file(jobs_.at(job).file);
    // A file that cannot be opened gives empty bytes, not an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void mapPort(const QString& port, const QString& device) {
    const QString folder = io::userRuntimeFolder() + "/MIRABENT";
    // The parent folder comes first, then the one inside it; failure of either stops the run
    // before any mapping is written.
    if (!io::makePrivateFolder(io::userRuntimeFolder()) || !io::makePrivateFolder(folder))
        throw std::runtime_error("cannot make the settings folder " + folder.toStdString());
    const QString file = folder + "/PORT.INI";
    {
        // The inner block ends the QSettings, which writes the file, before its permissions are
        // narrowed to the owner. "Mapa/COM17" is the key COM17 in the section Mapa.
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue("Mapa/" + port, device);
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

namespace {

QWidget* shownWindow(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

bool enterStation(QWidget& login, const StationLogin& fields,
                  const std::function<void(QWidget& station)>& atStation) {
    // An empty line or printer leaves what the login itself proposes.
    if (!fields.line.isEmpty()) {
        auto* lines = login.findChild<QComboBox*>("DBLookupComboBox2");
        const int i = lines->findData(fields.line);
        // A line that is not in the list ends the attempt before OK is pressed.
        if (i < 0) return false;
        lines->setCurrentIndex(i);
        // Setting the index from code does not emit activated(), as a user's choice does, so it is
        // emitted here for whatever listens to it.
        Q_EMIT lines->activated(i);
    }
    if (!fields.printer.isEmpty())
        login.findChild<QComboBox*>("ComboBox1")->setEditText(fields.printer);
    login.findChild<QLineEdit*>("Edit2")->setText(fields.password);
    bool shown = false;
    // The station shows modally inside OK: the operator works from its own event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* station = shownWindow("TF_ImpressaoEtiquetas");
        if (!station) return;
        // Stopped before the work begins: atStation runs event loops of its own, in which this
        // timer would fire again and start the work a second time.
        poll.stop();
        shown = true;
        atStation(*station);
        // Closing the station ends its modal loop and lets the click below return.
        station->close();
    });
    poll.start(50);
    // Returns only after the station has closed. If the login does not lead to the station,
    // `shown` is still false.
    login.findChild<QAbstractButton*>("SpeedButton2")->click();
    return shown;
}

// Answers the message windows that show while the operator waits.
OperatorSession::OperatorSession(QWidget& station, Simulators& devices)
    : station_(station), devices_(devices) {
    // An operator works in the station's window: its keys go there.
    QApplication::setActiveWindow(&station);
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [this] { answerMessages(); });
    timer->start(50);
    // watcher_ takes ownership of the timer, which has no parent, so the polling ends with the
    // session.
    watcher_.reset(timer);
}

OperatorSession::~OperatorSession() = default;

void OperatorSession::answerMessages() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        // The class name includes its namespace, hence the comparison of endings below.
        const QString kind = w->metaObject()->className();
        if (!dialog || !dialog->isVisible() ||
            !(kind.endsWith("TF_MensagemPadrao") ||
              kind.endsWith("TF_ImpressaoEtiquetasMensagem") || qobject_cast<QMessageBox*>(w)))
            continue;
        QStringList texts;
        // Only labels that can be seen count, joined by blanks into one message.
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty()) texts << label->text();
        noteMessage(texts.join(' '), dialog);
        // OK is pressed from the event loop: what the station does next may show another
        // window, which must not wait inside this timer's own call. A window still showing
        // at the next tick took the press before its own loop ran, and is pressed again.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }
}

void OperatorSession::noteMessage(const QString& text, QDialog* window) {
    if (window) {
        // A window can still be showing at the next 50 ms tick; its text is noted once, though it
        // is accepted again. Text without a window is noted each time.
        if (answered_.contains(window)) return;
        answered_ << window;
    }
    messages_ << text;
}

bool OperatorSession::waitFor(const std::function<bool()>& done, int ms) {
    return QTest::qWaitFor(done, ms);
}

bool OperatorSession::startProduction() {
    key(Qt::Key_F1);
    // Production has started once its button is disabled and the product field accepts input.
    return waitFor(
        [this] {
            return !control<QWidget>("B_Producao")->isEnabled() &&
                   control<QWidget>("Edit2")->isEnabled();
        },
        kStepMs);
}

bool OperatorSession::enterProduct(const ScenarioProduct& product) {
    scan(product.gtin);
    return waitFor(
        [&] {
            // The code alone is not enough: the description must be filled in as well, and "-"
            // does not count as one.
            const QString description = control<QLabel>("Label5")->text();
            return control<QLineEdit>("Edit2")->text() == product.code && !description.isEmpty() &&
                   description != "-";
        },
        kStepMs);
}

bool OperatorSession::weighOnScale() {
    auto* automatic = control<QAbstractButton>("CheckBox2");
    // Clicked only when unticked, because a click on a ticked box would clear it. The result is
    // false when it stays unticked or the standard weight is on.
    if (!automatic->isChecked() && automatic->isEnabled()) automatic->click();
    return !control<QAbstractButton>("CheckBox5")->isChecked() && automatic->isChecked();
}

void OperatorSession::key(int key) {
    QTest::keyClick(&station_, static_cast<Qt::Key>(key));
}

void OperatorSession::scan(const QString& code) {
    auto* box = control<QLineEdit>("Edit2");
    // Typed key by key and ended with Return, as a keyboard reader sends a code.
    QTest::keyClicks(box, code);
    QTest::keyClick(box, Qt::Key_Return);
}

void OperatorSession::leave(const char* controlName) {
    // The window is activated first because a widget gets the keyboard focus only in the active
    // window. Tab then moves the focus on, which is what makes the control apply its value.
    QApplication::setActiveWindow(&station_);
    auto* target = control<QWidget>(controlName);
    target->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(target, Qt::Key_Tab);
}

bool OperatorSession::weigh(const QString& command, bool& refused) {
    // Both counts are taken before the command, so that a quick answer is not missed.
    const auto labels = devices_.jobs().size();
    const auto said = messages_.size();
    devices_.scale(command);
    const bool ended = waitFor(
        [&] { return devices_.jobs().size() > labels || messages_.size() > said; }, kStepMs);
    // A label wins: if one was printed, the box counts as accepted even when a message showed too.
    refused = ended && devices_.jobs().size() == labels;
    // `said` is the index of the first message since the command: with two messages before, it is
    // entry 2. It exists because the wait ended without a new label, so a message must have come.
    if (refused) refusals_ << messages_.at(said);
    return ended;
}

bool OperatorSession::showsGross(const QString& command, const QStringList& weights) {
    devices_.scale(command);
    auto* gross = control<QLabel>("lblPesoBruto");
    // The text is compared as shown, with three decimals; an oscillating weight needs both of its
    // readings in the list.
    return waitFor([&] { return weights.contains(gross->text()); }, kStepMs);
}

bool OperatorSession::framesSent(std::size_t count) {
    // Counts frames the scale reports as sent, from this moment on, not frames the station has
    // read. A muted scale makes the wait run out and gives false.
    const auto sent = devices_.frames().size();
    return waitFor([&] { return devices_.frames().size() >= sent + count; }, kStepMs);
}

}  // namespace veska::app
