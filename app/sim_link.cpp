/*
 * Carries a simulated device's bytes to whoever is connected, through a pseudo-terminal or a TCP
 * server behind one interface. The two open functions do all the work that can fail and return a
 * link only once it is usable; on failure they release what they had acquired. Sending is one-way:
 * neither class reads what the other side writes.
 */
#include "sim_link.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace veska::sim {
namespace {

class PtyLink : public DeviceLink {
  public:
    PtyLink(int master, QString device, QString link)
        : master_(master), device_(std::move(device)), link_(std::move(link)) {}
    ~PtyLink() override {
        // The symbolic link goes with the terminal, so no path is left pointing to a device that
        // has gone.
        if (!link_.isEmpty()) QFile::remove(link_);
        ::close(master_);
    }
    // The master does not block: what the device side cannot take now is dropped, as a
    // scale's frames are when nobody listens.
    void send(const QByteArray& bytes) override {
        [[maybe_unused]] const ssize_t written = ::write(master_, bytes.constData(), bytes.size());
    }
    void drop() override {}
    QString describe() const override {
        return link_.isEmpty() ? device_ : link_ + " -> " + device_;
    }

  private:
    int master_;
    QString device_;
    QString link_;
};

// The device side in raw mode without echo, set once through a short open.
bool makeRaw(const char* device) {
    // O_NOCTTY keeps this terminal from becoming the process's controlling terminal.
    const int slave = ::open(device, O_RDWR | O_NOCTTY);
    if (slave < 0) return false;
    termios mode{};
    bool ok = tcgetattr(slave, &mode) == 0;
    if (ok) {
        // Otherwise the terminal would hold input back until a newline, translate some characters
        // and echo the bytes to the master.
        cfmakeraw(&mode);
        ok = tcsetattr(slave, TCSANOW, &mode) == 0;
    }
    ::close(slave);
    return ok;
}

class TcpLink : public DeviceLink {
  public:
    bool listen(const QHostAddress& host, quint16 port) {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection()) clients_.append(client);
        });
        return server_.listen(host, port);
    }
    QString errorString() const { return server_.errorString(); }
    void send(const QByteArray& bytes) override {
        // A QPointer turns null when its socket is deleted; those entries must go before the loop
        // below dereferences each one.
        clients_.removeAll(nullptr);
        for (const auto& client : clients_)
            if (client->state() == QAbstractSocket::ConnectedState) client->write(bytes);
    }
    void drop() override {
        // abort() closes at once and discards unsent data. The server goes on listening, so
        // clients can connect again.
        for (const auto& client : clients_)
            if (client) client->abort();
        clients_.clear();
    }
    QString describe() const override {
        return server_.serverAddress().toString() + ":" + QString::number(server_.serverPort());
    }

  private:
    QTcpServer server_;
    QList<QPointer<QTcpSocket>> clients_;
};

}  // namespace

std::unique_ptr<DeviceLink> openPtyLink(const QString& linkPath, QString& error) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    // The order matters: the device side can be opened by makeRaw only after grantpt and unlockpt
    // have succeeded.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || !makeRaw(ptsname(master))) {
        error = "cannot create a pseudo-terminal";
        if (master >= 0) ::close(master);
        return nullptr;
    }
    // Copied at once because ptsname returns a static buffer that its next call overwrites.
    const QString device = QString::fromLocal8Bit(ptsname(master));
    if (!linkPath.isEmpty()) {
        // A link left over from an earlier run would make QFile::link fail.
        QFile::remove(linkPath);
        if (!QFile::link(device, linkPath)) {
            error = "cannot create the link " + linkPath;
            ::close(master);
            return nullptr;
        }
    }
    return std::make_unique<PtyLink>(master, device, linkPath);
}

std::unique_ptr<DeviceLink> openTcpLink(const QString& address, QString& error) {
    // The last colon is used so that an IPv6 host keeps its own: "::1:9100" gives host "::1" and
    // port 9100.
    const qsizetype colon = address.lastIndexOf(':');
    bool ok = false;
    const quint16 port = colon > 0 ? address.mid(colon + 1).toUShort(&ok) : 0;
    const QHostAddress host(address.left(colon));
    // ok stays false without a colon or with a port above 65535; host is null for a name such as
    // "localhost", which is not resolved.
    if (!ok || host.isNull()) {
        error = "expected HOST:PORT, got " + address;
        return nullptr;
    }
    auto link = std::make_unique<TcpLink>();
    if (!link->listen(host, port)) {
        error = link->errorString();
        return nullptr;
    }
    return link;
}

}  // namespace veska::sim
