#pragma once

#include <QByteArray>
#include <QSocketNotifier>
#include <QString>
#include <functional>

namespace veska::sim {

// Commands typed on the standard input, one per line, handed over on the event loop. At
// the end of the input the simulator goes on as it is.
class ConsoleLines {
  public:
    explicit ConsoleLines(std::function<void(const QString&)> onLine);

  private:
    void readAvailable();

    std::function<void(const QString&)> onLine_;
    QSocketNotifier notifier_;
    QByteArray pending_;
};

}  // namespace veska::sim
