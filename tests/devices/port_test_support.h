#pragma once

// Real peers for the port tests: pseudo-terminal pairs standing in for serial devices, and
// an isolated settings folder with its port map.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "devices/ports.h"
#include "platform/ui/dialog_service.h"
#include "tests/support/environment.h"

// Lets GoogleTest print QString in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace veska::test {

// A pseudo-terminal pair: the device side (slave) is what the port opens; the test plays
// the device on the master side.
class PtyPair {
  public:
    PtyPair() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        device_ = ptsname(master_);
        const int slave = ::open(device_.c_str(), O_RDWR | O_NOCTTY);  // raw, no echo
        termios mode{};
        tcgetattr(slave, &mode);
        cfmakeraw(&mode);
        tcsetattr(slave, TCSANOW, &mode);
        ::close(slave);
    }
    ~PtyPair() { unplug(); }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& device() const { return device_; }
    void send(std::string_view bytes) const {
        if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("pseudo-terminal write failed");
    }
    // What the port wrote to the device, once `size` bytes are in or nothing more comes.
    QByteArray received(qsizetype size, int waitMs = 10000) const {
        QByteArray bytes;
        pollfd ready{master_, POLLIN, 0};
        while (bytes.size() < size && ::poll(&ready, 1, waitMs) > 0) {
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes.append(buffer, n);
        }
        return bytes;
    }
    void unplug() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

  private:
    int master_ = -1;
    std::string device_;
};

// Points the account's run-time folder at a folder of the test, so that the settings
// folder and its PORT.INI are the test's own; scripts the dialogs.
class PortFixtureBase {
  public:
    QString portFile() const {
        return QString::fromStdString(devices::PastaConfiguracao()) + "PORT.INI";
    }
    // Adds a line to the port map; the file stays private, as the ports require.
    void map(const QString& name, const std::string& device) const {
        QSettings ini(portFile(), QSettings::IniFormat);
        ini.setValue("Mapa/" + name, QString::fromStdString(device));
        ini.sync();
        QFile::setPermissions(portFile(), QFile::ReadOwner | QFile::WriteOwner);
    }
    const ui::ScriptedDialogs& dialogs() const { return *dialogs_; }

  private:
    QTemporaryDir tmp_;
    VariavelAmbiente runtime_{"XDG_RUNTIME_DIR", tmp_.path().toStdString()};
    ui::ScopedScriptedDialogs dialogScope_;
    ui::ScriptedDialogs* dialogs_ = dialogScope_.get();
};

}  // namespace veska::test
