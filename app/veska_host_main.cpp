// veska-host: opens the plant database, logs in, hands the connection to the label library
// loaded at run time, and offers its three windows.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "app/host_options.h"
#include "app/host_session.h"
#include "app/line_demo.h"
#include "app/plugin_library.h"
#include "app/station_demo.h"
#include "app/station_login.h"
#include "app/station_session.h"
#include "platform/db/session.h"
#include "platform/ui/executable_folder.h"
#include "suite/suite_registration.h"

using namespace veska;

namespace {

// Each row pairs the name given to `openWindow` with the text shown for it. The smoke run and the
// launcher both walk this table, so a new row is opened by the one and gets a button in the other.
// `main` compares `options.open` with "station" and "automation" on its own, so a name changed
// here must be changed there too.
const std::pair<const char*, const char*> kWindows[] = {
    {"station", "Estação de etiquetas"},
    {"prelabels", "Pré Etiqueta"},
    {"automation", "Produção Automática"},
};

// An exception from `openWindow` is not caught here: it reaches `main`, which returns 1. A result
// of 0 therefore means that the call returned for every row.
int smoke(const app::PluginLibrary& library) {
    for (const auto& [which, caption] : kWindows) {
        std::printf("opening %s (%s)\n", which, caption);
        // Flushed before the window opens, so that if the process dies inside the call, the output
        // still ends with the name of the window being opened.
        std::fflush(stdout);
        // Taken before the call so that only widgets this call made are reported; a window still
        // up from an earlier row is already in `before`.
        const QWidgetList before = QApplication::topLevelWidgets();
        library.openWindow(which, false);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w))
                std::printf("[shown] %s: %s\n", w->metaObject()->className(),
                            qPrintable(w->windowTitle()));
    }
    std::printf("smoke done\n");
    return 0;
}

// Logs in at the station as an operator would and saves its picture once it has settled.
int stationPicture(const app::PluginLibrary& library, const app::HostOptions& options) {
    const app::StationLogin login{QString::fromStdString(app::hostPassword(options)),
                                  QString::fromStdString(options.line),
                                  QString::fromStdString(options.printerPort)};
    // Stays false unless the callback runs and the file is written, so the result needs both
    // flags.
    bool saved = false;
    const bool opened = app::openStation(library, login, [&](QWidget& station) {
        // The condition never holds, so this runs the event loop for the full 700 ms and lets
        // pending paints and timers finish before the grab.
        app::OperatorSession::waitFor([] { return false; }, 700);
        saved = station.grab().save(QString::fromStdString(options.screenshot));
    });
    if (!opened || !saved) std::fprintf(stderr, "veska-host: the station did not open\n");
    return opened && saved ? 0 : 1;
}

int launcher(const app::PluginLibrary& library, QApplication& application,
             const app::HostOptions& options, const std::string& user) {
    QWidget window;
    window.setWindowTitle("Veska");
    window.setMinimumWidth(360);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QString::fromStdString(options.database + " — " + user), &window));
    for (const auto& [which, caption] : kWindows) {
        auto* button = new QPushButton(QString::fromUtf8(caption), &window);
        const std::string name = which;
        // The name is captured by value because the click comes long after this turn of the loop
        // has ended; `library` can be a reference because `main` keeps it alive past the launcher.
        QObject::connect(button, &QPushButton::clicked, [&library, name] {
            // Qt does not support exceptions passing through its event loop, so a failed open is
            // shown here and the launcher stays usable.
            try {
                library.openWindow(name, true);
            } catch (const std::exception& e) {
                QMessageBox::critical(nullptr, "Veska", QString::fromUtf8(e.what()));
            }
        });
        layout->addWidget(button);
    }
    window.show();
    if (!options.screenshot.empty()) {
        // One pass over the pending events lets the new window lay out and paint; the picture is
        // then taken without entering `exec`.
        QApplication::processEvents();
        return window.grab().save(QString::fromStdString(options.screenshot)) ? 0 : 1;
    }
    return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    app::HostOptions options;
    // Has its own catch so that unusable arguments exit with 2, while a failure at run time exits
    // with 1.
    try {
        options = app::parseHostOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    try {
        suite::registerSuite();
        auto connection = app::openPlantDatabase(options);
        app::writeSessionParameters(*connection, options);
        app::provideDemoRolePassword();
        const db::ConnectionHandle handle = db::Session::defaultSession().handleFor(connection);
        const std::string path = options.library.empty()
                                     ? ui::executableFolder() + "/libveska_etiquetas.so"
                                     : options.library;
        // Declared after `connection`, so it is destroyed first, also when an exception unwinds
        // this block.
        app::PluginLibrary library(path);
        library.DBSync(handle);
        std::printf("DBSync done: %s as %s\n", options.database.c_str(),
                    connection->userName().c_str());
        // The order decides which mode wins: smoke comes before everything, and a station with
        // both a scenario and a screenshot runs the demo, not the picture.
        if (options.smoke) return smoke(library);
        if (options.open == "automation" && !options.scenario.empty())
            return app::runLineDemo(library, *connection, options);
        if (options.open == "station" && !options.scenario.empty())
            return app::runStationDemo(library, *connection, options);
        if (options.open == "station" && !options.screenshot.empty())
            return stationPicture(library, options);
        if (!options.open.empty()) {
            library.openWindow(options.open, true);
            return 0;
        }
        return launcher(library, application, options, connection->userName());
    } catch (const std::exception& e) {
        // A modal box would hold up an unattended smoke run, so there the error goes to the
        // standard error alone.
        if (!options.smoke) QMessageBox::critical(nullptr, "Veska", QString::fromUtf8(e.what()));
        std::fprintf(stderr, "veska-host: %s\n", e.what());
        return 1;
    }
}
