#include "packet_framer.h"

namespace veska::io {
namespace {

// A stream that never shows its stop string must not grow without end.
constexpr qsizetype kMaxBuffer = 4096;

}  // namespace

void PacketFramer::setPort(SerialPort* port) {
    disconnect(connection_);
    port_ = port;
    buffer_.clear();
    if (port)
        connection_ =
            connect(port, &SerialPort::readyRead, this, [this] { feed(port_->readAll()); });
}

void PacketFramer::feed(const QByteArray& data) {
    if (discardNull_)
        buffer_ += QByteArray(data).replace('\0', QByteArray());
    else
        buffer_ += data;
    while (takePacket()) {
    }
    if (buffer_.size() > kMaxBuffer) buffer_ = buffer_.right(kMaxBuffer);
}

// Emits the first complete packet of the buffer and removes it; false when there is none.
bool PacketFramer::takePacket() {
    if (!start_.isEmpty()) {
        const qsizetype begin = buffer_.indexOf(start_);
        if (begin < 0) {
            buffer_ = buffer_.right(start_.size() - 1);  // a start string may be arriving
            return false;
        }
        buffer_.remove(0, begin);
    }
    const qsizetype bodyStart = start_.size();
    if (buffer_.size() <= bodyStart) return false;
    qsizetype stop = buffer_.size();
    if (!stop_.isEmpty()) {
        stop = buffer_.indexOf(stop_, bodyStart);
        if (stop < 0) return false;
    }
    const qsizetype end = stop_.isEmpty() ? stop : stop + stop_.size();
    const QByteArray body = include_ ? buffer_.left(end) : buffer_.mid(bodyStart, stop - bodyStart);
    buffer_.remove(0, end);
    Q_EMIT packet(body);
    return true;
}

}  // namespace veska::io
