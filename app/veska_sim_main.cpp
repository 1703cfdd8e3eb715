// veska-sim: device simulators, so that a station can be tried without its devices.
#include <QCoreApplication>
#include <QTextStream>
#include <functional>
#include <map>

#include "sim_conveyor.h"
#include "sim_printer.h"
#include "sim_scale.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::map<QString, std::function<int(const QStringList&)>> verbs = {
        {"scale", veska::sim::runScale},
        {"printer", veska::sim::runPrinter},
        {"conveyor", veska::sim::runConveyor}};
    const QStringList arguments = app.arguments();
    const auto verb = arguments.size() > 1 ? verbs.find(arguments[1]) : verbs.end();
    if (verb == verbs.end()) {
        QTextStream(stderr) << "usage: veska-sim scale --model lider|toledo|libratek|digitron|"
                               "generic --pty [--link PATH] | --tcp HOST:PORT\n"
                               "       veska-sim printer --listen HOST:PORT --out DIR\n"
                               "       veska-sim conveyor asuan|aplipack|torfresma|reader "
                               "--database FILE --line N [--rate N] [--count N] [--refuse N] "
                               "[--address HOST:PORT] [--link PATH] [--delay MS]\n";
        return 2;
    }
    return verb->second(arguments.mid(1));  // the verb stands as the program name
}
