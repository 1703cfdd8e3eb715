#include "printer_port.h"

#include <fcntl.h>
#include <unistd.h>

#include <QTcpSocket>
#include <QUrl>
#include <cerrno>
#include <cstring>

#include "serial_port.h"

namespace veska::io {
namespace {

// A device or a file written through its descriptor, so that each step's own error shows.
class DeviceChannel : public PrinterChannel {
  public:
    DeviceChannel(QString path, bool create) : path_(std::move(path)), create_(create) {}
    ~DeviceChannel() override {
        if (fd_ >= 0) ::close(fd_);
    }

    bool open() override {
        const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_TRUNC | (create_ ? O_CREAT : 0);
        fd_ = ::open(path_.toLocal8Bit().constData(), flags, 0666);
        return fd_ >= 0 || failed();
    }
    bool write(const QByteArray& bytes) override {
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.constData() + sent, bytes.size() - sent);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n == 0) errno = EIO;  // a device that takes nothing would loop forever
                return failed();
            }
            sent += n;
        }
        return true;
    }
    bool close() override {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 || failed();
    }
    QString errorString() const override { return error_; }

  private:
    bool failed() {
        error_ = path_ + ": " + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }

    QString path_;
    bool create_;
    int fd_ = -1;
    QString error_;
};

// A raw network printer: one connection carries one job, ended by closing it.
class NetworkChannel : public PrinterChannel {
  public:
    NetworkChannel(QString host, quint16 port) : host_(std::move(host)), port_(port) {}

    bool open() override {
        socket_.connectToHost(host_, port_);
        return socket_.waitForConnected(kWaitMs) || failed();
    }
    bool write(const QByteArray& bytes) override {
        if (socket_.write(bytes) != bytes.size()) return failed();
        while (socket_.bytesToWrite() > 0)
            if (!socket_.waitForBytesWritten(kWaitMs)) return failed();
        return true;
    }
    bool close() override {
        socket_.disconnectFromHost();
        const bool closed = socket_.state() == QAbstractSocket::UnconnectedState ||
                            socket_.waitForDisconnected(kWaitMs);
        return closed || failed();
    }
    QString errorString() const override { return error_; }

  private:
    static constexpr int kWaitMs = 10000;

    bool failed() {
        error_ = host_ + ":" + QString::number(port_) + ": " + socket_.errorString();
        socket_.abort();
        return false;
    }

    QString host_;
    quint16 port_;
    QTcpSocket socket_;
    QString error_;
};

std::unique_ptr<PrinterChannel> networkPort(const QString& name, QString& error) {
    const QUrl url(name);
    const int port = url.port();
    if (!url.isValid() || url.host().isEmpty() || port <= 0) {
        error = "expected tcp://HOST:PORT, got " + name;
        return nullptr;
    }
    return std::make_unique<NetworkChannel>(url.host(), static_cast<quint16>(port));
}

}  // namespace

std::unique_ptr<PrinterChannel> printerPort(const QString& name, const QString& mapFile,
                                            QString& error) {
    const QString trimmed = name.trimmed();
    if (trimmed.startsWith("tcp://", Qt::CaseInsensitive)) return networkPort(trimmed, error);
    const bool path = trimmed.startsWith('/');
    // Only a file path may be created: a missing device must fail, not become a file.
    const bool create = path && !trimmed.startsWith("/dev/");
    return std::make_unique<DeviceChannel>(path ? trimmed : PortMap(mapFile).devicePath(trimmed),
                                           create);
}

}  // namespace veska::io
