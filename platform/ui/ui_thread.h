#pragma once

#include <functional>

namespace veska::ui {

enum class HandOver {
    Blocking,  // the caller waits until the window thread has run the step
    Queued,    // the step is queued and the caller goes on at once
};

// True on the thread that runs the application's event loop (the window thread).
bool onUiThread();

// Runs `step` on the window thread; in place (in either mode) when called from it. A Blocking
// step's exception is raised again in the caller; a Queued step's reaches the unhandled-error
// handler (guard.h). A Blocking call from another thread waits for the window thread's event
// loop: that thread must not be waiting for the caller at the same time.
void runOnUiThread(std::function<void()> step, HandOver mode = HandOver::Blocking);

}  // namespace veska::ui
