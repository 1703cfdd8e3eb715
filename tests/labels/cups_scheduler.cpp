#include "cups_scheduler.h"

#include <QDir>
#include <QFile>

#include "ipp_printer.h"

namespace veska::test {
namespace {

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// Anyone on loopback may do anything: the scheduler serves this test alone.
QString schedulerConf(quint16 port) {
    return QString(
               "Listen 127.0.0.1:%1\n"
               "Browsing No\n"
               "WebInterface No\n"
               "LogLevel info\n"
               "DefaultAuthType None\n"
               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
               "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
               "  </Limit>\n</Policy>\n")
        .arg(port);
}

QString filesConf(const QString& root) {
    return QString(
               "ServerRoot %1\n"
               "RequestRoot %1/spool\n"
               "CacheDir %1/cache\n"
               "StateDir %1/state\n"
               "TempDir %1/tmp\n"
               "ErrorLog %1/error_log\n"
               "AccessLog %1/access_log\n"
               "PageLog %1/page_log\n"
               "Printcap %1/printcap\n")
        .arg(root);
}

}  // namespace

CupsScheduler::CupsScheduler(const QString& queue, const QString& printerUri)
    : port_(io::freeLoopbackPort()) {
    // Started as root, the scheduler runs its backends as an unprivileged user, which must
    // reach the spool folder.
    QFile::setPermissions(root_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::ExeOther);
    // The queue hands each job over and goes on, not waiting for the printer to report it done.
    const QString device = printerUri + "?waitjob=false";
    if (start() && admin({"-p", queue, "-E", "-v", device, "-m", "raw"})) admin({"-d", queue});
}

CupsScheduler::~CupsScheduler() {
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(kServerWaitMs)) cupsd_.kill();
    cupsd_.waitForFinished(kServerWaitMs);
}

bool CupsScheduler::start() {
    for (const char* folder : {"spool", "cache", "state", "tmp"}) QDir(root_.path()).mkdir(folder);
    if (!writeText(path("cupsd.conf"), schedulerConf(port_)) ||
        !writeText(path("cups-files.conf"), filesConf(root_.path()))) {
        error_ = "cannot write the configuration in " + root_.path();
        return false;
    }
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(VESKA_CUPSD, {"-f", "-c", path("cupsd.conf"), "-s", path("cups-files.conf")});
    if (listening(cupsd_, port_)) return true;
    error_ = "cupsd did not start: " + QString::fromUtf8(cupsd_.readAll()) + log();
    return false;
}

bool CupsScheduler::admin(const QStringList& arguments) {
    QProcess lpadmin;
    lpadmin.setProcessChannelMode(QProcess::MergedChannels);
    lpadmin.start(VESKA_LPADMIN, QStringList{"-h", QString::fromStdString(server())} + arguments);
    if (lpadmin.waitForFinished(kServerWaitMs) && lpadmin.exitStatus() == QProcess::NormalExit &&
        lpadmin.exitCode() == 0)
        return true;
    error_ = "lpadmin " + arguments.join(' ') + ": " + QString::fromUtf8(lpadmin.readAll());
    return false;
}

// By the name its queues' addresses carry: a client that reached the scheduler under another
// name takes it for the printer itself and asks it about the printer's device address.
std::string CupsScheduler::server() const {
    return "localhost:" + std::to_string(port_);
}

QString CupsScheduler::log() const {
    return QString::fromUtf8(fileBytes(path("error_log")));
}

}  // namespace veska::test
