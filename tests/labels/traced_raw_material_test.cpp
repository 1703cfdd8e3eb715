/*
 * Checks the figure quantidadePcRestante gives for the pieces an order item may still produce,
 * against rows written straight into the tables it reads. kFixture is the shared starting state;
 * RemainingPieces loads it for each parameter, applies that parameter's own statements, then makes
 * one call and compares the result. One group of parameters adds rows that must be left out of the
 * sum, the other changes which carcasses count through the destination's model or the missing
 * sales order. A separate test loads the same rows unchanged and asks for other pairs of item and
 * product, including those that must give no figure. A change to kFixture therefore moves the
 * expected numbers of both the parameterized cases and the separate test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "labels/traced_raw_material.h"
#include "tests/support/suite_fixture.h"

namespace veska::labels {
namespace {

// Order 1 (company 1, programmed 10/12/2026 06:30); its item 11 makes P1 (group 100) with
// factor 2.5 for sales order 500, whose slaughter destination 1 has model 'N'.
//
// Entering: 8 deboning weighings of order 1 on line 10 ('D'), plus the carcasses of item 11
// on line 20 ('M') from lot 1 (bought by company 1 for 10/12/2026): 'EX' and 'NR' count
// under model 'N', 'CO' never does. 10 heads x 2.5 = 25.
// Product P1: 3 + 2 = 5.
// Group 100: P2 7 / 4 (its item's factor) = 1.75, P3 2 (null factor), P4 1 (factor 0):
//   4.75 x 2.5 = 11.875, rounded 11.88.
// Composition: P1 lists group 200, whose products sum C1 2 + 3 = 5 and C2 4, largest 5;
//   group 100 lists D1 with 1. Together 6.
// Remaining: round(25 - (5 + 11.88 + 6), 2) = 2.12 (2.13 if the group term were not
// rounded first).
const std::vector<std::string> kFixture = {
    "INSERT INTO VESKA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, TIPO_PROCESSO) VALUES (10, 'D')",
    "INSERT INTO VESKA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, TIPO_PROCESSO) VALUES (20, 'M')",
    "INSERT INTO VESKA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, TIPO_PROCESSO) VALUES (30, 'T')",
    "INSERT INTO VESKA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DATA_PROGRAMACAO) "
    "VALUES (1, 1, TO_DATE('10/12/2026 06:30', 'DD/MM/YYYY HH24:MI'))",
    "INSERT INTO VESKA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DATA_PROGRAMACAO) "
    "VALUES (2, 1, TO_DATE('10/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO VESKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_GRUPO) "
    "SELECT 1, 'P1', 100 FROM DUAL UNION ALL SELECT 2, 'P2', 100 FROM DUAL "
    "UNION ALL SELECT 3, 'P3', 100 FROM DUAL UNION ALL SELECT 4, 'P4', 100 FROM DUAL "
    "UNION ALL SELECT 5, 'C1', 200 FROM DUAL UNION ALL SELECT 6, 'C2', 200 FROM DUAL "
    "UNION ALL SELECT 7, 'D1', 300 FROM DUAL UNION ALL SELECT 8, 'X1', 400 FROM DUAL",
    "INSERT INTO VESKA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
    "SEQUENCIAL_PRODUTO, FATOR_RASTREABILIDADE_DESOSSA, ID_ORDEM_VENDA) "
    "SELECT 11, 1, 1, 2.5, 500 FROM DUAL UNION ALL SELECT 12, 1, 2, 4, NULL FROM DUAL "
    "UNION ALL SELECT 13, 1, 3, NULL, NULL FROM DUAL UNION ALL SELECT 14, 1, 4, 0, NULL FROM DUAL "
    "UNION ALL SELECT 21, 2, 2, 1, NULL FROM DUAL",
    "INSERT INTO VESKA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, ID_DESTINO_ABATE) VALUES (500, 1)",
    "INSERT INTO VESKA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, MODELO_RASTREABILIDADE, "
    "MERCADO_INTERNO, TIPO_DESTINO) "
    "SELECT 1, 'N', 0, 'E' FROM DUAL UNION ALL SELECT 2, 'N', 1, 'D' FROM DUAL "
    "UNION ALL SELECT 3, 'B', 1, 'D' FROM DUAL UNION ALL SELECT 4, 'S', 1, 'E' FROM DUAL",
    "INSERT INTO VESKA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, "
    "DATA_PROGRAMACAO) "
    "SELECT 1, 1, TO_DATE('10/12/2026', 'DD/MM/YYYY') FROM DUAL "
    "UNION ALL SELECT 2, 1, TO_DATE('11/12/2026', 'DD/MM/YYYY') FROM DUAL "
    "UNION ALL SELECT 3, 2, TO_DATE('10/12/2026', 'DD/MM/YYYY') FROM DUAL",
    "INSERT INTO VESKA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) "
    "SELECT 1, 1 FROM DUAL UNION ALL SELECT 2, 2 FROM DUAL UNION ALL SELECT 3, 3 FROM DUAL",
    "INSERT INTO VESKA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, RESULTADO) "
    "SELECT 1, 1, 'EX' FROM DUAL UNION ALL SELECT 2, 1, 'NR' FROM DUAL "
    "UNION ALL SELECT 3, 1, 'CO' FROM DUAL",
    "INSERT INTO VESKA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, "
    "ID_REGISTRO_ABATE, ID_LINHA_PRODUCAO, ID_ITEM_TABELA_PCP) "
    "SELECT 1, 1, 1, 20, 11 FROM DUAL UNION ALL SELECT 2, 1, 2, 20, 11 FROM DUAL "
    "UNION ALL SELECT 3, 1, 3, 20, 11 FROM DUAL",
    "INSERT INTO VESKA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_TABELA_PCP, "
    "ID_LINHA_PRODUCAO, SEQUENCIAL_PRODUTO) "
    "SELECT 1, 1, 10, 7 FROM DUAL UNION ALL SELECT 2, 1, 10, 8 FROM DUAL "
    "UNION ALL SELECT 3, 1, 10, 7 FROM DUAL UNION ALL SELECT 4, 1, 10, 8 FROM DUAL "
    "UNION ALL SELECT 5, 1, 10, 7 FROM DUAL UNION ALL SELECT 6, 1, 10, 8 FROM DUAL "
    "UNION ALL SELECT 7, 1, 10, 7 FROM DUAL UNION ALL SELECT 8, 1, 10, 8 FROM DUAL",
    "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, ID_TABELA_PCP, "
    "ID_ITEM_TABELA_PCP, QUANTIDADE) "
    "SELECT 1, 1, 1, 11, 3 FROM DUAL UNION ALL SELECT 2, 1, 1, 11, 2 FROM DUAL "
    "UNION ALL SELECT 3, 2, 1, 12, 7 FROM DUAL UNION ALL SELECT 4, 3, 1, 13, 2 FROM DUAL "
    "UNION ALL SELECT 5, 4, 1, 14, 1 FROM DUAL UNION ALL SELECT 6, 5, 1, NULL, 2 FROM DUAL "
    "UNION ALL SELECT 7, 5, 1, NULL, 3 FROM DUAL UNION ALL SELECT 8, 6, 1, NULL, 4 FROM DUAL "
    "UNION ALL SELECT 9, 7, 1, NULL, 1 FROM DUAL",
    "INSERT INTO VESKA_PCP.FAMILIA_COMPOSICAO_PRODUTO (ID_FAMILIA_COMPOSICAO_PRODUTO, "
    "SEQUENCIAL_PRODUTO, ID_GRUPO) SELECT 1, 1, 200 FROM DUAL UNION ALL SELECT 2, 7, 100 FROM DUAL",
};

// One variation of the fixture and the figure it must lead to. The item and product asked for are
// fixed in the test body, so a case can differ only through its statements.
struct Case {
    // Becomes the suffix of the gtest test name through the lambda of each
    // INSTANTIATE_TEST_SUITE_P, so it must be letters and digits only and unique within its group;
    // gtest refuses names with spaces or duplicates.
    const char* name;
    // Run in order after the fixture's rows; empty for the baseline case. Inserted rows take ids
    // the fixture leaves free: weighings, carcasses and entries start at 20, the composition row
    // is 3.
    std::vector<std::string> change;  // applied to the fixture
    // Carries two decimals, as the figure is rounded, and may be negative: with 9 heads, 22.5 -
    // 22.88 = -0.38 is expected as it stands, not cut off at zero.
    double expected;
};

// gtest finds this by argument-dependent lookup when it prints a parameter, so it must stay in the
// namespace of Case. Without it, failure messages would show the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// gtest builds a new object of this class for each parameter, so every case has its own
// SuiteFixture and loads the rows again. The cases rely on that: several insert a carcass with id
// 20, and their rows must not add up from one case to the next.
class RemainingPieces : public ::testing::TestWithParam<Case> {
  protected:
    // The suite member is already constructed when this body runs, and the body ends before the
    // test starts, so a case's statements find the base rows in place.
    RemainingPieces() {
        for (const auto& sql : kFixture) suite.db().execute(sql);
    }
    test::SuiteFixture suite;
};

TEST_P(RemainingPieces, FigureFollowsWhatEnteredAndWhatWasProduced) {
    // Must come before the call and after the fixture: the UPDATE cases need destination 1 and
    // item 11 to exist, otherwise they would change nothing and the figure would stay at 2.12.
    for (const auto& sql : GetParam().change) suite.db().execute(sql);
    const auto restante = quantidadePcRestante("Data_Base", 11, "P1");
    // Stops the test here when there is no figure, since reading an empty optional below would be
    // undefined.
    ASSERT_TRUE(restante.has_value());
    // The tolerance only absorbs floating-point noise; a cent of rounding still fails. One head
    // counted by mistake shows clearly: 11 x 2.5 = 27.5, less 22.88, gives 4.62 instead of 2.12.
    EXPECT_NEAR(*restante, GetParam().expected, 1e-9);
}

// Rows that must not count leave the figure at 2.12.
INSTANTIATE_TEST_SUITE_P(
    RowsOutsideTheItem, RemainingPieces,
    ::testing::Values(
        Case{"Fixture", {}, 2.12},
        Case{"DeboningWeighingOnALineOfAnotherProcess",
             {"INSERT INTO VESKA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_TABELA_PCP, "
              "ID_LINHA_PRODUCAO) VALUES (20, 1, 30)"},
             2.12},
        Case{"DeboningWeighingOfAnotherOrder",
             {"INSERT INTO VESKA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_TABELA_PCP, "
              "ID_LINHA_PRODUCAO) VALUES (20, 2, 10)"},
             2.12},
        Case{
            "CarcassOnADeboningLine",
            {"INSERT INTO VESKA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, "
             "ID_REGISTRO_ABATE, ID_LINHA_PRODUCAO, ID_ITEM_TABELA_PCP) VALUES (20, 1, 1, 10, 11)"},
            2.12},
        Case{
            "CarcassOfAnotherOrderItem",
            {"INSERT INTO VESKA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, "
             "ID_REGISTRO_ABATE, ID_LINHA_PRODUCAO, ID_ITEM_TABELA_PCP) VALUES (20, 1, 1, 20, 12)"},
            2.12},
        Case{
            "CarcassOfALotBoughtForAnotherDay",
            {"INSERT INTO VESKA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, "
             "ID_REGISTRO_ABATE, ID_LINHA_PRODUCAO, ID_ITEM_TABELA_PCP) VALUES (20, 2, 1, 20, 11)"},
            2.12},
        Case{
            "CarcassOfALotBoughtByAnotherCompany",
            {"INSERT INTO VESKA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, "
             "ID_REGISTRO_ABATE, ID_LINHA_PRODUCAO, ID_ITEM_TABELA_PCP) VALUES (20, 3, 1, 20, 11)"},
            2.12},
        Case{"EntriesOfAnotherOrder",
             {"INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, "
              "ID_TABELA_PCP, ID_ITEM_TABELA_PCP, QUANTIDADE) "
              "SELECT 20, 1, 2, 21, 50 FROM DUAL UNION ALL SELECT 21, 2, 2, 21, 50 FROM DUAL "
              "UNION ALL SELECT 22, 6, 2, NULL, 10 FROM DUAL UNION ALL "
              "SELECT 23, 7, 2, NULL, 10 FROM DUAL"},
             2.12},
        Case{"CompositionListedForAnotherProduct",
             {"INSERT INTO VESKA_PCP.FAMILIA_COMPOSICAO_PRODUTO (ID_FAMILIA_COMPOSICAO_PRODUTO, "
              "SEQUENCIAL_PRODUTO, ID_GRUPO) VALUES (3, 8, 300)"},
             2.12}),
    [](const auto& info) { return std::string(info.param.name); });

// The carcasses 'EX' and 'NR' count by the destination's model: with 'S' or 'B' the 'NR'
// one drops (9 heads: 22.5 - 22.88); without a sales order each domestic destination
// counts its own: 2 under model 'N' plus 1 under 'B' (11 heads: 27.5 - 22.88).
INSTANTIATE_TEST_SUITE_P(
    CarcassesByDestination, RemainingPieces,
    ::testing::Values(Case{"ModelS",
                           {"UPDATE VESKA_PEC.DESTINO_ABATE SET MODELO_RASTREABILIDADE = 'S' "
                            "WHERE ID_DESTINO_ABATE = 1"},
                           -0.38},
                      Case{"ModelB",
                           {"UPDATE VESKA_PEC.DESTINO_ABATE SET MODELO_RASTREABILIDADE = 'B' "
                            "WHERE ID_DESTINO_ABATE = 1"},
                           -0.38},
                      Case{"NoSalesOrderCountsEachDomesticDestination",
                           {"UPDATE VESKA_PCP.ITEM_TABELA_PCP SET ID_ORDEM_VENDA = NULL "
                            "WHERE ID_ITEM_TABELA_PCP = 11"},
                           4.62}),
    [](const auto& info) { return std::string(info.param.name); });

// Item 12 (P2, factor 4): 8 weighings x 4 = 32; P2 7; group P1 5 / 2.5 + P3 2 + P4 1 = 5,
// x 4 = 20; composition D1 1: 32 - 28 = 4. The item must be of the product, and an item
// without a factor has no figure.
TEST(RemainingPiecesOfAnItem, IsFoundByItemAndProduct) {
    test::SuiteFixture suite;
    // This test has no fixture class, so it loads the rows itself.
    for (const auto& sql : kFixture) suite.db().execute(sql);
    // The carcasses belong to item 11, so only the 8 weighings of the order enter here.
    const auto p2 = quantidadePcRestante("Data_Base", 12, "P2");
    ASSERT_TRUE(p2.has_value());
    // Group 200 is listed for P1 and not for P2, so C1 and C2 stay out; taking their largest sum
    // of 5 as well would give 32 - 33 = -1.
    EXPECT_NEAR(*p2, 4, 1e-9);
    // Item 11 and product P2 both exist, but the item makes P1, so matching on either one alone
    // would wrongly find something.
    EXPECT_FALSE(quantidadePcRestante("Data_Base", 11, "P2").has_value());
    // The reverse case: the product is known and the item id is not in the fixture.
    EXPECT_FALSE(quantidadePcRestante("Data_Base", 99, "P1").has_value());
    // Item and product match here, but the factor is null. As part of another item's group, P3's
    // null factor leaves its 2 pieces undivided; for the item asked about it means no figure at
    // all.
    EXPECT_FALSE(quantidadePcRestante("Data_Base", 13, "P3").has_value());
}

}  // namespace
}  // namespace veska::labels
