/*
 * Keeps a serial port's line settings in an INI file, turns workstation port names into device
 * paths, and runs the open port. Loading and storing share the same code tables, so a code written
 * by one is recognised by the other. SerialPort::open() applies the settings the object holds and
 * resolves their name through a PortMap; from then on arriving bytes are announced by signal, and
 * a device that fails is closed before its loss is reported.
 */
#include "serial_port.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <type_traits>
#include <utility>
#include <vector>

namespace veska::io {
namespace {

// Codes of the settings file for an enumeration, in both directions.
template <typename E>
using Codes = std::vector<std::pair<E, QString>>;

const Codes<QSerialPort::Parity>& parityCodes() {
    static const Codes<QSerialPort::Parity> codes = {{QSerialPort::NoParity, "N"},
                                                     {QSerialPort::EvenParity, "E"},
                                                     {QSerialPort::OddParity, "O"},
                                                     {QSerialPort::MarkParity, "M"},
                                                     {QSerialPort::SpaceParity, "S"}};
    return codes;
}

const Codes<QSerialPort::FlowControl>& flowCodes() {
    static const Codes<QSerialPort::FlowControl> codes = {{QSerialPort::NoFlowControl, "N"},
                                                          {QSerialPort::HardwareControl, "H"},
                                                          {QSerialPort::SoftwareControl, "S"}};
    return codes;
}

// Codes are compared as text: "1.5" matches, while "2.0" matches nothing and leaves the setting as
// it was.
const Codes<QSerialPort::StopBits>& stopCodes() {
    static const Codes<QSerialPort::StopBits> codes = {{QSerialPort::OneStop, "1"},
                                                       {QSerialPort::OneAndHalfStop, "1.5"},
                                                       {QSerialPort::TwoStop, "2"}};
    return codes;
}

// A value absent from the table gets the table's first code, so the order of entries matters and a
// table must not be empty.
template <typename E>
QString codeOf(const Codes<E>& codes, E value) {
    for (const auto& [v, code] : codes)
        if (v == value) return code;
    return codes.front().second;
}

// Case does not matter: "e" selects even parity. A missing key gives an empty text, which equals
// no code, so the value stays.
template <typename E>
void readCode(const QSettings& ini, const char* key, const Codes<E>& codes, E& value) {
    const QString text = ini.value(key).toString().trimmed().toUpper();
    for (const auto& [v, code] : codes)
        if (code == text) value = v;
}

// With the range 5 to 8, "9" or "eight" leaves the value alone. The cast to the target's own type
// lets one function fill both the integer baud rate and the DataBits enumeration, whose values
// equal their bit counts.
void readInt(const QSettings& ini, const char* key, int low, int high, auto& value) {
    bool ok = false;
    const int number = ini.value(key).toInt(&ok);
    if (ok && number >= low && number <= high)
        value = static_cast<std::decay_t<decltype(value)>>(number);
}

// True when a process we may look into has the file open (its descriptors in /proc).
bool openByAnyProcess(const QString& canonicalPath) {
    const QStringList processes = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : processes) {
        if (pid.isEmpty() || !pid.front().isDigit()) continue;
        // Entries here are links to the open files. A folder that may not be listed yields no
        // entries, so its process counts as not holding the device.
        const QDir fds("/proc/" + pid + "/fd");
        for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget() == canonicalPath) return true;
    }
    return false;
}

}  // namespace

// A file that does not exist reads as an empty one and also gives false, with the settings
// untouched.
bool loadSerialSettings(const QString& file, SerialSettings& settings) {
    QSettings ini(file, QSettings::IniFormat);
    if (!ini.childGroups().contains("Porta")) return false;
    ini.beginGroup("Porta");
    // A missing name keeps the current one, but a name present and empty replaces it.
    if (ini.contains("Nome")) settings.port = ini.value("Nome").toString().trimmed();
    readInt(ini, "Velocidade", 1, 4000000, settings.baudRate);
    readInt(ini, "BitsDados", 5, 8, settings.dataBits);
    readCode(ini, "BitsParada", stopCodes(), settings.stopBits);
    readCode(ini, "Paridade", parityCodes(), settings.parity);
    readCode(ini, "ControleFluxo", flowCodes(), settings.flowControl);
    return true;
}

