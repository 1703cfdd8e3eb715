/*
 * Listens for TCP peers and puts the messages cut from their streams on one shared queue. accept()
 * gives each admitted connection an id, a framer and a quiet timer of its own; the id travels with
 * every frame and leads send() back to the right socket. Handlers capture the id instead of a
 * pointer, so one that runs after its peer was dropped finds no entry and does nothing.
 */
#include "tcp_server_worker.h"

#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace veska::io {

namespace {

// A dual-stack server sees IPv4 peers as mapped IPv6 addresses; they are named as IPv4.
QHostAddress peerOf(const QTcpSocket& socket) {
    bool v4 = false;
    const quint32 ipv4 = socket.peerAddress().toIPv4Address(&v4);
    return v4 ? QHostAddress(ipv4) : socket.peerAddress();
}

}  // namespace

TcpServerWorker::TcpServerWorker(TcpServerSettings settings, FrameQueue& queue)
    : settings_(std::move(settings)), queue_(queue) {}

TcpServerWorker::~TcpServerWorker() = default;

QString TcpServerWorker::start() {
    const QString peer = settings_.allowedPeer.trimmed();
    if (!peer.isEmpty()) {
        // A host name is looked up here, which blocks the thread, and its addresses are kept; a
        // later change of the name is not noticed.
        const QHostAddress literal(peer);
        allowedAddresses_ =
            literal.isNull() ? QHostInfo::fromName(peer).addresses() : QList<QHostAddress>{literal};
        // An empty list means "accept everyone" to allowed(), so a failed lookup has to stop the
        // start.
        if (allowedAddresses_.isEmpty()) return "unknown host " + peer;
    }
    server_ = new QTcpServer(this);
    connect(server_, &QTcpServer::newConnection, this, &TcpServerWorker::accept);
    if (!server_->listen(settings_.address, settings_.port)) return server_->errorString();
    // With port 0 in the settings, this is the number the system chose.
    port_ = server_->serverPort();
    return {};
}

// Peers are dropped one by one, so their unfinished messages are still queued and each gets its
// peerDisconnected().
void TcpServerWorker::stop() {
    while (!peers_.empty()) drop(peers_.begin()->first);
    delete server_;
    server_ = nullptr;
}

bool TcpServerWorker::allowed(const QHostAddress& peer) const {
    if (allowedAddresses_.isEmpty()) return true;
    for (const auto& address : allowedAddresses_)
        if (peer.isEqual(address, QHostAddress::TolerantConversion)) return true;
    return false;
}

void TcpServerWorker::accept() {
    // Several connections may be waiting behind one signal, so the loop takes them until none is
    // left.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        const QHostAddress address = peerOf(*socket);
        if (!allowed(address)) {
            // A refused peer gets no id and no handlers, so no peerDisconnected() follows.
            socket->abort();
            socket->deleteLater();
            Q_EMIT peerRefused(address.toString());
            continue;
        }
        // Ids start at 1 and are not reused after a drop, so a late answer cannot reach a newer
        // peer.
        const quint64 origin = ++lastId_;
        auto* quiet = new QTimer(this);
        quiet->setSingleShot(true);
        quiet->setInterval(settings_.quietFlush);
        peers_.emplace(origin, Peer{socket, quiet, MessageFramer(settings_.framing)});
        connect(socket, &QTcpSocket::readyRead, this, [this, origin] { read(origin); });
        connect(socket, &QTcpSocket::disconnected, this, [this, origin] { drop(origin); });
        connect(quiet, &QTimer::timeout, this, [this, origin] {
            if (auto it = peers_.find(origin); it != peers_.end())
                push(origin, it->second.framer.flush());
        });
        Q_EMIT peerConnected(origin, address.toString());
    }
}

void TcpServerWorker::read(quint64 origin) {
    auto it = peers_.find(origin);
    if (it == peers_.end()) return;
    Peer& peer = it->second;
    for (QByteArray& message : peer.framer.feed(peer.socket->readAll()))
        push(origin, std::move(message));
    // The timer runs only while a partial message is held, and each arrival starts it anew.
    if (peer.framer.pending())
        peer.quiet->start();
    else
        peer.quiet->stop();
}

void TcpServerWorker::push(quint64 origin, QByteArray bytes) {
    if (bytes.isEmpty()) return;
    if (!queue_.push({std::move(bytes), origin})) Q_EMIT frameRefused(origin);
}

// What a closing peer left unfinished is still a message.
void TcpServerWorker::drop(quint64 origin) {
    auto it = peers_.find(origin);
    if (it == peers_.end()) return;
    // The entry leaves the map before anything else happens, so a nested call for the same id
    // returns at once.
    Peer peer = std::move(it->second);
    peers_.erase(it);
    push(origin, peer.framer.flush());
    // Without this, abort() would signal the disconnection back into drop().
    peer.socket->disconnect(this);
    peer.socket->abort();
    // Deletion is deferred because this may be running inside a signal of that very socket.
    peer.socket->deleteLater();
    delete peer.quiet;
    Q_EMIT peerDisconnected(origin);
}

bool TcpServerWorker::send(quint64 origin, const QByteArray& bytes) {
    auto it = peers_.find(origin);
    if (it == peers_.end()) return false;
    return it->second.socket->write(bytes) == bytes.size();
}

}  // namespace veska::io
