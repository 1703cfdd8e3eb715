// veska-sim: device simulators, so that a station can be tried without its devices.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "sim_conveyor.h"
#include "sim_printer.h"
#include "sim_scale.h"

namespace {

// Pictures of labels need fonts, and so a window system (offscreen unless one is chosen).
std::unique_ptr<QCoreApplication> application(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--png") != 0) continue;
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    const auto application = ::application(argc, argv);
    const QCoreApplication& app = *application;
    const std::map<QString, std::function<int(const QStringList&)>> verbs = {
        {"scale", veska::sim::runScale},
        {"printer", veska::sim::runPrinter},
        {"conveyor", veska::sim::runConveyor}};
    const QStringList arguments = app.arguments();
    const auto verb = arguments.size() > 1 ? verbs.find(arguments[1]) : verbs.end();
    if (verb == verbs.end()) {
        QTextStream(stderr)
            << "usage: veska-sim scale --model lider|toledo|libratek|digitron|"
               "generic --pty [--link PATH] | --tcp HOST:PORT\n"
               "       veska-sim printer --listen HOST:PORT --out DIR [--png [--dpi N]]\n"
               "       veska-sim conveyor asuan|aplipack|torfresma|reader "
               "--database FILE --line N [--rate N] [--count N] [--refuse N] "
               "[--address HOST:PORT] [--link PATH] [--delay MS]\n";
        return 2;
    }
    return verb->second(arguments.mid(1));  // the verb stands as the program name
}
