#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>

namespace veska::io {

// A TCP client to a device on the network (a network scale). Opening only starts the
// connection; connected() or failed() tells how it went. A peer that refuses or drops the
// connection is reported through failed(), never waited on.
class NetworkLink : public QObject {
    Q_OBJECT
  public:
    explicit NetworkLink(QObject* parent = nullptr);

    const QString& host() const { return host_; }
    quint16 port() const { return port_; }
    void setHost(const QString& host) { host_ = host; }
    void setPort(quint16 port) { port_ = port; }

    // False, with errorString(), when no host or port is set.
    bool open();
    void close();
    bool isActive() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    bool isConnecting() const {
        return socket_.state() == QAbstractSocket::HostLookupState ||
               socket_.state() == QAbstractSocket::ConnectingState;
    }
    qint64 write(const QByteArray& data) { return socket_.write(data); }
    QString errorString() const { return error_; }

  Q_SIGNALS:
    void connected();
    void dataReceived(const QByteArray& data);
    void failed(const QString& reason);

  private:
    void onError(QAbstractSocket::SocketError error);

    QString host_;
    quint16 port_ = 0;
    QString error_;
    QTcpSocket socket_;
};

}  // namespace veska::io
