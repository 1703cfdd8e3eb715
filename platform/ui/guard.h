#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace veska::ui {

// The silent abort: an operation cancelled on purpose. It is never shown.
class Abort : public std::runtime_error {
  public:
    Abort() : std::runtime_error("Operation aborted") {}
};

// Receives every error that no handler caught (the library installs its error window). It is
// called on the window thread; with no handler installed the error's text goes to stderr.
using UnhandledErrorHandler = std::function<void(const std::exception&)>;
void setUnhandledErrorHandler(UnhandledErrorHandler handler);

// Hands the exception to the handler; an Abort is dropped; an error raised by the handler
// itself is swallowed, so nothing ever escapes into Qt's event loop or the host. Called on
// another thread, it queues the report to the window thread and returns at once.
void reportUnhandled(std::exception_ptr error) noexcept;

// Wraps an event handler so that no exception escapes from it. As with Qt's own slots, a
// handler may take fewer arguments than its signal gives (none at all).
template <typename F>
auto guarded(F&& handler) {
    return [h = std::forward<F>(handler)](auto&&... args) noexcept {
        try {
            if constexpr (std::is_invocable_v<F&, decltype(args)...>)
                h(std::forward<decltype(args)>(args)...);
            else
                h();
        } catch (...) {
            reportUnhandled(std::current_exception());
        }
    };
}

}  // namespace veska::ui
