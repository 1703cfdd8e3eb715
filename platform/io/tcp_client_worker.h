#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>

#include "backoff.h"
#include "frame_queue.h"
#include "link_thread.h"
#include "message_framer.h"

class QTcpSocket;
class QTimer;

namespace veska::io {

struct TcpClientSettings {
    QString host;
    quint16 port = 0;
    FramingRule framing;
    std::chrono::milliseconds quietFlush{200};  // a partial message is taken after this quiet
    Backoff backoff;
};

// A TCP client that keeps its connection: a failed attempt or a dropped connection is
// tried again after the back-off's wait. connected() and disconnected() come in pairs; a
// failed attempt gives one attemptFailed(). Messages go to the sink with origin 0.
class TcpClientWorker : public LinkWorker {
    Q_OBJECT
  public:
    TcpClientWorker(TcpClientSettings settings, FrameSink sink);
    ~TcpClientWorker() override;

    QString start() override;
    void stop() override;

    // On the link's thread: false when not connected.
    bool send(const QByteArray& bytes);

  Q_SIGNALS:
    void connected();
    void disconnected(const QString& reason, int retryMs);
    void attemptFailed(const QString& reason, int retryMs);
    void frameRefused();  // the queue was full

  private:
    void attempt();
    void ended();
    void read();
    void push(QByteArray bytes);

    TcpClientSettings settings_;
    FrameSink sink_;
    MessageFramer framer_;
    QTcpSocket* socket_ = nullptr;
    QTimer* retry_ = nullptr;
    QTimer* quiet_ = nullptr;
    bool up_ = false;
};

}  // namespace veska::io
