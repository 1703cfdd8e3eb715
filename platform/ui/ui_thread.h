#pragma once

#include <functional>

namespace veska::ui {

enum class HandOver {
    Blocking,  // the caller waits until the window thread has run the step
    Queued,    // the step is queued and the caller goes on at once
};

// True on the thread that runs the application's event loop (the window thread).
bool onUiThread();

// Runs `step` on the window thread; in place when called from it. A Blocking step's
// exception is raised again in the caller; a Queued step's reaches the unhandled-error
// handler (guard.h).
void runOnUiThread(std::function<void()> step, HandOver mode = HandOver::Blocking);

}  // namespace veska::ui
