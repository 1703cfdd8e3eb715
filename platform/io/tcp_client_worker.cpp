/*
 * Holds one outgoing TCP connection and cuts its stream into messages for the sink. attempt()
 * begins a connection; when the socket falls back to the unconnected state, ended() delivers what
 * is left, reports the outcome and arms the timer that calls attempt() again. An empty text from
 * start() means that this cycle has begun, not that the host was reached.
 */
#include "tcp_client_worker.h"

#include <QTcpSocket>
#include <QTimer>
#include <utility>

namespace veska::io {

TcpClientWorker::TcpClientWorker(TcpClientSettings settings, FrameSink sink)
    : settings_(std::move(settings)), sink_(std::move(sink)), framer_(settings_.framing) {}

TcpClientWorker::~TcpClientWorker() = default;

QString TcpClientWorker::start() {
    if (settings_.host.trimmed().isEmpty() || settings_.port == 0) return "no host or port set";
    socket_ = new QTcpSocket(this);
    retry_ = new QTimer(this);
    retry_->setSingleShot(true);
    quiet_ = new QTimer(this);
    quiet_->setSingleShot(true);
    quiet_->setInterval(settings_.quietFlush);
    connect(retry_, &QTimer::timeout, this, &TcpClientWorker::attempt);
    connect(quiet_, &QTimer::timeout, this, [this] { push(framer_.flush()); });
    connect(socket_, &QTcpSocket::connected, this, [this] {
        up_ = true;
        settings_.backoff.connected();
        Q_EMIT connected();
    });
    connect(socket_, &QTcpSocket::readyRead, this, &TcpClientWorker::read);
    // Every attempt, failed or dropped, ends in the unconnected state exactly once.
    connect(socket_, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState s) {
        if (s == QAbstractSocket::UnconnectedState) ended();
    });
    attempt();
    return {};
}

void TcpClientWorker::stop() {
    if (!socket_) return;
    // Handlers are detached first, since abort() changes the state and would otherwise lead to
    // ended() and another retry.
    socket_->disconnect(this);
    socket_->abort();
    delete socket_;
    delete retry_;
    delete quiet_;
    socket_ = nullptr;
    retry_ = quiet_ = nullptr;
}

void TcpClientWorker::attempt() {
    framer_.flush();
    socket_->connectToHost(settings_.host.trimmed(), settings_.port);
}

void TcpClientWorker::ended() {
    push(framer_.flush());
    quiet_->stop();
    const QString reason = socket_->errorString();
    // Cleared before any signal goes out, so a slot that calls send() gets false.
    const bool wasUp = std::exchange(up_, false);
    if (wasUp) settings_.backoff.disconnected();
    const int wait = static_cast<int>(settings_.backoff.nextDelay().count());
    if (wasUp)
        Q_EMIT disconnected(reason, wait);
    else
        Q_EMIT attemptFailed(reason, wait);
    retry_->start(wait);
}

void TcpClientWorker::read() {
    for (QByteArray& message : framer_.feed(socket_->readAll())) push(std::move(message));
    // Each arrival restarts the wait while a partial message is held: with 200 ms, pieces at 0 and
    // 150 ms are flushed at 350 ms.
    if (framer_.pending())
        quiet_->start();
    else
        quiet_->stop();
}

void TcpClientWorker::push(QByteArray bytes) {
    if (bytes.isEmpty()) return;
    if (!sink_({std::move(bytes), 0})) Q_EMIT frameRefused();
}

// True means the socket took all the bytes for sending, not that the peer received them.
bool TcpClientWorker::send(const QByteArray& bytes) {
    return up_ && socket_->write(bytes) == bytes.size();
}

}  // namespace veska::io
