/*
 * Runs VerificarPerifericos for a workstation whose rows SetUp inserts. It checks which ports are
 * picked for the scale and the reader, and the two warnings that come back without a
 * configuration.
 */
#include <gtest/gtest.h>

#include "automation/reader_scale_setup.h"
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

// A workstation with a serial reader and two scales: the default one on COM9, listed after
// the one on COM4. The scale list's statement (its outer join, DECODE, the port key's text and
// its rank) on each backend.
class PerifericosDaEstacao : public test::SuiteBackendTest {
  protected:
    test::SuiteFixture suite{options()};

    // The workstation's row goes in first, because both scales refer to its key 900.
    void SetUp() override {
        executa(
            "INSERT INTO VESKA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA,"
            " ESTACAO, BALANCA, PORTA, PORTA_LEITOR, TERMINAL_SEM_PORTA_SERIAL)"
            " VALUES (900, 1, 'LINHA-900', 'GENERICA', 'COM9', 'COM5', 0)");
        // This scale is not the default one (PADRAO 0) but has a port of its own, so picking the
        // first port found would give COM4.
        executa(
            "INSERT INTO VESKA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM,"
            " ID_PARAMETRO_BALANCA, DESCRICAO, PADRAO, PORTA) VALUES (901, 900, 'B', 0, 'COM4')");
        // The default scale has no port in its own row. Its COM9 has to come from the
        // workstation's row.
        executa(
            "INSERT INTO VESKA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM,"
            " ID_PARAMETRO_BALANCA, DESCRICAO, PADRAO) VALUES (900, 900, 'A', 1)");
    }
};

TEST_P(PerifericosDaEstacao, TheDefaultScaleAndItsPortFromTheWorkstationsList) {
    const auto r = VerificarPerifericos(1, "LINHA-900");
    ASSERT_TRUE(r.configuracao) << r.aviso.toStdString();
    EXPECT_EQ(r.configuracao->portaBalanca, "COM9");
    EXPECT_EQ(r.configuracao->parametroPeriferico.PortaComunicacaoLeitor, "COM5");
    EXPECT_TRUE(r.configuracao->parametroPeriferico.Parametrizado);
}

TEST_P(PerifericosDaEstacao, AWorkstationWithoutScalesOrSerialPortsAbandonsTheCreation) {
    // No row exists for this workstation.
    const auto semBalanca = VerificarPerifericos(1, "OUTRA");
    EXPECT_FALSE(semBalanca.configuracao);
    EXPECT_EQ(semBalanca.aviso,
              QString("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
    // The scales are still there and only the flag changes, so the second warning comes from the
    // flag alone.
    executa("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET TERMINAL_SEM_PORTA_SERIAL = 1");
    const auto semPorta = VerificarPerifericos(1, "LINHA-900");
    EXPECT_FALSE(semPorta.configuracao);
    EXPECT_EQ(semPorta.aviso,
              QString("ATENÇÃO! Terminal sem porta serial configurada. Por favor verifique."));
}

VESKA_ON_SUITE_BACKENDS(PerifericosDaEstacao);

}  // namespace
}  // namespace veska::automation
