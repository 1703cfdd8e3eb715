#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace veska::station {

// A raw label printer on 127.0.0.1 that keeps every byte it is sent.
class Impressora {
  public:
    Impressora() {
        servidor.listen(QHostAddress::LocalHost);
        QObject::connect(&servidor, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = servidor.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] { recebido += s->readAll(); });
        });
    }
    QString porta() const { return QString("tcp://127.0.0.1:%1").arg(servidor.serverPort()); }
    QTcpServer servidor;
    QByteArray recebido;
};

}  // namespace veska::station
