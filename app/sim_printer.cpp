/*
 * Keeps the bytes of each TCP connection as one numbered file and reports it in a line on the
 * standard output. runPrinter() checks the options, sets up a RawPrinter and runs the event loop;
 * from then on accept() gives a connection its own Job, take() adds bytes to it and keep() writes
 * it out once the peer has disconnected. Numbers are therefore given in the order connections
 * close, not the order they open. The job's line comes last, so whoever reads it can open the file
 * at once.
 */
#include "sim_printer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "labels/zpl/zpl_render.h"
#include "sim_clock.h"
#include "sim_console.h"

namespace veska::sim {
namespace {

// Lines end with Qt::endl, which also flushes, so a program reading this output through a pipe
// gets each line without delay.
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// After the highest number already in the folder, so that a restart keeps earlier jobs.
int nextJobNumber(const QDir& folder) {
    int highest = 0;
    // A name that is no number counts as 0 and changes nothing. Gaps are not filled: with 0001.zpl
    // and 0007.zpl the next job is 8.
    for (const QString& name : folder.entryList({"*.zpl"}, QDir::Files))
        highest = std::max(highest, name.section('.', 0, 0).toInt());
    return highest + 1;
}

// One connection's bytes and when the last of them came in.
struct Job {
    QByteArray bytes;
    QString lastByteAt;
};

// The picture of a job beside its file (0001.png beside 0001.zpl); what the renderer could
// not draw goes to the standard error.
void keepPicture(const QByteArray& zpl, const QString& path, int dpi) {
    const auto rendered = labels::zpl::renderZpl(zpl, dpi);
    for (const QString& warning : rendered.warnings)
        QTextStream(stderr) << path << ": " << warning << Qt::endl;
    // A job without labels is caught before anything is stacked. A missing picture is only
    // reported; the job's .zpl file stays.
    if (rendered.labels.empty() || !labels::zpl::stackLabels(rendered.labels).save(path, "PNG"))
        QTextStream(stderr) << "no picture " << path << Qt::endl;
}

class RawPrinter {
  public:
    // `pictureDpi` 0: no pictures.
    RawPrinter(const QDir& folder, bool stamp, int pictureDpi)
        : folder_(folder), next_(nextJobNumber(folder)), stamp_(stamp), pictureDpi_(pictureDpi) {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
    }
    bool listen(const QHostAddress& host, quint16 port) { return server_.listen(host, port); }
    QString errorString() const { return server_.errorString(); }
    QString describe() const {
        return server_.serverAddress().toString() + ":" + QString::number(server_.serverPort());
    }

  private:
    void accept() {
        while (QTcpSocket* client = server_.nextPendingConnection()) {
            // Both handlers below share the job, which lives until the socket and its connections
            // are deleted.
            auto job = std::make_shared<Job>();
            // Read while the socket is connected, because peerAddress() is null after the
            // disconnect.
            const QString peer = client->peerAddress().toString();
            QObject::connect(client, &QTcpSocket::readyRead, client,
                             [client, job] { take(*client, *job); });
            QObject::connect(client, &QTcpSocket::disconnected, client, [this, client, job, peer] {
                // Picks up bytes still in the socket's buffer when the peer closed, before the job
                // is written.
                take(*client, *job);
                keep(*job, peer);
                client->deleteLater();
            });
        }
    }

    static void take(QTcpSocket& client, Job& job) {
        const QByteArray bytes = client.readAll();
        // An empty read must not move lastByteAt, since take() is called once more at the
        // disconnect, when there may be nothing left.
        if (bytes.isEmpty()) return;
        job.lastByteAt = monotonicMs();
        job.bytes += bytes;
    }

    void keep(const Job& job, const QString& peer) {
        if (job.bytes.isEmpty()) {
            out() << "connection from " << peer << " closed without data" << Qt::endl;
            return;
        }
        // Padded to four digits: job 12 becomes 0012.zpl. The number is used up even when the file
        // cannot be written.
        const QString name = QString("%1.zpl").arg(next_++, 4, 10, QChar('0'));
        QFile file(folder_.filePath(name));
        // Fewer bytes taken than the job has counts as a failure too; no picture or job line
        // follows.
        if (!file.open(QIODevice::WriteOnly) || file.write(job.bytes) != job.bytes.size()) {
            QTextStream(stderr) << "cannot keep " << file.fileName() << ": " << file.errorString()
                                << Qt::endl;
            return;
        }
        // Closed before the picture and the line, so that the bytes have left the file's buffer
        // when a reader hears of the job.
        file.close();
        if (pictureDpi_ > 0)
            keepPicture(job.bytes, folder_.filePath(name.section('.', 0, 0) + ".png"), pictureDpi_);
        out() << "job " << name << ": " << job.bytes.size() << " bytes from " << peer;
        if (stamp_) out() << ", last byte at " << job.lastByteAt;
        out() << Qt::endl;
    }

    QTcpServer server_;
    QDir folder_;
    int next_;
    bool stamp_;
    int pictureDpi_;
};

}  // namespace

int runPrinter(const QStringList& arguments) {
    QCommandLineParser options;
    options.addOptions({{"listen", "accept jobs on this address", "host:port"},
                        {"out", "keep the jobs in this folder", "dir"},
                        {"stamp", "add when each job's last byte came (monotonic clock)"},
                        {"png", "keep a picture of each job beside it (NNNN.png)"},
                        {"dpi", "the printer's resolution for the pictures", "N", "203"}});
    options.addHelpOption();
    options.process(arguments);
    // The scheme is added only so that QUrl splits host from port; port() is -1 when none was
    // given.
    const QUrl address("tcp://" + options.value("listen"));
    const QHostAddress host(address.host());
    const QString folder = options.value("out");
    // The host must be a numeric address, as QHostAddress does not look names up. The folder is
    // made last, only once the address has passed.
    if (host.isNull() || address.port() < 0 || folder.isEmpty() || !QDir().mkpath(folder)) {
        QTextStream(stderr) << "veska-sim printer: give --listen HOST:PORT and --out DIR"
                            << Qt::endl;
        return 2;
    }
    // Checked even without --png. Text that is no number gives 0 and is refused here.
    const int dpi = options.value("dpi").toInt();
    if (dpi != 203 && dpi != 300 && dpi != 600) {
        QTextStream(stderr) << "veska-sim printer: --dpi is 203, 300 or 600" << Qt::endl;
        return 2;
    }
    RawPrinter printer{QDir(folder), options.isSet("stamp"), options.isSet("png") ? dpi : 0};
    if (!printer.listen(host, static_cast<quint16>(address.port()))) {
        QTextStream(stderr) << "veska-sim printer: " << printer.errorString() << Qt::endl;
        return 2;
    }
    out() << "printer on " << printer.describe() << " keeping jobs in " << folder << Qt::endl;
    ConsoleLines console([](const QString& line) {
        if (line == "quit") QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

}  // namespace veska::sim
