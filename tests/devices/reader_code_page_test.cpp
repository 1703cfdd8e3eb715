// A barcode reader's start and end texts are looked for in the device's bytes, which are
// Windows-1252.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "devices/ports.h"
#include "platform/io/packet_framer.h"
#include "platform/io/serial_port.h"
#include "port_test_support.h"

namespace veska::devices {
namespace {

class ReaderCodePage : public ::testing::Test, public test::PortFixtureBase {};

TEST_F(ReaderCodePage, MarksOutsideAsciiAreTheDevicesBytes) {
    test::PtyPair leitor;
    map("COM3", leitor.device());
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacaoLeitor = "COM3";
    p.BitsSegundosLeitor = 9600;
    p.BitsDadosLeitor = 8;
    p.BitsParadaLeitor = 1;
    // In UTF-8 source text this mark is the two bytes C2 AB and the end mark three bytes, while
    // the device sends the single bytes AB and 80. Without conversion to Windows-1252 neither
    // would be found.
    p.StringInicioLeitor = "«";
    p.StringFimLeitor = "€";
    io::SerialPort porta;
    io::PacketFramer pacote;
    ASSERT_TRUE(ConfiguraPortaLeitor(porta, pacote, p));
    QSignalSpy leituras(&pacote, &io::PacketFramer::packet);
    // The literal is split after \xAB because the digits that follow would otherwise be read as
    // part of the hex escape. The leading "x" is noise ahead of the start mark.
    leitor.send(
        "x\xAB"
        "7891234567895\x80");
    ASSERT_TRUE(leituras.wait(5000));
    EXPECT_EQ(leituras.at(0).at(0).toByteArray(), "7891234567895");
}

}  // namespace
}  // namespace veska::devices
