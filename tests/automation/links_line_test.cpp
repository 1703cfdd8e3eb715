/*
 * Checks how a line's record and its workstation's parameters become a working link or a warning.
 * The Aplipack link is a client that connects out to the line's address, while the Torfresma link
 * is a server that the conveyor connects to, so the tests play the opposite side of each. The last
 * test reads the demo workstation's PLC, reader and scale parameters on each suite backend.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "automation/asuan_link.h"
#include "automation/line_link.h"
#include "automation/reader_scale_setup.h"
#include "link_test_support.h"
#include "platform/db/query.h"
#include "platform/io/loopback_port.h"
#include "tests/support/suite_fixture.h"

namespace veska::automation {
namespace {

void executa(const std::string& sql) {
    db::Query q;
    q.setSql(sql);
    q.exec();
}

// The demo plant's automated lines: 12 Aplipack, 13 Torfresma, 14 reader and scale.
class LinkDaLinha : public ::testing::Test {
  protected:
    // The backend is a parameter so that the same fixture serves the tests run on each backend.
    // The plain ones take the default, SQLite.
    explicit LinkDaLinha(db::dialect::Target banco = db::dialect::Target::Sqlite)
        : suite({.demoPlant = true, .backend = banco}) {}

    test::SuiteFixture suite;
    test::ConsultasFixas consultas;
};
// The workstation's PLC and scale statements on each backend.
using LinkDaLinhaEmCadaBanco = test::OnSuiteBackends<LinkDaLinha>;

TEST_F(LinkDaLinha, TheConveyorLinksTakeTheirAddressFromTheLine) {
    QTcpServer aplipack;
    ASSERT_TRUE(aplipack.listen(QHostAddress::LocalHost));
    // The link will open this port itself, so the number has to be known, and stored in the line,
    // before the link exists. The Aplipack listener above is already open and simply tells its
    // own.
    const quint16 torfresma = io::freeLoopbackPort();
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
    // The link already listens when CriarLink returns, so the conveyor can connect at once.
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

TEST_P(LinkDaLinhaEmCadaBanco, TheDemoWorkstationOfTheAutomatedLinesHasItsPlcReaderAndScale) {
    const auto tags = ParametrosPLC(1, "ESTACAO-AUTOMATICA");
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->TagServer, "Veska.PLC@127.0.0.1:9097");
    EXPECT_EQ(tags->TagRead, "PLC.Dados");
    const auto r = VerificarPerifericos(1, "ESTACAO-AUTOMATICA");
    ASSERT_TRUE(r.configuracao) << r.aviso.toStdString();
    const auto& p = r.configuracao->parametroPeriferico;
    EXPECT_EQ(p.PortaComunicacaoLeitor, "COM18");
    EXPECT_EQ(p.StringFimLeitor, "\r");
    EXPECT_EQ(p.TipoRotinaBalanca, "G");
    EXPECT_EQ(p.balancaComunicacao, "I");
    EXPECT_EQ(p.balancaIpPorta, 9101);
}

VESKA_ON_SUITE_BACKENDS(LinkDaLinhaEmCadaBanco);

}  // namespace
}  // namespace veska::automation
