/*
 * Plays a production line's boxes to a workstation over one of four transports and reports the
 * outcome of each. runConveyor() loads the boxes, builds a Feeder and calls the opener for the
 * chosen supplier, which sets up its connection and gives the Feeder a function to send with. From
 * then on the Feeder cycles through next(), answered() and the pause timer until the boxes run out
 * and finish() prints the totals. Everything runs on the one event loop, so the counters need no
 * locking.
 */
#include "sim_conveyor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <memory>

#include "sim_conveyor_boxes.h"
#include "sim_link.h"
#include "sim_opc_plc.h"

namespace veska::sim {
namespace {

QTextStream& out() {
    // One shared stream keeps the parts of a line in order, and Qt::endl flushes it so that a
    // process reading the output sees each line at once.
    static QTextStream stream(stdout);
    return stream;
}

// Windows-1252 on the wire; the simulator's texts are Latin-1 apart from the euro row,
// which never appears in the replies.
QByteArray wire(const QString& text) {
    return text.toLatin1();
}

// One box at a time: the next is sent after the previous one's reply (or its time-out) and
// the pause of the rate.
class Feeder {
  public:
    using Send = std::function<void(const QString& message)>;

    Feeder(QString supplier, std::vector<SimBox> boxes, int percent, int pauseMs, int delayMs,
           bool hold)
        : supplier_(std::move(supplier)),
          boxes_(std::move(boxes)),
          percent_(percent),
          delayMs_(delayMs),
          hold_(hold) {
        // Both timers are single-shot: next() and answered() start them again for each box, so a
        // pause never overlaps the wait for a reply.
        pause_.setSingleShot(true);
        pause_.setInterval(pauseMs);
        timeout_.setSingleShot(true);
        timeout_.setInterval(10000);
        QObject::connect(&pause_, &QTimer::timeout, [this] { next(); });
        // An empty reply stands for the time-out, here after ten seconds.
        QObject::connect(&timeout_, &QTimer::timeout, [this] { answered({}); });
    }

    // `send` puts a message on the conveyor; `waits` tells whether a reply is awaited.
    // A reader's readings are lost until the workstation has opened its port: the first box
    // may wait.
    void start(Send send, bool waits) {
        send_ = std::move(send);
        waits_ = waits;
        // pause_ serves as the context object, so the pending call is cancelled if the Feeder is
        // destroyed first. Even a delay of 0 waits for the event loop.
        QTimer::singleShot(delayMs_, &pause_, [this] { next(); });
    }
    bool busy() const { return current_ >= 0; }
    // The reply to the box sent last; an empty one when it never came.
    void answered(const QString& reply) {
        // With no box in flight the call is ignored: a reply that arrives in the pause after a
        // time-out is not counted a second time and does not restart the pause.
        if (!busy()) return;
        timeout_.stop();
        const QString outcome = reply.isEmpty() ? QStringLiteral("no reply") : reply;
        // Without this test the "sent" of a supplier that never replies would be counted as
        // handled.
        if (waits_) count(reply);
        out() << "box " << (current_ + 1) << " " << message_ << " -> " << outcome << " "
              << QString::number(clock_.nsecsElapsed() / 1e6, 'f', 1) << " ms" << Qt::endl;
        // Ends the box's turn before the pause; busy() is false until next() sends another.
        current_ = -1;
        pause_.start();
    }
    const QString& message() const { return message_; }

  private:
    // Sorts by the leading code: "200..." is accepted and "400..." refused. Text without either,
    // such as the "done" of asuan, is handled.
    void count(const QString& reply) {
        if (reply.isEmpty())
            ++unanswered_;
        else if (reply.startsWith("400"))
            ++refused_;
        else if (reply.startsWith("200"))
            ++accepted_;
        else
            ++handled_;
    }

