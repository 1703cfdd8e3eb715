#pragma once

// Real print servers on loopback for the printer output tests: ippeveprinter as the label
// printer, and the helpers that start such a server and read what it kept.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <string>

#include <vector>
#include "platform/io/loopback_port.h"

namespace veska::test {

constexpr int kServerWaitMs = 10000;
constexpr char kRawFormat[] = "application/vnd.cups-raw";

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// True once the server takes connections on the port; false when it ended or never answered.
inline bool listening(const QProcess& server, quint16 port) {
    const QDeadlineTimer deadline(kServerWaitMs);
    while (!deadline.hasExpired() && server.state() != QProcess::NotRunning) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        if (probe.waitForConnected(kServerWaitMs)) return true;
        QThread::msleep(20);  // refused: it is still starting
    }
    return false;
}

// A real IPP printer on loopback that keeps every job it takes in its spool folder. It
// accepts only the given document formats, and is done with each job at once (left to
// itself it spends seconds on each, refusing others meanwhile). It needs a preload library
// in place of the DNS-SD daemon it will not start without.
class IppPrinter {
  public:
    explicit IppPrinter(const QString& formats) : port_(io::freeLoopbackPort()) {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", VESKA_DNSSD_OFF_PATH);
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(VESKA_IPPEVEPRINTER,
                       {"-k", "-c", "/bin/true", "-d", spool_.path(), "-p", QString::number(port_),
                        "-n", "localhost", "-f", formats, "Etiquetas"});
    }
    ~IppPrinter() {
        process_.kill();
        process_.waitForFinished(kServerWaitMs);
    }
    IppPrinter(const IppPrinter&) = delete;
    IppPrinter& operator=(const IppPrinter&) = delete;

    bool ready() const { return listening(process_, port_); }
    QString output() { return QString::fromUtf8(process_.readAll()); }
    std::string uri() const { return "ipp://127.0.0.1:" + std::to_string(port_) + "/ipp/print"; }
    // The documents of the jobs it took, in the order they came.
    std::vector<QByteArray> keptJobs() const {
        std::vector<QByteArray> jobs;
        for (const QString& name : QDir(spool_.path()).entryList(QDir::Files, QDir::Name))
            if (!name.endsWith(".prn"))  // the output of its command
                jobs.push_back(fileBytes(spool_.filePath(name)));
        return jobs;
    }

  private:
    QTemporaryDir spool_;
    quint16 port_;
    QProcess process_;
};

}  // namespace veska::test
