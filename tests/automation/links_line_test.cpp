#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "automation/line_link.h"
#include "link_test_support.h"
#include "platform/db/query.h"
#include "tests/support/suite_fixture.h"

namespace veska::automation {
namespace {

void executa(const std::string& sql) {
    db::Query q;
    q.setSql(sql);
    q.exec();
}

quint16 portaLivre() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

// The demo plant's automated lines: 12 Aplipack, 13 Torfresma, 14 reader and scale.
class LinkDaLinha : public ::testing::Test {
  protected:
    test::SuiteFixture suite{{.demoPlant = true}};
    test::ConsultasFixas consultas;
};

TEST_F(LinkDaLinha, TheConveyorLinksTakeTheirAddressFromTheLine) {
    QTcpServer aplipack;
    ASSERT_TRUE(aplipack.listen(QHostAddress::LocalHost));
    const quint16 torfresma = portaLivre();
    executa("UPDATE VESKA_PCP.LINHA_PRODUCAO SET PORT_AUTOMATIZACAO = " +
            std::to_string(aplipack.serverPort()) + " WHERE ID_LINHA_PRODUCAO = 12");
    executa("UPDATE VESKA_PCP.LINHA_PRODUCAO SET PORT_AUTOMATIZACAO = " +
            std::to_string(torfresma) + " WHERE ID_LINHA_PRODUCAO = 13");

    LinkCriado cliente = CriarLink(LerLinhaAutomatizada(12), "LINHA-900", {}, {});
    ASSERT_TRUE(cliente.fonte);
    EXPECT_TRUE(cliente.avisos.isEmpty());
    EXPECT_TRUE(aplipack.waitForNewConnection(5000));

    const LinhaAutomatizada linha13 = LerLinhaAutomatizada(13);
    EXPECT_EQ(linha13.fornecedor, "Torfresma");
    EXPECT_EQ(linha13.host, "127.0.0.1");
    LinkCriado servidor = CriarLink(linha13, "LINHA-900", {}, {});
    ASSERT_TRUE(servidor.fonte);
    QTcpSocket esteira;
    esteira.connectToHost(QHostAddress::LocalHost, torfresma);
    ASSERT_TRUE(esteira.waitForConnected(5000));
    esteira.write("0000010010000000123R1 05 20345g");
    ASSERT_TRUE(esteira.waitForBytesWritten(5000));
    EXPECT_EQ(test::proximaCaixa(*servidor.fonte, consultas).stringPlc,
              "0000010010000000123R1 05 20345g");
}

TEST_F(LinkDaLinha, AWorkstationWithoutScalesAbandonsTheReaderLine) {
    const LinkCriado r = CriarLink(LerLinhaAutomatizada(14), "SEM-BALANCA", {}, {});
    EXPECT_FALSE(r.fonte);
    EXPECT_EQ(r.avisos,
              QStringList{"ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."});
}

}  // namespace
}  // namespace veska::automation
