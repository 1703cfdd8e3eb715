/*
 * Wraps a TCP socket and passes its events on as the link's own signals, with the last error kept
 * as text.
 */
#include "network_link.h"

namespace veska::io {

NetworkLink::NetworkLink(QObject* parent) : QObject(parent) {
    connect(&socket_, &QTcpSocket::connected, this, &NetworkLink::connected);
    connect(&socket_, &QTcpSocket::readyRead, this,
            [this] { Q_EMIT dataReceived(socket_.readAll()); });
    connect(&socket_, &QTcpSocket::errorOccurred, this, &NetworkLink::onError);
}

bool NetworkLink::open() {
    // An earlier connection is dropped first, because a socket has to be unconnected before it can
    // connect again.
    close();
    if (host_.trimmed().isEmpty() || port_ == 0) {
        // Told by the return value alone: failed() is not emitted here.
        error_ = "no host or port set";
        return false;
    }
    error_.clear();
    socket_.connectToHost(host_.trimmed(), port_);
    return true;
}

void NetworkLink::close() {
    socket_.abort();  // at once: no waiting for the peer
}

void NetworkLink::onError(QAbstractSocket::SocketError) {
    // Stored before the signal, so a slot that asks errorString() gets this failure.
    error_ = socket_.errorString();
    Q_EMIT failed(error_);
}

}  // namespace veska::io
