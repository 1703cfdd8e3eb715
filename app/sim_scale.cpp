/*
 * Sends weight frames at a regular interval over a pseudo-terminal or a TCP link, while console
 * commands change what the frames say. runScale() opens the link and then ties two sources of
 * events to one ScaleState: command() writes it for an input line, and the frame timer reads it at
 * each tick. A command thus shows from the next tick on, and nothing is sent in direct reply to
 * it.
 */
#include "sim_scale.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>
#include <memory>

#include "sim_clock.h"
#include "sim_console.h"
#include "sim_link.h"
#include "sim_scale_frames.h"

namespace veska::sim {
namespace {

// What the simulated scale shows and whether it is talking.
struct ScaleState {
    double kg = 0.0;
    bool stable = true;
    bool muted = false;
    // Its parity picks the side of the swing: around 11.200 an odd tick shows 11.205 and an even
    // one 11.195.
    int tick = 0;

    // An oscillating scale wanders 5 g either side of its weight.
    double shown() const { return stable ? kg : kg + ((tick % 2) ? 0.005 : -0.005); }
};

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// Applies one console command; false for an unknown one.
bool command(const QString& line, ScaleState& state, DeviceLink& link) {
    if (line == "quit")
        QCoreApplication::quit();
    else if (line == "mute")
        state.muted = true;
    else if (line == "unmute")
        state.muted = false;
    else if (line == "drop")
        link.drop();
    else {
        // Whatever is not a command word must be a weight: "~11.200" sets 11.2 and oscillating,
        // "11.200" the same weight and stable.
        const bool oscillating = line.startsWith('~');
        bool ok = false;
        const double kg = (oscillating ? line.mid(1) : line).toDouble(&ok);
        // Tested before either field is set, so a refused line leaves the scale as it was.
        if (!ok || kg < 0 || kg > 999.999) return false;
        state.kg = kg;
        state.stable = !oscillating;
    }
    return true;
}

std::unique_ptr<DeviceLink> openLink(const QCommandLineParser& options, QString& error) {
    // Equal means that both options were given or neither.
    if (options.isSet("pty") == options.isSet("tcp")) {
        error = "give either --pty or --tcp HOST:PORT";
        return nullptr;
    }
    return options.isSet("pty") ? openPtyLink(options.value("link"), error)
                                : openTcpLink(options.value("tcp"), error);
}

}  // namespace

int runScale(const QStringList& arguments) {
    QCommandLineParser options;
    options.addOptions({{"model", "lider, toledo, libratek, digitron or generic", "model"},
                        {"pty", "send on a new pseudo-terminal"},
                        {"link", "make a symbolic link to the pseudo-terminal", "path"},
                        {"tcp", "listen as a network scale", "host:port"},
                        {"interval", "milliseconds between frames (200)", "ms", "200"},
                        {"stamp", "print each frame sent with the monotonic clock's time"}});
    options.addHelpOption();
    options.process(arguments);
    const auto model = scaleModelFromName(options.value("model"));
    QString error;
    // With an unknown model no link is opened, so no device or port appears for a run that is
    // about to end.
    auto link = model ? openLink(options, error) : nullptr;
    if (!model) error = "unknown --model " + options.value("model");
    if (!link) {
        QTextStream(stderr) << "veska-sim scale: " << error << Qt::endl;
        return 2;
    }
    out() << "scale " << options.value("model").toLower() << " on " << link->describe() << Qt::endl;

    ScaleState state;
    ConsoleLines console([&](const QString& line) {
        if (!line.isEmpty() && !command(line, state, *link))
            out() << "? " << line << " (weight, ~weight, mute, unmute, drop, quit)" << Qt::endl;
    });
    const bool stamp = options.isSet("stamp");
    QTimer frames;
    // The handlers use this function's locals by reference, which holds because exec() below
    // returns before they go out of scope.
    QObject::connect(&frames, &QTimer::timeout, [&] {
        // Counted while muted as well; only the sending stops.
        ++state.tick;
        if (state.muted) return;
        link->send(scaleFrame(*model, state.shown(), state.stable));
        if (stamp)
            out() << "frame " << (state.stable ? "stable " : "oscillating ")
                  << QString::number(state.shown(), 'f', 3) << " at " << monotonicMs() << Qt::endl;
    });
    // At least 10 ms. Text that is no number gives 0, which without this floor would make the
    // timer fire on every turn of the event loop.
    frames.start(std::max(10, options.value("interval").toInt()));
    return QCoreApplication::exec();
}

}  // namespace veska::sim
