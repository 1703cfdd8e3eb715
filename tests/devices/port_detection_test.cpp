/*
 * Searches the serial ports for a scale that is sending and stores the port found in the scale's
 * item. Pseudo-terminals stand for the devices, and the fixture maps COM names to them, so a test
 * decides which port talks by sending bytes before it calls DetectaPortaBalanca.
 */
#include <gtest/gtest.h>

#include "devices/ports.h"
#include "platform/io/serial_port.h"
#include "port_test_support.h"
#include "tests/support/suite_fixture.h"

using namespace veska::devices;
using veska::io::SerialPort;
using veska::test::PtyPair;

namespace {

// The workstation's scale item 7 is stored on COM2; COM1 to COM4 lead nowhere or to a
// silent device, and the scale really sends on COM5.
class ScaleDetection : public ::testing::Test, public veska::test::PortFixtureBase {
  protected:
    veska::test::SuiteFixture suite;
    PtyPair silent;
    PtyPair scale;
    SerialPort port;
    TParametrizacaoPeriferico params;

    void SetUp() override {
        suite.db().execute(
            "INSERT INTO VESKA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, PORTA) "
            "VALUES (7, 'COM2')",
            {});
        for (const char* name : {"COM1", "COM3", "COM4"}) map(name, "/dev/veska-no-such-port");
        map("COM2", silent.device());
        map("COM5", scale.device());
        params.Parametrizado = true;
        // The parameters, the port object and item 7 all start on COM2, so a change in any of them
        // comes from the detection.
        params.PortaComunicacao = "COM2";
        params.detectar_porta_serial = 1;
        params.id_parametro_balanca_item = std::int64_t{7};
        port.setPortName("COM2");
    }

    std::string storedPort() {
        return suite.db()
            .select(
                "SELECT PORTA FROM VESKA_PCP.PARAMETRO_BALANCA_ITEM WHERE "
                "ID_PARAMETRO_BALANCA_ITEM = 7")
            .rows[0][0]
            .toString();
    }
};

TEST_F(ScaleDetection, ScaleFoundOnAnotherPortIsStoredForItsItem) {
    scale.send("\x02 12.340E\x03");
    DetectaPortaBalanca(params, port);
    EXPECT_EQ(storedPort(), "COM5");
    EXPECT_EQ(port.portName(), "COM5");
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(ScaleDetection, ScaleOnItsOwnPortOrDetectionOffChangesNothing) {
    // Data on the configured port ends the matter: the port keeps its name.
    silent.send("\x02 1.000E\x03");
    DetectaPortaBalanca(params, port);
    EXPECT_EQ(port.portName(), "COM2");

    scale.send("\x02 12.340E\x03");
    params.detectar_porta_serial = 0;
    // COM1 leads nowhere while COM5 has data waiting, so a search that ignored the switch would
    // move the port.
    port.setPortName("COM1");
    DetectaPortaBalanca(params, port);
    EXPECT_EQ(port.portName(), "COM1");
    EXPECT_EQ(storedPort(), "COM2");
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(ScaleDetection, NoScaleAnywhereIsWarned) {
    // COM5 stays mapped but sends nothing. The names up to COM20 are mapped to a missing path so
    // that no real device of the machine can answer.
    for (int n = 6; n <= 20; ++n) map("COM" + QString::number(n), "/dev/veska-no-such-port");
    DetectaPortaBalanca(params, port);
    EXPECT_EQ(storedPort(), "COM2");
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].text,
              "Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada "
              "na Estação de Trabalho!!");
}

// What the probe read is text: the device's bytes are Windows-1252.
TEST_F(ScaleDetection, ProbeReadsWhatArrivesAndAnEmptyNameStoresNothing) {
    scale.send(
        "01\xC9"
        "3");
    EXPECT_EQ(SondaPorta(port, "COM5"), "01É3");
    EXPECT_EQ(SondaPorta(port, "COM1"), "");
    // A probe closes the port again, whereas a successful detection leaves it open.
    EXPECT_FALSE(port.isOpen());
    GravaPortaBalanca(params, "");
    EXPECT_EQ(storedPort(), "COM2");
}

}  // namespace
