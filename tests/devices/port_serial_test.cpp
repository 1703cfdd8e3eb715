/*
 * Runs the serial side of the port functions against a pseudo-terminal that the port map presents
 * as COM3. A port is configured from a parameter record, its name is resolved through the map in
 * PORT.INI, and the test then sends bytes from the master side or closes it. Scale and reader
 * share one device here, so a port must be closed before another can open it. Warnings are read
 * from the scripted dialogs.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <utility>
#include <vector>

#include "devices/ports.h"
#include "platform/io/packet_framer.h"
#include "platform/io/serial_port.h"
#include "port_test_support.h"
#include "tests/support/wait.h"

using namespace veska::devices;
using veska::io::SerialPort;
using veska::test::PtyPair;

namespace {

const QString kIndisponivel =
    "Porta de Comunicação parametrizada \"COM3\" não existe ou está indisponível.";

class SerialPorts : public ::testing::Test, public veska::test::PortFixtureBase {
  protected:
    PtyPair scale;
    SerialPort port;

    void SetUp() override { map("COM3", scale.device()); }

    static TParametrizacaoPeriferico scaleOn(const std::string& name) {
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.PortaComunicacao = name;
        // Scale and reader get different settings (1200 baud, 7 data bits, 2 stop bits against
        // 19200, 8 and 1), so a test notices if one set is used for the other.
        p.BitsSegundos = 1200;
        p.BitsDados = 7;
        p.BitsParada = 2;
        p.Paridade = ppPar;
        p.PortaComunicacaoLeitor = name;
        p.BitsSegundosLeitor = 19200;
        p.BitsDadosLeitor = 8;
        p.BitsParadaLeitor = 1;
        return p;
    }
};

// Numbered ports without a line in the map are the n-th serial or parallel device; a map
// line wins; paths stand as they are and other names are devices of /dev.
TEST_F(SerialPorts, PortNamesWithoutAMapLineTakeTheirDefaultDevice) {
    // The device number is one less than the port number, so com12 gives ttyS11. COM0 has no such
    // device and is treated as an ordinary name under /dev. Case and outer blanks do not matter
    // for the numbered names.
    const std::vector<std::pair<QString, QString>> cases = {
        {"COM1", "/dev/ttyS0"},
        {"com12", "/dev/ttyS11"},
        {" LPT1 ", "/dev/lp0"},
        {"lpt3", "/dev/lp2"},
        {"COM3", QString::fromStdString(scale.device())},
        {"COM0", "/dev/COM0"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"ttyACM1", "/dev/ttyACM1"},
    };
    const veska::io::PortMap mapped(portFile());
    for (const auto& [name, device] : cases)
        EXPECT_EQ(mapped.devicePath(name), device) << name.toStdString();
    // A map built without a file has no line for COM3, so the default device is back.
    EXPECT_EQ(veska::io::PortMap().devicePath("COM3"), "/dev/ttyS2");
}

TEST_F(SerialPorts, ScalePortOpensThroughTheMapAndClosingSavesItsSettings) {
    ASSERT_TRUE(ConfiguraPortaBalanca(&port, scaleOn("COM3")));
    EXPECT_TRUE(port.isOpen());
    QSignalSpy arrived(&port, &SerialPort::readyRead);
    scale.send("\x02 12.340E\x03");
    ASSERT_TRUE(arrived.wait(2000));
    EXPECT_EQ(port.readAll(), QByteArray("\x02 12.340E\x03"));

    FechaDispositivo(&port);
    EXPECT_FALSE(port.isOpen());
    // Opened only after FechaDispositivo, since closing is what writes the settings. The map line
    // in the same file must survive that write.
    QSettings ini(portFile(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("Porta/Nome").toString(), "COM3");
    EXPECT_EQ(ini.value("Porta/Velocidade").toInt(), 1200);
    EXPECT_EQ(ini.value("Porta/BitsDados").toInt(), 7);
    EXPECT_EQ(ini.value("Porta/BitsParada").toString(), "2");
    EXPECT_EQ(ini.value("Porta/Paridade").toString(), "E");
    EXPECT_EQ(ini.value("Mapa/COM3").toString().toStdString(), scale.device());
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(SerialPorts, StopBitsAndBaudRatesFollowTheDevice) {
    struct Case {
        double stopBits;
        QSerialPort::StopBits expected;
    };
    // One port serves all the cases without being closed, so the 0 case runs on a port that the
    // case before it set to two stop bits.
    for (const Case& c : {Case{1.5, QSerialPort::OneAndHalfStop}, Case{2, QSerialPort::TwoStop},
                          Case{0, QSerialPort::TwoStop}, Case{1, QSerialPort::OneStop}}) {
        auto p = scaleOn("COM3");
        p.BitsParada = c.stopBits;
        ConfiguraPortaBalanca(&port, p);
        EXPECT_EQ(port.settings().stopBits, c.expected) << c.stopBits;
    }
    EXPECT_EQ(port.settings().baudRate, 1200);  // a scale rate
    // Frees the pseudo-terminal, which readerPort opens next; while port held it, it would be
    // unavailable.
    FechaDispositivo(&port);

    veska::io::PacketFramer reader;
    SerialPort readerPort;
    auto p = scaleOn("COM3");
    ASSERT_TRUE(ConfiguraPortaLeitor(readerPort, reader, p));
    EXPECT_EQ(readerPort.settings().baudRate, 19200);
    p.BitsSegundosLeitor = 1200;  // not a reader rate: the port keeps its own
    // The port is still open from the first call, and configuring it again must succeed all the
    // same.
    ASSERT_TRUE(ConfiguraPortaLeitor(readerPort, reader, p));
    EXPECT_EQ(readerPort.settings().baudRate, 19200);
}

TEST_F(SerialPorts, PortHeldByAnotherProgramIsUnavailableAndWarned) {
    EXPECT_TRUE(PortaExiste("COM3"));
    // A plain open without any lock, so the check has to notice a mere open descriptor. O_NOCTTY
    // keeps the terminal from becoming the test's controlling terminal.
    const int holder = ::open(scale.device().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    EXPECT_FALSE(PortaExiste("COM3"));
    EXPECT_FALSE(ConfiguraPortaBalanca(&port, scaleOn("COM3")));
    EXPECT_FALSE(port.isOpen());
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].caption, ".:: Advertência ::.");
    EXPECT_EQ(dialogs().shown()[0].text, kIndisponivel);
    ::close(holder);

    // With the holder gone the same device opens again, so the refusal above left nothing behind.
    SerialPort other;
    ASSERT_TRUE(ConfiguraPortaBalanca(&other, scaleOn("COM3")));
    EXPECT_FALSE(PortaExiste("COM3"));  // now held by this program's own port
    map("COM4", "/dev/veska-no-such-port");
    EXPECT_FALSE(PortaExiste("COM4"));
}

TEST_F(SerialPorts, WithoutParametersTheScaleStaysClosedAndTheReaderUsesTheFile) {
    // The temporary QSettings writes its value to the file when it is destroyed at the end of this
    // statement.
    QSettings(portFile(), QSettings::IniFormat).setValue("Porta/Nome", "COM3");
    const TParametrizacaoPeriferico none;
    EXPECT_FALSE(ConfiguraPortaBalanca(&port, none));
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(dialogs().shown().empty());

    veska::io::PacketFramer reader;
    // Without parameters the reader takes its port from Porta/Nome, and the map still resolves it.
    EXPECT_TRUE(ConfiguraPortaLeitor(port, reader, none));
    EXPECT_EQ(port.portName(), "COM3");
}

TEST_F(SerialPorts, ReaderDeliversWhatArrivesBetweenStartAndEndTexts) {
    auto p = scaleOn("COM3");
    p.StringInicioLeitor = "<<";
    p.StringFimLeitor = ">";
    veska::io::PacketFramer reader;
    ASSERT_TRUE(ConfiguraPortaLeitor(port, reader, p));
    QSignalSpy readings(&reader, &veska::io::PacketFramer::packet);
    // Everything before "<<" is dropped and the first ">" ends the reading. The "x" lies outside
    // the marks, and the last "<" is half a start text that must be kept until the next send
    // completes it as "<<22>".
    scale.send("noise<<7891234567895>x<");
    ASSERT_TRUE(veska::test::eventually([&] { return readings.count() >= 1; }, "a reading"));
    EXPECT_EQ(readings.at(0).at(0).toByteArray(), "7891234567895");
    scale.send("<22>");
    ASSERT_TRUE(veska::test::eventually([&] { return readings.count() >= 2; }, "two readings"));
    EXPECT_EQ(readings.count(), 2);
    EXPECT_EQ(readings.at(1).at(0).toByteArray(), "22");
}

TEST_F(SerialPorts, UnpluggedPortIsReportedAndClosed) {
    ASSERT_TRUE(ConfiguraPortaBalanca(&port, scaleOn("COM3")));
    QSignalSpy lost(&port, &SerialPort::lost);
    scale.unplug();
    ASSERT_TRUE(lost.wait(2000));
    // Nobody called FechaDispositivo: the port closes itself when the device goes away.
    EXPECT_FALSE(port.isOpen());
}

TEST_F(SerialPorts, UnknownComponentIsWarned) {
    // A bare QObject is neither a serial port nor a network link.
    QObject other;
    EXPECT_FALSE(ConfiguraPortaBalanca(&other, scaleOn("COM3")));
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].text,
              "Dispositivo desconhecido.\rEntre em contato com o suporte técnico!");
}

}  // namespace
