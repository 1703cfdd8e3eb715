/*
 * Runs a step on the thread that owns the application object. Called from that thread, the step
 * runs in place; from another it goes through Qt's event queue, and the caller either waits or
 * goes on. Errors follow the mode: a blocking step's exception returns to the caller, a queued
 * one's goes to reportUnhandled.
 */
#include "platform/ui/ui_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/ui/guard.h"

namespace veska::ui {

namespace {

QCoreApplication& application() {
    auto* app = QCoreApplication::instance();
    if (app == nullptr) throw std::logic_error("No application object runs a window thread");
    return *app;
}

void runReporting(const std::function<void()>& step) noexcept {
    try {
        step();
    } catch (...) {
        reportUnhandled(std::current_exception());
    }
}

// The step's exception is carried back so that the waiting caller sees it as its own.
void runAndWait(const std::function<void()>& step) {
    std::exception_ptr error;
    // The lambda can refer to this function's locals because the blocking connection holds the
    // caller here until it has run.
    const bool delivered = QMetaObject::invokeMethod(
        &application(),
        [&step, &error] {
            try {
                step();
            } catch (...) {
                // Stored rather than thrown, since an exception must not pass through Qt's event
                // loop.
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (!delivered) throw std::runtime_error("The window thread did not take the step");
    if (error) std::rethrow_exception(error);
}

void post(std::function<void()> step) {
    // The lambda owns the step, because the caller may have returned long before it runs.
    const bool delivered = QMetaObject::invokeMethod(
        &application(), [step = std::move(step)] { runReporting(step); }, Qt::QueuedConnection);
    if (!delivered) throw std::runtime_error("The window thread did not take the step");
}

}  // namespace

bool onUiThread() {
    const auto* app = QCoreApplication::instance();
    // Without an application object this is false, so runOnUiThread goes on to application(),
    // which throws std::logic_error.
    return app != nullptr && QThread::currentThread() == app->thread();
}

void runOnUiThread(std::function<void()> step, HandOver mode) {
    const bool inPlace = onUiThread();
    if (mode == HandOver::Blocking) {
        // Waiting on our own event loop would never end, so the window thread runs it now.
        if (inPlace) {
            step();
        } else {
            runAndWait(step);
        }
    } else if (inPlace) {
        runReporting(step);
    } else {
        post(std::move(step));
    }
}

}  // namespace veska::ui
