#include <gtest/gtest.h>

#include <string>

#include "labels/traced_origin.h"
#include "tests/support/suite_fixture.h"

namespace veska::labels {
namespace {

// Receiving 50 of 01/12/2026 brought traced item 1 (product in KG, not ignored: null),
// item 2 (ignored) and item 3 (not ignored: 0, nothing traced to it yet).
// Entries of item 1: received 100.5 + 20 (they carry the receiving item); produced 30.25 +
// 10 (an order, no receiving item); left out: a return (lot of return set) and one without
// an order. An entry of item 2 must not reach item 1.
class TracedOrigin : public ::testing::Test {
  protected:
    TracedOrigin() {
        for (const char* sql : {
                 "INSERT INTO VESKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, "
                 "CODIGO_UNIDADE_MEDIDA) VALUES (1, 'P1', 'KG')",
                 "INSERT INTO VESKA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, DATA_RECEPCAO) "
                 "VALUES (50, TO_DATE('01/12/2026 09:15', 'DD/MM/YYYY HH24:MI'))",
                 "INSERT INTO VESKA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO, "
                 "ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, IGNORAR_RECEPCAO) "
                 "SELECT 1, 50, 1, NULL FROM DUAL UNION ALL SELECT 2, 50, 1, 1 FROM DUAL "
                 "UNION ALL SELECT 3, 50, 1, 0 FROM DUAL",
                 "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_RASTREIO_ORIGEM, PESO, "
                 "ID_ITEM_RECEPCAO_PRODUTO, ID_TABELA_PCP, ID_ITEM_LOTE_DEVOLUCAO) "
                 "SELECT 1, 1, 100.5, 7, NULL, NULL FROM DUAL "
                 "UNION ALL SELECT 2, 1, 20, 8, 4, NULL FROM DUAL "
                 "UNION ALL SELECT 3, 1, 30.25, NULL, 4, NULL FROM DUAL "
                 "UNION ALL SELECT 4, 1, 10, NULL, 5, NULL FROM DUAL "
                 "UNION ALL SELECT 5, 1, 3, NULL, 4, 9 FROM DUAL "
                 "UNION ALL SELECT 6, 1, 5, NULL, NULL, NULL FROM DUAL "
                 "UNION ALL SELECT 7, 2, 1000, NULL, 4, NULL FROM DUAL",
             })
            suite.db().execute(sql);
    }
    test::SuiteFixture suite;
};

TEST_F(TracedOrigin, ReceivedProducedAndBalanceOfTheItem) {
    const auto rastreio = CarregaRastreioOrigem(db::Variant(1.0));
    ASSERT_TRUE(rastreio.has_value());
    EXPECT_EQ(rastreio->idOrdemRecebimento, 50);
    EXPECT_EQ(rastreio->dataRecebimento, db::TDateTime::fromDateTime(2026, 12, 1, 9, 15, 0));
    EXPECT_EQ(rastreio->idRastreioOrigem, 1);
    EXPECT_NEAR(rastreio->pesoRecepcionado, 120.5, 1e-9);
    EXPECT_NEAR(rastreio->pesoProduzido, 40.25, 1e-9);
    EXPECT_NEAR(rastreio->saldoProduzir, 80.25, 1e-9);
    EXPECT_EQ(rastreio->unidadeMedida, "KG");
}

TEST_F(TracedOrigin, ItemWithNothingTracedHasZeroWeights) {
    const auto rastreio = CarregaRastreioOrigem(db::Variant(3.0));
    ASSERT_TRUE(rastreio.has_value());
    EXPECT_EQ(rastreio->idRastreioOrigem, 3);
    EXPECT_EQ(rastreio->pesoRecepcionado, 0);
    EXPECT_EQ(rastreio->pesoProduzido, 0);
    EXPECT_EQ(rastreio->saldoProduzir, 0);
}

TEST_F(TracedOrigin, IgnoredOrUnknownItemGivesNothing) {
    EXPECT_FALSE(CarregaRastreioOrigem(db::Variant(2.0)).has_value());
    EXPECT_FALSE(CarregaRastreioOrigem(db::Variant(4.0)).has_value());
}

}  // namespace
}  // namespace veska::labels
