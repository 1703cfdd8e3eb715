#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <string>

namespace veska::test {

// A private CUPS scheduler (cupsd) for the tests: its own configuration, spool, cache, state
// and log folders, and a loopback port of its own, so that no system service or setting is
// touched. Browsing is off (there is no DNS-SD daemon here). Its one raw queue leads to an
// IPP printer's address and is the default destination.
class CupsScheduler {
  public:
    CupsScheduler(const QString& queue, const QString& printerUri);
    ~CupsScheduler();
    CupsScheduler(const CupsScheduler&) = delete;
    CupsScheduler& operator=(const CupsScheduler&) = delete;

    // Empty once the scheduler runs with its queue as the default; else what went wrong.
    const QString& startError() const { return error_; }
    // The address a CUPS client is given (CUPS_SERVER).
    std::string server() const;
    // The scheduler's error log, for failure messages.
    QString log() const;

  private:
    bool start();
    bool admin(const QStringList& arguments);
    QString path(const QString& name) const { return root_.filePath(name); }

    QTemporaryDir root_;
    quint16 port_;
    QProcess cupsd_;
    QString error_;
};

}  // namespace veska::test
