#pragma once

#include <QApplication>
#include <QCursor>

namespace veska::forms {

// The hourglass cursor for the life of a scope; restored also when the work fails.
class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace veska::forms
