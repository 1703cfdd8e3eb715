/*
 * Takes exceptions that nobody caught to one installed handler, or to stderr when there is none.
 * reportUnhandled drops a null pointer or an Abort, then tries to queue the error to the window
 * thread. When that is not needed or not possible, it delivers the error on the calling thread. A
 * mutex guards the handler, since it may be set and read from different threads.
 */
#include "platform/ui/guard.h"

#include <QCoreApplication>
#include <iostream>
#include <mutex>

#include "platform/ui/ui_thread.h"

namespace veska::ui {

namespace {

std::mutex handlerLock;
UnhandledErrorHandler installedHandler;

// Returns a copy so the lock is released before the handler runs; a handler that itself installs
// another would otherwise deadlock.
UnhandledErrorHandler currentHandler() {
    std::lock_guard lock(handlerLock);
    return installedHandler;
}

bool isAbort(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Abort&) {
        return true;
    } catch (...) {
        return false;
    }
}

void show(const std::exception& error) {
    if (auto handler = currentHandler()) {
        handler(error);
    } else {
        std::cerr << error.what() << std::endl;
    }
}

void deliver(const std::exception_ptr& error) noexcept {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            show(e);
        } catch (...) {
            show(std::runtime_error("Unknown error"));
        }
    } catch (...) {
        // The handler failed in turn; there is nobody left to tell.
    }
}

// The handler shows a window, so a report from another thread is handed to the window thread.
bool handedToUiThread(const std::exception_ptr& error) noexcept {
    if (onUiThread() || QCoreApplication::instance() == nullptr) return false;
    try {
        // The lambda's own copy of the pointer keeps the exception alive until the queued step
        // runs.
        runOnUiThread([error] { deliver(error); }, HandOver::Queued);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void setUnhandledErrorHandler(UnhandledErrorHandler handler) {
    std::lock_guard lock(handlerLock);
    installedHandler = std::move(handler);
}

void reportUnhandled(std::exception_ptr error) noexcept {
    if (!error || isAbort(error)) return;
    if (!handedToUiThread(error)) deliver(error);
}

}  // namespace veska::ui
