#pragma once

// Helpers of the window kit tests: running the window thread's event loop while another thread
// works, and catching what reaches the unhandled-error handler.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QThread>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/guard.h"
#include "platform/ui/ui_thread.h"

// Lets GoogleTest print QString in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace veska::ui::testing {

// Processes the window thread's events until `done` holds; false when 5 s pass first.
template <typename Done>
bool processEventsUntil(Done done) {
    const QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return true;
}

// Installs a handler that records each reported error and whether it came on the window thread.
class ReportedErrors {
  public:
    ReportedErrors() {
        setUnhandledErrorHandler([this](const std::exception& error) {
            messages.emplace_back(error.what());
            onWindowThread.push_back(onUiThread());
        });
    }
    ~ReportedErrors() { setUnhandledErrorHandler(nullptr); }
    ReportedErrors(const ReportedErrors&) = delete;
    ReportedErrors& operator=(const ReportedErrors&) = delete;

    std::vector<std::string> messages;
    std::vector<bool> onWindowThread;
};

}  // namespace veska::ui::testing
