/*
 * Plays a networked scale with a local QTcpServer and drives a NetworkLink against it through the
 * port functions. ConfiguraPortaBalanca returns false even for a link that will come up, so
 * VerificaConexaoBalanca has to be called after it to learn the outcome. The tests then take the
 * server's end of the connection to send bytes or watch it close, and read the warnings from the
 * fixture's scripted dialogs.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "devices/ports.h"
#include "platform/io/network_link.h"
#include "port_test_support.h"
#include "tests/support/wait.h"

using namespace veska::devices;
using veska::io::NetworkLink;

namespace {

class NetworkScale : public ::testing::Test, public veska::test::PortFixtureBase {
  protected:
    QTcpServer scale;
    NetworkLink link;

    void SetUp() override { ASSERT_TRUE(scale.listen(QHostAddress::LocalHost)); }

    TParametrizacaoPeriferico networkScale() const {
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.balancaComunicacao = "I";
        p.balancaIP = "127.0.0.1";
        // The field is a signed 16-bit number, so a port such as 50000 is stored as -15536. The
        // expected warnings hold the unsigned port, so whoever reads the field must convert it
        // back.
        p.balancaIpPorta = static_cast<std::int16_t>(scale.serverPort());
        return p;
    }
    static QString unavailable(quint16 port) {
        return "Porta de Comunicação parametrizada \"127.0.0.1:" + QString::number(port) +
               "\" não existe ou está indisponível.";
    }
};

TEST_F(NetworkScale, ConnectsDeliversAndReportsADroppedConnection) {
    EXPECT_FALSE(ConfiguraPortaBalanca(&link, networkScale()));  // the check tells
    EXPECT_TRUE(VerificaConexaoBalanca(link));
    // The client may count as connected before the server's event loop has accepted it, and
    // nextPendingConnection would then return null.
    ASSERT_TRUE(veska::test::eventually([&] { return scale.hasPendingConnections(); },
                                        "the scale's connection"));
    QTcpSocket* peer = scale.nextPendingConnection();
    QSignalSpy received(&link, &NetworkLink::dataReceived);
    peer->write("\x02 12.340E");
    ASSERT_TRUE(received.wait(2000));
    EXPECT_EQ(received.at(0).at(0).toByteArray(), "\x02 12.340E");

    QSignalSpy failed(&link, &NetworkLink::failed);
    peer->close();
    ASSERT_TRUE(failed.wait(2000));
    EXPECT_FALSE(link.isActive());
    EXPECT_FALSE(VerificaConexaoBalanca(link));
    // One dialog covers both the drop and the check after it.
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].text, unavailable(scale.serverPort()));
}

TEST_F(NetworkScale, RefusedConnectionIsWarnedWithoutHanging) {
    const auto p = networkScale();
    // Read before close, because serverPort returns 0 once the server stops listening.
    const quint16 port = scale.serverPort();
    scale.close();  // nobody listens on that port any more
    ConfiguraPortaBalanca(&link, p);
    EXPECT_FALSE(VerificaConexaoBalanca(link));
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].caption, ".:: Advertência ::.");
    EXPECT_EQ(dialogs().shown()[0].text, unavailable(port));
}

TEST_F(NetworkScale, ClosingAndReconfiguringDropsTheOldConnection) {
    ConfiguraPortaBalanca(&link, networkScale());
    ASSERT_TRUE(VerificaConexaoBalanca(link));
    ASSERT_TRUE(veska::test::eventually([&] { return scale.hasPendingConnections(); },
                                        "the scale's connection"));
    QTcpSocket* first = scale.nextPendingConnection();
    QSignalSpy firstClosed(first, &QTcpSocket::disconnected);
    FechaDispositivo(&link);
    EXPECT_FALSE(link.isActive());
    ASSERT_TRUE(firstClosed.wait(2000));

    // With the address cleared the message shows nothing before the colon. It is the first dialog
    // of the test, so the deliberate close above warned about nothing.
    auto noAddress = networkScale();
    noAddress.balancaIP.clear();
    ConfiguraPortaBalanca(&link, noAddress);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_TRUE(dialogs().shown()[0].text.startsWith(
        "Não foi possível abrir a porta de comunicação \":" + QString::number(scale.serverPort()) +
        "\r"));
}

}  // namespace
