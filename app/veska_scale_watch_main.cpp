// veska-scale-watch: a workstation's scale decoded live, as its station reads it.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>
#include <exception>

#include "app/scale_watch.h"
#include "devices/device_parameters.h"
#include "platform/db/session.h"
#include "platform/ui/dialog_service.h"
#include "suite/suite_database.h"
#include "suite/suite_registration.h"

using namespace veska;

namespace {

// The demo plant's company.
constexpr std::int32_t kEmpresa = 1;

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

// Returns the exit code so that a caller in `main` can report and leave in one statement.
int fail(const QString& message) {
    err() << "veska-scale-watch: " << message << Qt::endl;
    return 1;
}

// The port operations' warning boxes, written to the standard error instead.
class ConsoleDialogs : public ui::DialogService {
  public:
    // Returns 0, the value of `QDialog::Rejected`, without showing the dialog.
    int execModal(QDialog&) override { return 0; }
    int messageBox(ui::MessageKind, const QString&, const QString& text, int) override {
        err() << text << Qt::endl;
        return ui::Ok;
    }
};

// The connection is not returned: it is left in the default session under "Data_Base".
void openDatabase(const std::string& path) {
    suite::registerSuite();
    db::Session::defaultSession().setConnection("Data_Base", suite::SuiteDatabase::open(path));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("Prints each weight the workstation's scale sends.");
    options.addOptions({{"database", "the suite database file", "file"},
                        {"workstation", "the workstation whose scale is read", "name"},
                        {"seconds", "stop after this many seconds (default: never)", "n"}});
    options.addHelpOption();
    options.process(application);
    if (!options.isSet("database") || !options.isSet("workstation")) {
        err() << "usage: veska-scale-watch --database FILE --workstation NAME [--seconds N]"
              << Qt::endl;
        return 2;
    }
    // The application is a `QCoreApplication`, which cannot show widgets, so this service must be
    // in place before a port operation wants to warn.
    ui::setDialogService(std::make_unique<ConsoleDialogs>());
    const std::string workstation = options.value("workstation").toStdString();
    devices::TParametrizacaoPeriferico parametros;
    try {
        openDatabase(options.value("database").toStdString());
        parametros = devices::CarregaParametrosPeriferico(kEmpresa, workstation, 0);
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    // Loading can succeed without finding a scale set up for the workstation, so this is checked
    // apart from the exceptions above.
    if (!parametros.Parametrizado)
        return fail("no scale parameters for workstation " + options.value("workstation"));

    app::ScaleWatch watch(parametros);
    // A scale that cannot be opened is known from the result, before any signal is connected. The
    // connections below are made before `exec`, in time for what the event loop delivers.
    if (!watch.start()) return fail("cannot open the scale on " + watch.address());
    err() << "reading the scale of " << options.value("workstation") << " on " << watch.address()
          << Qt::endl;
    QTextStream out(stdout);
    QObject::connect(&watch, &app::ScaleWatch::weightShown,
                     [&out](const QString& line) { out << line << Qt::endl; });
    QObject::connect(&watch, &app::ScaleWatch::readerError,
                     [](const QString& message) { err() << message << Qt::endl; });
    // The value of `fail` cannot leave `main` from inside a slot, so the loop is told to exit with
    // 1, which `exec` then returns.
    QObject::connect(&watch, &app::ScaleWatch::failed, [](const QString& reason) {
        fail(reason);
        QCoreApplication::exit(1);
    });
    // The timer takes milliseconds, so 5 becomes 5000. This way out ends the loop through `quit`,
    // giving exit code 0; without the option no timer is set.
    if (options.isSet("seconds"))
        QTimer::singleShot(options.value("seconds").toInt() * 1000, &application,
                           &QCoreApplication::quit);
    return QCoreApplication::exec();
}
