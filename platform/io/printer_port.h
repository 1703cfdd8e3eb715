#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace veska::io {

// Where a printer's raw bytes go, opened, written and closed in separate steps so that a
// caller can tell which one failed. Each step returns false with errorString() set.
class PrinterChannel {
  public:
    virtual ~PrinterChannel() = default;
    virtual bool open() = 0;
    virtual bool write(const QByteArray& bytes) = 0;
    virtual bool close() = 0;
    virtual QString errorString() const = 0;
};

// The bound, in milliseconds, on waiting for a printer port: for it to open, and for it to
// take more of what is written. The setting VESKA_PORT_TIMEOUT_MS of the environment, else
// 10000. A device that takes nothing for that long fails the step instead of holding the
// label job.
int portTimeoutMs();

// A printer port by name:
//   tcp://HOST:PORT   a raw network printer (a ZPL printer on the plant network)
//   /path             a device or a file, created when missing
//   LPTn              the device of the [Mapa] section of the map file, else /dev/lp(n-1)
//   other names       resolved by the serial port map ("COM3", or a device of /dev)
// A port name never creates a file in /dev. Null, with `error`, when the name leads nowhere
// (a network address without a port).
std::unique_ptr<PrinterChannel> printerPort(const QString& name, const QString& mapFile,
                                            QString& error);

}  // namespace veska::io
