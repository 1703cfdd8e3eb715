#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include "serial_port.h"

namespace veska::io {

// Cuts the bytes of a serial port into packets by a start and a stop string. Without a
// start string a packet starts at the first byte; without a stop string every arrival
// after the start is a packet. Bytes before a start string are dropped.
class PacketFramer : public QObject {
    Q_OBJECT
  public:
    explicit PacketFramer(QObject* parent = nullptr) : QObject(parent) {}

    void setPort(SerialPort* port);
    SerialPort* port() const { return port_; }
    void setStartString(const QByteArray& start) { start_ = start; }
    void setStopString(const QByteArray& stop) { stop_ = stop; }
    void setIncludeStrings(bool include) { include_ = include; }
    // While set, null characters that arrive are dropped before framing.
    void setDiscardNull(bool discard) { discardNull_ = discard; }
    const QByteArray& startString() const { return start_; }
    const QByteArray& stopString() const { return stop_; }

    void feed(const QByteArray& data);  // what the port delivered
    void reset() { buffer_.clear(); }

  Q_SIGNALS:
    void packet(const QByteArray& packet);

  private:
    bool takePacket();

    QPointer<SerialPort> port_;
    QMetaObject::Connection connection_;
    QByteArray start_;
    QByteArray stop_;
    bool include_ = false;
    bool discardNull_ = false;
    QByteArray buffer_;
};

}  // namespace veska::io
