#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

namespace veska::io {

// The line settings of a serial port, as a plain copy.
struct SerialSettings {
    QString port;  // a workstation name ("COM3") or a device path ("/dev/ttyUSB0")
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
};

// The serial settings file of a workstation (an INI file):
//
//   [Porta]              the port's saved settings
//   Nome=COM3            workstation port name or device path
//   Velocidade=9600      baud rate
//   BitsDados=8          5 to 8
//   BitsParada=1         1, 1.5 or 2
//   Paridade=N           N none, E even, O odd, M mark, S space
//   ControleFluxo=N      N none, H hardware (RTS/CTS), S software (XON/XOFF)
//
//   [Mapa]               the workstation's port map
//   COM3=/dev/ttyUSB0    the device behind a port name
//
// Loading keeps the current value of every key that is missing or unreadable; false when
// the file has no [Porta] section. Storing rewrites [Porta] and leaves [Mapa] as it is.
bool loadSerialSettings(const QString& file, SerialSettings& settings);
void storeSerialSettings(const QString& file, const SerialSettings& settings);

// Resolves port names to devices: a name starting with "/" is a path and used as it is;
// "COMn" and "LPTn" are looked up in the [Mapa] section of the map file, else they are
// /dev/ttyS(n-1) and /dev/lp(n-1);
// any other name is taken as a file in /dev.
class PortMap {
  public:
    explicit PortMap(QString mapFile = {}) : mapFile_(std::move(mapFile)) {}
    QString devicePath(const QString& name) const;

  private:
    QString mapFile_;
};

// True when the device can be opened for reading and writing now: it exists, no process
// (this one included) has it open, and no other serial port holds its lock file.
bool portAvailable(const QString& devicePath);

// A serial port that keeps its settings while closed. Received bytes are signalled, not
// read, so that a framer or a synchronous reader takes them; a port that fails while open
// (unplugged, hung up) is closed and reported through lost().
class SerialPort : public QObject {
    Q_OBJECT
  public:
    explicit SerialPort(QObject* parent = nullptr);

    SerialSettings& settings() { return settings_; }
    const SerialSettings& settings() const { return settings_; }
    const QString& portName() const { return settings_.port; }
    void setPortName(const QString& name) { settings_.port = name; }

    bool open(const PortMap& map);  // false with errorString() set
    void close();
    bool isOpen() const { return port_.isOpen(); }
    void clear() { port_.clear(); }  // both directions
    QByteArray readAll() { return port_.readAll(); }
    QByteArray read(qint64 maxSize) { return port_.read(maxSize); }
    bool waitForReadyRead(int msecs) { return port_.waitForReadyRead(msecs); }
    qint64 write(const QByteArray& data);
    QString errorString() const { return port_.errorString(); }

  Q_SIGNALS:
    void readyRead();
    void lost(const QString& reason);

  private:
    void onError(QSerialPort::SerialPortError error);

    SerialSettings settings_;
    QSerialPort port_;
};

}  // namespace veska::io
