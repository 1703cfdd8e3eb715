#pragma once

class QWidget;

namespace veska::host {

// Shows a window the host asked for. Modal: only when the server's clock and the
// workstation's are at most 3 hours apart (else a warning and no window); the window is
// freed afterwards in both cases. Not modal: shown at once, no clock check, kept alive.
void ShowLibraryWindow(QWidget* window, bool modal);

// The clocks' rule: true when server and local time differ by more than 3 hours. The
// difference is taken in whole seconds, so the two clock readings a few microseconds
// apart never decide the exact boundary.
bool relogiosDivergem(double servidor, double local);

}  // namespace veska::host
