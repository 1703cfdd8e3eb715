/*
 * Checks which shelf slot AtualizaPrateleira gives a box, and what is left behind when it fails.
 * The fixture fills a suite database with shelves, free slots and two recorded boxes. Each test
 * may mark slots as taken, then runs an engine built from a hand-made label and reads the slots
 * back from the database. State passes between engines only through those tables, so a second box
 * sees the first one's slot there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "labels/label_engine.h"
#include "operator_messages.h"
#include "tests/support/suite_fixture.h"

namespace veska::labels {
namespace {

using db::Variant;

// Shelves (id: corridor, number, product) with slots id*10 + ordem, ordem 1 to 3:
// 1: 2, 1, product 10; 2: 1, 2, product 10; 3: 1, 1, product 10; 4: 0, 1, product 20;
// 5: 0, 5, loose; 6: 0, 2, loose. Boxes C1 and C2 are entries 101 and 102.
struct Motor : TGeraEtiquetaTesteira {
    // Starts as valid, so a false seen after AtualizaPrateleira was set by that call.
    explicit Motor(const TEtiqueta& etq) : TGeraEtiquetaTesteira(etq, false) { validouEtq = true; }
};

class ShelfPlacement : public ::testing::Test {
  protected:
    ShelfPlacement() {
        const std::vector<std::string> prateleiras = {"1, 1, 2, 10",   "2, 2, 1, 10",
                                                      "3, 1, 1, 10",   "4, 1, 0, 20",
                                                      "5, 5, 0, NULL", "6, 2, 0, NULL"};
        // The index plus one must equal the id that opens each string, because the slots below
        // refer to their shelf by it.
        for (std::size_t i = 0; i < prateleiras.size(); ++i) {
            suite.db().execute(
                "INSERT INTO VESKA_PCP.PRATELEIRA (ID_PRATELEIRA, NUMERO_PRATELEIRA, "
                "CORREDOR, SEQUENCIAL_PRODUTO) VALUES (" +
                prateleiras[i] + ")");
            for (int ordem = 1; ordem <= 3; ++ordem) {
                // For the third shelf i is 2, so its slots get ids 31, 32 and 33; an expected id
                // therefore shows both shelf and position.
                const std::string id = std::to_string((i + 1) * 10 + ordem);
                suite.db().execute("INSERT INTO VESKA_PCP.ITEM_PRATELEIRA VALUES (" + id + ", " +
                                   std::to_string(i + 1) + ", " + std::to_string(ordem) +
                                   ", NULL)");
            }
        }
        for (const char* linha : {"101, 'C1'", "102, 'C2'"})
            suite.db().execute(
                std::string("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA) "
                            "VALUES (") +
                linha + ")");
    }

    static TEtiqueta caixa(const std::string& tipo, double produto, const std::string& numero) {
        TEtiqueta etq;
        etq.atualizaPrateleira = true;
        etq.geraLoteEntrada = true;
        etq.tipoPrateleira = tipo;
        etq.sequencialProduto = produto;
        etq.numeroCaixa = numero;
        return etq;
    }
    // Entry 900 is neither test box, so ocupadas leaves these slots out and the expectations list
    // only what the engine placed.
    void ocupa(int slot) {
        suite.db().execute(
            "UPDATE VESKA_PCP.ITEM_PRATELEIRA SET ID_LOTE_ENTRADA = 900 "
            "WHERE ID_ITEM_PRATELEIRA = " +
            std::to_string(slot));
    }
    // The slots holding boxes C1 and C2.
    std::vector<std::vector<Variant>> ocupadas() const {
        return suite.db()
            .select(
                "SELECT ID_ITEM_PRATELEIRA, ID_LOTE_ENTRADA FROM VESKA_PCP.ITEM_PRATELEIRA "
                "WHERE ID_LOTE_ENTRADA IN (101, 102) ORDER BY 1")
            .rows;
    }

    test::SuiteFixture suite;
    test::MensagensOperador mensagens;
};

TEST_F(ShelfPlacement, TwoBoxesFillTheFirstShelfByCorridorAndNumberInOrder) {
    Motor(caixa("P", 10, "C1")).AtualizaPrateleira();
    Motor(caixa("P", 10, "C2")).AtualizaPrateleira();
    // Shelf 3 wins although its id is the highest for product 10: corridor 1 comes before shelf
    // 1's corridor 2, and number 1 before shelf 2's number 2.
    EXPECT_EQ(ocupadas(), (std::vector<std::vector<Variant>>{{31, 101}, {32, 102}}));
}

TEST_F(ShelfPlacement, ShelvesFilledInOrderContinuePastTheHighestTakenSlot) {
    ocupa(32);
    Motor(caixa("P", 10, "C1")).AtualizaPrateleira();
    // Slot 31 is still free but is passed over: the highest taken position is 2, so the box goes
    // to position 3.
    EXPECT_EQ(ocupadas(), (std::vector<std::vector<Variant>>{{33, 101}}));
}

// Shelf 3's latest slot is taken: the box goes to the first free slot of the first shelf,
// not one past the highest taken slot (there is no slot 4).
TEST_F(ShelfPlacement, OnceALatestSlotIsTakenTheFirstFreeSlotIsUsed) {
    ocupa(31);
    ocupa(33);
    Motor(caixa("P", 10, "C1")).AtualizaPrateleira();
    EXPECT_EQ(ocupadas(), (std::vector<std::vector<Variant>>{{32, 101}}));
}

TEST_F(ShelfPlacement, KindChoosesTheShelves) {
    struct Caso {
        const char* tipo;
        double produto;
        std::vector<std::vector<Variant>> esperado;
    };
    // A takes a loose shelf whatever the product, and number 2 (shelf 6) comes before number 5
    // (shelf 5), hence slot 61. An unknown kind or a product without shelves places nothing.
    for (const Caso& c : {Caso{"A", 10, {{61, 101}}}, Caso{"P", 20, {{41, 101}}}, Caso{"X", 10, {}},
                          Caso{"P", 30, {}}}) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.produto));
        // Without this, C1 would still hold its slot from the previous case and show up in the
        // next result.
        suite.db().execute("UPDATE VESKA_PCP.ITEM_PRATELEIRA SET ID_LOTE_ENTRADA = NULL");
        Motor engine(caixa(c.tipo, c.produto, "C1"));
        engine.AtualizaPrateleira();
        EXPECT_EQ(ocupadas(), c.esperado);
        // Finding no shelf is not a failure: the label stays valid in the empty cases too.
        EXPECT_TRUE(engine.validouEtq);
    }
}

TEST_F(ShelfPlacement, FailureUndoesTheEntryQuietlyAndInvalidatesTheLabel) {
    // Makes the shelf lookup fail with ORA-00942, the error for a missing table.
    suite.db().execute("DROP TABLE VESKA_PCP.PRATELEIRA");
    Motor engine(caixa("P", 10, "C1"));
    // Set by hand because the fixture inserted entry 101 directly; the cancellation row must carry
    // this id.
    engine.etiqueta.idLoteEntradaGerado = 101.0;
    engine.AtualizaPrateleira();

    EXPECT_FALSE(engine.validouEtq);
    EXPECT_TRUE(mensagens.mostradas().empty());
    const auto cancelado = suite.db()
                               .select(
                                   "SELECT ID_LOTE_ENTRADA, MOTIVO "
                                   "FROM VESKA_PCP.LOTE_ENTRADA_CANCELADO")
                               .rows;
    // Stops here if no row was written, since the checks below index the first one.
    ASSERT_EQ(cancelado.size(), 1u);
    EXPECT_EQ(cancelado[0][0], Variant(101));
    EXPECT_TRUE(cancelado[0][1].toString().starts_with("01-ORA-00942"))
        << cancelado[0][1].toString();
}

}  // namespace
}  // namespace veska::labels