    void next() {
        // Reached through the pause after the last box as well, so the totals come one pause later
        // than its line.
        if (sent_ >= static_cast<int>(boxes_.size())) return finish();
        const int i = sent_++;
        const bool spoil = refusedOnPurpose(i, percent_);
        spoiled_ += spoil;
        // The box is changed on a copy, so boxes_ keeps the real pre-labels.
        const SimBox box = spoil ? spoiled(boxes_[i], i) : boxes_[i];
        // Suppliers not named here, torfresma and asuan, share the PLC string.
        message_ = supplier_ == "aplipack" ? aplipackMessage(box)
                   : supplier_ == "reader" ? readerReading(box)
                                           : plcString(box);
        current_ = i;
        // Started before the send, so the printed latency includes the time spent in send_.
        clock_.start();
        send_(message_);
        // When no reply is awaited the box is closed at once; its printed time is then that of the
        // send alone, and the pause sets the rhythm.
        if (waits_)
            timeout_.start();
        else
            answered(QStringLiteral("sent"));
    }
    void finish() {
        out() << "conveyor " << supplier_ << ": " << boxes_.size();
        if (waits_) {
            out() << " boxes, " << spoiled_ << " refused on purpose: " << accepted_ << " accepted, "
                  << refused_ << " refused, " << unanswered_ << " unanswered";
            // Shown only when it applies: five asuan boxes all taken give 0 accepted, 0 refused, 0
            // unanswered, 5 handled.
            if (handled_) out() << ", " << handled_ << " handled (no reply code)";
        } else {
            out() << " boxes sent, " << spoiled_ << " refused on purpose";
        }
        out() << Qt::endl;
        // Refused boxes do not affect the exit code; a single unanswered one makes it 1.
        if (!hold_) QCoreApplication::exit(unanswered_ ? 1 : 0);
    }