void storeSerialSettings(const QString& file, const SerialSettings& settings) {
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup("Porta");
    ini.setValue("Nome", settings.port);
    ini.setValue("Velocidade", settings.baudRate);
    // Stored as a plain number, which is the form readInt() parses.
    ini.setValue("BitsDados", static_cast<int>(settings.dataBits));
    ini.setValue("BitsParada", codeOf(stopCodes(), settings.stopBits));
    ini.setValue("Paridade", codeOf(parityCodes(), settings.parity));
    ini.setValue("ControleFluxo", codeOf(flowCodes(), settings.flowControl));
    ini.endGroup();
    ini.sync();
}

QString PortMap::devicePath(const QString& name) const {
    const QString trimmed = name.trimmed();
    if (trimmed.startsWith('/')) return trimmed;
    // COMn and LPTn may be mapped; unmapped, they are the n-th serial or parallel device.
    static const QRegularExpression numberedPort("^(COM|LPT)([1-9][0-9]*)$",
                                                 QRegularExpression::CaseInsensitiveOption);
    const auto match = numberedPort.match(trimmed);
    // "ttyUSB0" becomes /dev/ttyUSB0. "COM0" also ends here, since the pattern wants a number from
    // 1 up.
    if (!match.hasMatch()) return "/dev/" + trimmed;
    if (!mapFile_.isEmpty()) {
        const QSettings ini(mapFile_, QSettings::IniFormat);
        // The upper-cased key makes "com3" and "COM3" share one entry. What is found is returned
        // as it stands, without a second lookup.
        const QString mapped = ini.value("Mapa/" + trimmed.toUpper()).toString().trimmed();
        if (!mapped.isEmpty()) return mapped;
    }
    const bool serial = match.captured(1).compare("COM", Qt::CaseInsensitive) == 0;
    // Device numbers start at 0: COM3 is /dev/ttyS2 and LPT1 is /dev/lp0.
    return (serial ? "/dev/ttyS" : "/dev/lp") + QString::number(match.captured(2).toInt() - 1);
}

bool portAvailable(const QString& devicePath) {
    // Links in /proc show the real device, so a symbolic link to it has to be resolved before
    // comparing. A missing device gives an empty path.
    const QString canonical = QFileInfo(devicePath).canonicalFilePath();
    if (canonical.isEmpty() || openByAnyProcess(canonical)) return false;
    // The probe comes after the scan, which would otherwise find this process's own descriptor. It
    // is closed again, so the answer holds only for the moment of the call.
    QSerialPort probe;
    probe.setPortName(canonical);
    if (!probe.open(QIODevice::ReadWrite)) return false;
    probe.close();
    return true;
}

SerialPort::SerialPort(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &SerialPort::readyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialPort::onError);
}

// Settings changed while the port is open take effect at the next call, which closes the port
// first.
bool SerialPort::open(const PortMap& map) {
    close();
    port_.setPortName(map.devicePath(settings_.port));
    port_.setBaudRate(settings_.baudRate);
    port_.setDataBits(settings_.dataBits);
    port_.setStopBits(settings_.stopBits);
    port_.setParity(settings_.parity);
    port_.setFlowControl(settings_.flowControl);
    return port_.open(QIODevice::ReadWrite);
}

void SerialPort::close() {
    if (port_.isOpen()) port_.close();
}

// flush() sends what it can without waiting for the event loop. The result counts bytes accepted
// for sending, not bytes the device has received.
qint64 SerialPort::write(const QByteArray& data) {
    const qint64 written = port_.write(data);
    port_.flush();
    return written;
}

void SerialPort::onError(QSerialPort::SerialPortError error) {
    // A hung-up device shows as a read error that repeats as long as the port stays open.
    const bool gone = error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
    // Other errors, such as a timed-out wait, leave the port open.
    if (!gone || !port_.isOpen()) return;
    // The text is built before close(), which clears the port's error string.
    const QString reason = error == QSerialPort::ReadError
                               ? "the device stopped answering reads: " + port_.portName()
                               : port_.errorString();
    // Closed before the signal, so that a repeated error is ignored above and a slot of lost()
    // finds the port closed.
    port_.close();
    Q_EMIT lost(reason);
}

}  // namespace veska::io
