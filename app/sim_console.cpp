/*
 * Hands each trimmed line of standard input to a callback, keeping an unfinished line in pending_
 * until a later read brings its newline.
 */
#include "sim_console.h"

#include <unistd.h>

namespace veska::sim {

ConsoleLines::ConsoleLines(std::function<void(const QString&)> onLine)
    : onLine_(std::move(onLine)), notifier_(STDIN_FILENO, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_,
                     [this] { readAvailable(); });
}

void ConsoleLines::readAvailable() {
    char buffer[512];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // At the end of input the descriptor stays readable, so an enabled notifier would keep firing.
    if (n <= 0) {
        notifier_.setEnabled(false);
        return;
    }
    pending_.append(buffer, n);
    qsizetype end;
    while ((end = pending_.indexOf('\n')) >= 0) {
        onLine_(QString::fromLocal8Bit(pending_.left(end)).trimmed());
        pending_.remove(0, end + 1);
    }
}

}  // namespace veska::sim
