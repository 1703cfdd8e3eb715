#include "printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QUrl>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "serial_port.h"

namespace veska::io {
namespace {

constexpr int kDefaultTimeoutMs = 10000;
// How often a FIFO without a reader is tried again while the bound lasts.
constexpr auto kRetryInterval = std::chrono::milliseconds(20);

bool isFifo(const QByteArray& path) {
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// A device or a file written through its descriptor, so that each step's own error shows.
// The descriptor does not block: a device that takes nothing for the bound fails the step.
class DeviceChannel : public PrinterChannel {
  public:
    DeviceChannel(QString path, bool create) : path_(std::move(path)), create_(create) {}
    ~DeviceChannel() override {
        if (fd_ >= 0) ::close(fd_);
    }

    bool open() override {
        const QDeadlineTimer deadline(portTimeoutMs());
        const int flags =
            O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | O_TRUNC | (create_ ? O_CREAT : 0);
        const QByteArray path = path_.toLocal8Bit();
        // A FIFO refuses a writer until it has a reader; the reader gets until the bound.
        while ((fd_ = ::open(path.constData(), flags, 0666)) < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            if (error != ENXIO || !isFifo(path) || deadline.hasExpired()) return failed(error);
            std::this_thread::sleep_for(kRetryInterval);
        }
        return true;
    }
    bool write(const QByteArray& bytes) override {
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.constData() + sent, bytes.size() - sent);
            if (n > 0) {
                sent += n;
            } else if (n < 0 && errno == EAGAIN) {
                if (!awaitRoom()) return timedOut();
            } else if (n == 0 || errno != EINTR) {
                // A device that takes nothing would loop forever.
                return failed(n == 0 ? EIO : errno);
            }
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
    // True when the device takes more within the bound (or reports an error, which the next
    // write shows). A slow device that keeps taking bytes is waited for; a stalled one is not.
    bool awaitRoom() const {
        const QDeadlineTimer deadline(portTimeoutMs());
        pollfd room{fd_, POLLOUT, 0};
        int ready = 0;
        do {
            ready = ::poll(&room, 1, static_cast<int>(deadline.remainingTime()));
        } while (ready < 0 && errno == EINTR);
        return ready > 0;
    }
    bool timedOut() {
        // What the device did not take is dropped, so that closing does not wait for it.
        if (::isatty(fd_)) ::tcflush(fd_, TCOFLUSH);
        return failed(ETIMEDOUT);
    }
    bool failed(int error = errno) {
        error_ = path_ + ": " + QString::fromLocal8Bit(std::strerror(error));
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
        return socket_.waitForConnected(portTimeoutMs()) || failed();
    }
    bool write(const QByteArray& bytes) override {
        if (socket_.write(bytes) != bytes.size()) return failed();
        while (socket_.bytesToWrite() > 0)
            if (!socket_.waitForBytesWritten(portTimeoutMs())) return failed();
        return true;
    }
    bool close() override {
        socket_.disconnectFromHost();
        const bool closed = socket_.state() == QAbstractSocket::UnconnectedState ||
                            socket_.waitForDisconnected(portTimeoutMs());
        return closed || failed();
    }
    QString errorString() const override { return error_; }

  private:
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

int portTimeoutMs() {
    const char* setting = std::getenv("VESKA_PORT_TIMEOUT_MS");
    const int ms = setting ? std::atoi(setting) : 0;
    return ms > 0 ? ms : kDefaultTimeoutMs;
}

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
