#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace veska::sim {

// Where a simulated device writes: a pseudo-terminal that the station opens as a serial
// port, or every client connected to a TCP server (a network device).
class DeviceLink {
  public:
    virtual ~DeviceLink() = default;
    virtual void send(const QByteArray& bytes) = 0;
    virtual void drop() = 0;  // ends the current connections, as a device that falls off
    virtual QString describe() const = 0;
};

// A new pseudo-terminal; with `linkPath` a symbolic link to its device is made there, so
// that a port map can name a stable path. Null with `error` set on failure.
std::unique_ptr<DeviceLink> openPtyLink(const QString& linkPath, QString& error);
// A TCP server on "HOST:PORT". Null with `error` set on failure.
std::unique_ptr<DeviceLink> openTcpLink(const QString& address, QString& error);

}  // namespace veska::sim