    QString supplier_;
    std::vector<SimBox> boxes_;
    int percent_;
    int delayMs_;
    bool hold_;
    QTimer pause_;
    QTimer timeout_;
    QElapsedTimer clock_;
    Send send_;
    bool waits_ = true;
    int sent_ = 0;
    int current_ = -1;
    QString message_;
    int spoiled_ = 0;
    int accepted_ = 0;
    int handled_ = 0;
    int refused_ = 0;
    int unanswered_ = 0;
};

std::pair<QHostAddress, quint16> address(const QString& text) {
    return {QHostAddress(text.section(':', 0, 0)),
            static_cast<quint16>(text.section(':', 1).toUInt())};
}

// The workstation's server: each box goes out on one connection and its reply comes back
// on it, as one read.
bool torfresma(Feeder& feeder, const QString& where) {
    auto* socket = new QTcpSocket(qApp);
    const auto [host, port] = address(where);
    QObject::connect(socket, &QTcpSocket::readyRead, [socket, &feeder] {
        feeder.answered(QString::fromLatin1(socket->readAll()));
    });
    QObject::connect(socket, &QTcpSocket::connected, [socket, &feeder] {
        feeder.start([socket](const QString& m) { socket->write(wire(m)); }, true);
    });
    // connectToHost only begins the attempt and the function returns true regardless, so a refused
    // connection is reported here and ends the program with 1.
    QObject::connect(socket, &QTcpSocket::errorOccurred, [socket] {
        out() << "conveyor torfresma: " << socket->errorString() << Qt::endl;
        QCoreApplication::exit(1);
    });
    socket->connectToHost(host, port);
    return true;
}

// The workstation connects as a client; the boxes start with its connection.
bool aplipack(Feeder& feeder, const QString& where) {
    auto* server = new QTcpServer(qApp);
    const auto [host, port] = address(where);
    QObject::connect(server, &QTcpServer::newConnection, [server, &feeder] {
        QTcpSocket* socket = server->nextPendingConnection();
        // false: each box is finished as soon as it is written, since this supplier sends no
        // reply.
        feeder.start([socket](const QString& m) { socket->write(wire(m)); }, false);
    });
    return server->listen(host, port);
}

// The box waits in the PLC's items until the workstation has taken it ("0" written) and is
// waiting again ("1" written).
bool asuan(Feeder& feeder, const QString& where) {
    auto* plc = new OpcPlcServer(OpcTags{}, qApp);
    // Remembers between two writes that the "0" has been seen; it is shared because the handler
    // outlives this function.
    auto taken = std::make_shared<bool>(false);
    plc->onWritten([plc, taken, &feeder](const QString& item, const QString& value) {
        // Writes to other items, or with no box in flight, say nothing about a box.
        if (item != OpcTags{}.escrita || !feeder.busy()) return;
        // The "0" counts only while the identifier item is "1". Lowering that item afterwards
        // keeps a repeated "0" from matching again.
        if (value == "0" && plc->value(OpcTags{}.identificador) == "1") {
            *taken = true;
            plc->setValue(OpcTags{}.identificador, "0");
        } else if (value == "1" && *taken) {
            *taken = false;
            // A "1" completes the box only after its "0", so a workstation that writes "1" first,
            // before taking anything, does not finish it.
            feeder.answered(QStringLiteral("done"));
        }
    });
    const auto [host, port] = address(where);
    if (!plc->listen(host, port)) return false;
    // Started only after listen has succeeded, so a failed address leaves no box scheduled.
    feeder.start([plc](const QString& m) { plc->offer(m); }, true);
    return true;
}

bool reader(Feeder& feeder, const QString& link) {
    QString error;
    // Shared, not unique, because std::function needs a copyable lambda; the copy in the Feeder
    // keeps the terminal open for the whole run.
    std::shared_ptr<DeviceLink> pty = openPtyLink(link, error);
    if (!pty) return false;
    out() << "reader on " << pty->describe() << Qt::endl;
    // The carriage return marks the end of each reading.
    feeder.start([pty](const QString& m) { pty->send(wire(m) + "\r"); }, false);
    return true;
}

}  // namespace

int runConveyor(const QStringList& arguments) {
    QCommandLineParser options;
    options.addPositionalArgument("supplier", "asuan, aplipack, torfresma or reader");
    options.addOptions({{"database", "the suite database", "file"},
                        {"line", "the automated line", "id"},
                        {"user", "database user", "name", "SUPERVISOR"},
                        {"password", "the user's password", "text", "supervisor"},
                        {"rate", "boxes per minute at most (60)", "n", "60"},
                        {"count", "boxes to send (all the line's pre-labels)", "n"},
                        {"refuse", "percent of boxes refused on purpose (0)", "n", "0"},
                        {"address", "where to connect or listen", "host:port"},
                        {"link", "symbolic link to the reader's pseudo-terminal", "path"},
                        {"delay", "milliseconds before the first box (0)", "ms", "0"},
                        {"hold", "stay up after the last box until ended"}});
    options.process(arguments);
    const QString supplier = options.positionalArguments().value(0);
    // For each supplier, the default address and the function that opens it; reader has no address
    // and takes the link path instead.
    const std::map<QString, std::pair<QString, bool (*)(Feeder&, const QString&)>> kinds = {
        {"torfresma", {"127.0.0.1:9096", torfresma}},
        {"aplipack", {"127.0.0.1:9095", aplipack}},
        {"asuan", {"127.0.0.1:9097", asuan}},
        {"reader", {"", reader}}};
    const auto kind = kinds.find(supplier);
    if (kind == kinds.end() || !options.isSet("database") || !options.isSet("line")) {
        QTextStream(stderr) << "usage: veska-sim conveyor asuan|aplipack|torfresma|reader "
                               "--database FILE --line N [--rate N] [--count N] [--refuse N] "
                               "[--address HOST:PORT] [--link PATH]\n";
        return 2;
    }
    QString error;
    auto boxes = loadBoxes(options.value("database"), options.value("line").toInt(),
                           options.value("user"), options.value("password"), error);
    // The count can only shorten the list: 20 asked of 10 boxes leaves 10, where a plain resize
    // would append ten blank ones.
    if (options.isSet("count") && options.value("count").toULongLong() < boxes.size())
        boxes.resize(options.value("count").toULongLong());
    // Covers both a failed load, whose error text is printed, and a line that has no pre-labels.
    if (boxes.empty()) {
        QTextStream(stderr) << "veska-sim conveyor: no pre-labels " << error << "\n";
        return 1;
    }
    // A rate of 0 or one that is not a number becomes 1, which avoids a division by zero. Rate 60
    // gives a pause of 1000 ms, counted from the end of the previous box, so slow replies lower
    // the real rate.
    const int rate = std::max(1, options.value("rate").toInt());
    Feeder feeder(supplier, std::move(boxes), options.value("refuse").toInt(), 60000 / rate,
                  options.value("delay").toInt(), options.isSet("hold"));
    const QString where = supplier == "reader"       ? options.value("link")
                          : options.isSet("address") ? options.value("address")
                                                     : kind->second.first;
    // The openers keep a reference to feeder, which lives in this function until exec() returns.
    if (!kind->second.second(feeder, where)) {
        QTextStream(stderr) << "veska-sim conveyor: cannot open " << where << "\n";
        return 1;
    }
    // A conveyor the workstation connects to tells when it is there.
    if (supplier == "asuan" || supplier == "aplipack")
        out() << "conveyor " << supplier << " listening on " << where << Qt::endl;
    return QCoreApplication::exec();
}

}  // namespace veska::sim
