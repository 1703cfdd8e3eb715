#pragma once

#include <QByteArray>
#include <QString>

#include "frame_queue.h"
#include "link_thread.h"
#include "serial_port.h"

namespace veska::io {

class PacketFramer;

struct SerialWorkerSettings {
    SerialSettings serial;
    PortMap map;
    QByteArray start;  // the packets' start and stop strings (empty: none)
    QByteArray stop;
    bool includeMarks = false;  // the packets keep their start and stop strings
};

// A serial device (a barcode reader, a scale) on the link's thread: its packets, cut by
// their start and stop strings, go to the sink as frames with origin 0.
class SerialWorker : public LinkWorker {
    Q_OBJECT
  public:
    SerialWorker(SerialWorkerSettings settings, FrameSink sink);
    ~SerialWorker() override;

    QString start() override;  // the port's error text when it could not be opened
    void stop() override;
    void clear();  // on the link's thread: drops what waits in both directions

  Q_SIGNALS:
    void lost(const QString& reason);
    void frameRefused();

  private:
    SerialWorkerSettings settings_;
    FrameSink sink_;
    SerialPort* port_ = nullptr;
    PacketFramer* framer_ = nullptr;
};

}  // namespace veska::io
