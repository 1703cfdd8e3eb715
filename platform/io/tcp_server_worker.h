#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>

#include "frame_queue.h"
#include "link_thread.h"
#include "message_framer.h"

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace veska::io {

struct TcpServerSettings {
    QHostAddress address = QHostAddress::Any;
    quint16 port = 0;     // 0: any free port (tests)
    QString allowedPeer;  // an address or host name; empty: every peer is accepted
    FramingRule framing;
    std::chrono::milliseconds quietFlush{200};  // a partial message is taken after this quiet
};

// A TCP server whose peers' streams are cut into messages and queued, each frame carrying
// the id of the connection it came from, so that an answer goes back on that connection.
// A peer from another address than the allowed one is disconnected at once.
class TcpServerWorker : public LinkWorker {
    Q_OBJECT
  public:
    TcpServerWorker(TcpServerSettings settings, FrameQueue& queue);
    ~TcpServerWorker() override;

    QString start() override;
    void stop() override;
    quint16 port() const { return port_; }  // the port listened on, once started

    // On the link's thread: writes to the connection `origin`; false when it is gone.
    bool send(quint64 origin, const QByteArray& bytes);

  Q_SIGNALS:
    void peerConnected(quint64 origin, const QString& address);
    void peerDisconnected(quint64 origin);
    void peerRefused(const QString& address);
    void frameRefused(quint64 origin);  // the queue was full

  private:
    struct Peer {
        QTcpSocket* socket;
        QTimer* quiet;
        MessageFramer framer;
    };

    void accept();
    void read(quint64 origin);
    void push(quint64 origin, QByteArray bytes);
    void drop(quint64 origin);
    bool allowed(const QHostAddress& peer) const;

    TcpServerSettings settings_;
    FrameQueue& queue_;
    QTcpServer* server_ = nullptr;
    QList<QHostAddress> allowedAddresses_;
    std::map<quint64, Peer> peers_;
    quint64 lastId_ = 0;
    std::atomic<quint16> port_{0};
};

}  // namespace veska::io
