// Product acceptance: the product details, the proposals of an accepted product (pieces,
// lot, weight range, standard weight, printed date) and what it arms for the weighing.
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "host/standard_message.h"
#include "station/entry_rules.h"
#include "station/station_window.h"
#include "station_fixture.h"

namespace veska::station {
namespace {

// The tests bring a station to an accepted product and compare what it proposes, shows and arms
// with the rows that SQL statements changed beforehand. Two of them call the rules for pieces and
// weight range directly; the others sign on, let the window read the changed rows and look at its
// widgets, its state or the database. Dialogs open in the middle of an entry, so their answers are
// registered before the product is typed. Row changes come before the entry that should see them,
// and the collected errors are checked last.
TEST(PieceProposal, FollowsLabelsPortionedCodesSlaughterLotsAndTheLinesPieceEntry) {
    struct Caso {
        const char* nome;
        SituacaoPecas s;
        PropostaPecas esperada;
    };
    // Starts each case from the same situation and changes just the fields the case is about, so
    // the unchanged base (2 to 6 pieces, package value 4) is itself the item range case.
    const auto caso = [](auto ajusta) {
        SituacaoPecas s{.informaPecas = true, .minimo = 2, .maximo = 6, .embalagem = 4};
        ajusta(s);
        return s;
    };
    // The cases also fix the precedence. Internal labels win over a portioned code when both are
    // set, and a portioned code wins over a visible slaughter lot. A real range proposes its upper
    // end, 6; with equal ends (6 and 6) or a minimum of 0 there is no range to choose from and the
    // package value 4 is proposed instead.
    const Caso casos[] = {
        {"internal labels",
         caso([](auto& s) { s.exigeEtiquetaInterna = s.porcionado = true; }),
         {1, false, true}},
        {"portioned",
         caso([](auto& s) { s.porcionado = s.loteAbateVisivel = true, s.pecasPorcionado = 12; }),
         {12, false, false}},
        {"slaughter lot", caso([](auto& s) { s.loteAbateVisivel = true; }), {0, false, false}},
        {"item range", caso([](auto&) {}), {6, true, false}},
        {"equal ends", caso([](auto& s) { s.minimo = 6; }), {4, true, false}},
        {"open minimum", caso([](auto& s) { s.minimo = 0; }), {4, true, false}},
        {"no piece entry", caso([](auto& s) { s.informaPecas = false; }), {1, false, true}},
    };
    for (const auto& c : casos) {
        const PropostaPecas p = propostaPecas(c.s);
        EXPECT_EQ(p.pecas, c.esperada.pecas) << c.nome;
        EXPECT_EQ(p.editavel, c.esperada.editavel) << c.nome;
        EXPECT_EQ(p.cinza, c.esperada.cinza) << c.nome;
    }
}

// A limit of 0 means the item has none, and each end falls back on its own: for a gross weight of
// 10, a minimum of 5 alone gives 5 to 17 and a maximum of 30 alone gives 7 to 30. With tendal set
// the item limits lose even when both are filled, so 5 and 30 still give 9 to 19.
TEST(WeightRange, ItemLimitsOrAShareOfTheGrossWeight) {
    struct Caso {
        double minimo, maximo;
        bool tendal;
        FaixaPeso esperada;
    };
    for (const Caso& c :
         {Caso{0, 0, false, {7, 17}}, Caso{0, 0, true, {9, 19}}, Caso{5, 0, false, {5, 17}},
          Caso{0, 30, false, {7, 30}}, Caso{5, 30, true, {9, 19}}}) {
        const FaixaPeso f = faixaPeso(10, c.minimo, c.maximo, c.tendal);
        EXPECT_DOUBLE_EQ(f.minimo, c.esperada.minimo) << c.minimo << " " << c.tendal;
        EXPECT_DOUBLE_EQ(f.maximo, c.esperada.maximo) << c.maximo << " " << c.tendal;
    }
}

class ProductAcceptanceTest : public StationTest {
  protected:
    // The backend is a parameter so that the same fixture serves the TEST_F cases on the default
    // SQLite and the TEST_P cases on the suite's backends.
    explicit ProductAcceptanceTest(db::dialect::Target banco = db::dialect::Target::Sqlite)
        : StationTest(banco) {
        // Standard messages are accepted at once, since an unanswered dialog would hold up the
        // entry, and their texts are kept for padrao().
        dialogos.get()->answer(ui::DialogMatch{"TF_MensagemPadrao", {}, {}}, [this](QDialog* d) {
            padroes.push_back(qobject_cast<host::TF_MensagemPadrao*>(d)->lblMsg->text());
            return static_cast<int>(QDialog::Accepted);
        });
    }
    // F1 comes first because the product box takes entries only after production has started. The
    // window is made active because Qt gives keyboard focus to widgets of the active window, and
    // digita() depends on focus moving.
    void naProducao(int linha, const std::function<void(TF_ImpressaoEtiquetas&)>& passos) {
        entra("operador", linha, [&](TF_ImpressaoEtiquetas& e) {
            QApplication::setActiveWindow(&e);
            QTest::keyClick(&e, Qt::Key_F1);
            passos(e);
        });
    }
    // Leaving the box is what enters the product: the text is set while Edit2 has the focus, then
    // the focus moves to a button. The callers read the result on the next line, so the entry has
    // to be complete when this returns.
    static void digita(TF_ImpressaoEtiquetas& e, const QString& texto) {
        e.Edit2->setFocus();
        e.Edit2->setText(texto);
        e.BitBtn3->setFocus();
    }
    // Counts the station messages whose text contains `texto`.
    std::shared_ptr<int> mensagem(const QString& texto) {
        // The counter is shared because the handler stays registered after this method returns,
        // while the test reads the count later.
        auto vezes = std::make_shared<int>(0);
        dialogos.get()->answer(ui::DialogMatch{"TF_ImpressaoEtiquetasMensagem", {}, texto},
                               [vezes](QDialog*) {
                                   ++*vezes;
                                   return static_cast<int>(QDialog::Accepted);
                               });
        return vezes;
    }
    // Matches a part of the text, so a test need not spell out the whole message.
    bool padrao(const QString& texto) const {
        for (const auto& t : padroes)
            if (t.contains(texto)) return true;
        return false;
    }
    // Texts in the order shown. They add up over all entries of one test, and a new test starts
    // with an empty list because GoogleTest builds a new fixture for it.
    std::vector<QString> padroes;
};

class ProductAcceptanceNosBancos : public test::OnSuiteBackends<ProductAcceptanceTest> {};
VESKA_ON_SUITE_BACKENDS(ProductAcceptanceNosBancos);

// The weight floor of a box on the scale, the internal-label rule and the expiry date, by
// what the item, the order, the product and the destination hold.
TEST_P(ProductAcceptanceNosBancos, ProductDetailsDeriveWeightFloorInternalLabelsAndExpiry) {
    struct Caso {
        const char* nome;
        std::vector<std::string> preparo;
        // 0 stands for opening the details without an item.
        int item;
        double limite;
        int exige;
    };
    // With a gross weight of 20.8 kg, a 10 percent packaging variation gives 20.8 x 0.9 = 18.72,
    // no item gives 30 percent, 6.24, and the carcass line gives 10 percent, 2.08, although the
    // item still holds a minimum of 5. Without a gross weight the floor is 0, again despite that
    // minimum. The label rule takes effect only with OPERACAO 'P', either from the product or from
    // the destination reached through the sales order.
    const Caso casos[] = {
        {"item minimum", {}, 1, 5, 0},
        {"item packaging variation",
         {"UPDATE VESKA_PCP.ITEM_TABELA_PCP SET LIMITE_MINIMO_PESO = NULL, "
          "PERCENTUAL_VARIACAO_EMBALAGEM = 10 WHERE ID_ITEM_TABELA_PCP = 1"},
         1,
         18.72,
         0},
        {"no item", {}, 0, 6.24, 0},
        {"carcass product",
         {"UPDATE VESKA_VEN.PRODUTO SET ID_LINHA = 303 WHERE SEQUENCIAL_PRODUTO = 1"},
         1,
         2.08,
         0},
        {"no gross weight",
         {"UPDATE VESKA_VEN.PRODUTO SET PESO_BRUTO = NULL WHERE SEQUENCIAL_PRODUTO = 1"},
         1,
         0,
         0},
        {"product needs labels on a production order",
         {"UPDATE VESKA_VEN.PRODUTO SET EXIGE_ETIQUETA_INTERNA = 1 WHERE SEQUENCIAL_PRODUTO = 1",
          "UPDATE VESKA_PCP.TABELA_PCP SET OPERACAO = 'P' WHERE ID_TABELA_PCP = 1"},
         1,
         5,
         1},
        {"product needs labels on another operation",
         {"UPDATE VESKA_VEN.PRODUTO SET EXIGE_ETIQUETA_INTERNA = 1 WHERE SEQUENCIAL_PRODUTO = 1"},
         1,
         5,
         0},
        {"the order's sales destination needs labels",
         {"UPDATE VESKA_PCP.TABELA_PCP SET OPERACAO = 'P', ID_ORDEM_VENDA = 300 "
          "WHERE ID_TABELA_PCP = 1"},
         1,
         5,
         1},
    };
    // The destination and its sales order stay unused until the last case links them to the
    // production order.
    sql("INSERT INTO VESKA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, EXIGE_ETIQUETA_INTERNA) "
        "VALUES (301, 1)");
    sql("INSERT INTO VESKA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, ID_DESTINO_ABATE) VALUES (300, 301)");
    // Restores every column that the cases change, so no case depends on the one before it. Both
    // item dates get 10 days of validity but lie nine days apart, which shows the date the expiry
    // was counted from.
    const auto base = [this] {
        sql("UPDATE VESKA_VEN.PRODUTO SET ID_LINHA = 300, PESO_BRUTO = 20.8, "
            "EXIGE_ETIQUETA_INTERNA = NULL, CALCULA_VALIDADE_SOBRE = 'E' "
            "WHERE SEQUENCIAL_PRODUTO = 1");
        sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET LIMITE_MINIMO_PESO = 5, "
            "PERCENTUAL_VARIACAO_EMBALAGEM = NULL, DATA_ETIQUETA = TO_DATE('10/12/2026', "
            "'DD/MM/YYYY'), "
            "DATA_ABATE = TO_DATE('01/12/2026', 'DD/MM/YYYY'), DIAS_VALIDADE = 10 WHERE "
            "ID_ITEM_TABELA_PCP = 1");
        sql("UPDATE VESKA_PCP.TABELA_PCP SET OPERACAO = 'PR', ID_ORDEM_VENDA = NULL "
            "WHERE ID_TABELA_PCP = 1");
    };
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        const auto abre = [&e](int item) {
            // The details are opened directly, without typing a product, and item 0 becomes an
            // empty variant rather than the number 0.
            e.abreDetalhesProduto(1, item ? db::Variant(item) : db::Variant(), "1001");
        };
        for (const auto& c : casos) {
            base();
            for (const auto& s : c.preparo) sql(s);
            abre(c.item);
            // A fatal assertion inside the lambda leaves only the lambda: the remaining cases are
            // skipped, but the check of the collected errors still runs.
            ASSERT_FALSE(e.Q_DetalhesProduto.isEmpty()) << c.nome;
            // The tolerance is half a gram, because the floor is a product of fractions that
            // binary numbers cannot hold exactly.
            EXPECT_NEAR(e.estado.pesagem.limite_peso, c.limite, 0.0005) << c.nome;
            EXPECT_EQ(e.detalhe("EXIGE_ETIQUETA_INTERNA").toInt(), c.exige) << c.nome;
            // The dates and the days of validity come from the item's row, so the expiry is
            // compared only when an item was given. With 'E' it is the label date plus 10 days:
            // 10/12 becomes 20/12.
            if (c.item) {
                EXPECT_EQ(e.detalhe("data_validade").toDateTime().value,
                          db::TDateTime::fromDate(2026, 12, 20).value)
                    << c.nome;
            }
        }
        base();
        // With 'A' the same 10 days count from the slaughter date, so 01/12 becomes 11/12.
        sql("UPDATE VESKA_VEN.PRODUTO SET CALCULA_VALIDADE_SOBRE = 'A' "
            "WHERE SEQUENCIAL_PRODUTO = 1");
        abre(1);
        EXPECT_EQ(e.detalhe("data_validade").toDateTime().value,
                  db::TDateTime::fromDate(2026, 12, 11).value);
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A gross weight of 10 kg without item limits: 7 to 17 kg net on an offal line, 9 to 19 kg
// on the carcass line. Pieces come from the item's range; re-entering the same product keeps
// the operator's count and lot; a product of another sales line is refused on carcass lines.
TEST_F(ProductAcceptanceTest, WeightRangeAndPiecesAndReenteringTheSameProduct) {
    sql("UPDATE VESKA_VEN.PRODUTO SET PESO_BRUTO = 10 WHERE SEQUENCIAL_PRODUTO IN (100, 101)");
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QTD_MINIMA_PECAS = 2, QTD_MAXIMA_PECAS = 6 "
        "WHERE ID_ITEM_TABELA_PCP = 100");
    naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
        digita(e, "3001");
        EXPECT_DOUBLE_EQ(e.estado.peso_minimo, 7);
        EXPECT_DOUBLE_EQ(e.estado.peso_maximo, 17);
        EXPECT_EQ(e.AdrockSpinEdit1->value(), 6);
        EXPECT_FALSE(e.AdrockSpinEdit1->isReadOnly());
        EXPECT_TRUE(e.estado.pesagem.pesagemAtiva);
        // Both values differ from what the station proposed, so a second entry that ran the
        // proposals again would show up as 6 pieces or another lot.
        e.AdrockSpinEdit1->setValue(3);
        e.Label22->setText("77");
        digita(e, "3001");
        EXPECT_EQ(e.AdrockSpinEdit1->value(), 3);
        EXPECT_EQ(e.Label22->text(), "77");
        EXPECT_TRUE(e.estado.pesagem.pesagemAtiva);
    });
    naProducao(4, [&](TF_ImpressaoEtiquetas& e) {
        digita(e, "4001");
        EXPECT_DOUBLE_EQ(e.estado.peso_minimo, 9);
        EXPECT_DOUBLE_EQ(e.estado.peso_maximo, 19);
        EXPECT_EQ(e.Label5->text(), "QUARTO TRASEIRO BOVINO");
    });
    // Only the product's sales line changes here; its order and item stay as they were, so the
    // refusal comes from the line check alone.
    sql("UPDATE VESKA_VEN.PRODUTO SET ID_LINHA = 302 WHERE SEQUENCIAL_PRODUTO = 101");
    const auto outraLinha =
        mensagem("Este Produto não pertence à Linha de Produto Carne com Osso!");
    naProducao(4, [&](TF_ImpressaoEtiquetas& e) { digita(e, "4001"); });
    EXPECT_EQ(*outraLinha, 1);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The item's lot must have a description: without one the entry stops and the scale stays
// disarmed.
TEST_F(ProductAcceptanceTest, AnItemLotWithoutDescriptionStopsTheEntry) {
    sql("UPDATE VESKA_PCP.PARAMETRO_LOTE SET DESCRICAO = NULL WHERE ID_PARAMETRO_LOTE = 1");
    // Starts as true, so the expected false can only come from the station's state after the
    // entry.
    bool ativa = true;
    QString lote;
    naProducao(1, [&](TF_ImpressaoEtiquetas& e) {
        digita(e, "1001");
        ativa = e.estado.pesagem.pesagemAtiva;
        lote = e.Label22->text();
    });
    EXPECT_TRUE(
        padrao("Parametro Lote Inválido!\rVerifique se a Descrição esta informada no "
               "Lote: 1"));
    EXPECT_FALSE(ativa);
    // The lot number is already on the label when the missing description stops the entry, so a
    // filled label does not mean an accepted product.
    EXPECT_EQ(lote, "1");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A product without packaging and a workstation without serial port for a product without
// standard weight are told so; the entry goes on.
TEST_F(ProductAcceptanceTest, PackagingAndSerialPortMessagesLetTheEntryGoOn) {
    sql("UPDATE VESKA_VEN.PRODUTO SET ID_EMBALAGEM = NULL WHERE SEQUENCIAL_PRODUTO = 100");
    sql("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET TERMINAL_SEM_PORTA_SERIAL = 1 "
        "WHERE ESTACAO = 'ESTACAO-LINHA'");
    // Each notice has its own counter, which shows that one entry raises both, once each.
    const auto embalagem = mensagem("Este produto não possui embalagem! Favor rever o cadastro!");
    const auto serial = mensagem("Este terminal está configurado para não usar porta serial.");
    QString descricao;
    naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
        digita(e, "3001");
        descricao = e.Label5->text();
    });
    EXPECT_EQ(*embalagem, 1);
    EXPECT_EQ(*serial, 1);
    // The description is the sign that the entry went on past both messages.
    EXPECT_EQ(descricao, "CORACAO BOVINO");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A user who uses standard weight gets it by the product's kind: automatic ticks "Peso
// Padrão" and proposes net plus tare; variable ticks "Peso Padrão Variável"; a surplus lot
// weighs automatic products on the scale.
TEST_F(ProductAcceptanceTest, StandardWeightFollowsTheProductsKindAndTheLot) {
    // The user's flag and the product's flag are both set here and stay set, so the cases differ
    // only in the product's kind and the lot.
    sql("UPDATE VESKA_RH.FUNCIONARIO SET UTILIZA_PESO_PADRAO = 1 WHERE USERNAME = 'OPERADOR'");
    sql("UPDATE VESKA_VEN.PRODUTO SET PERMITE_PESO_PADRAO = 1, PESO_LIQUIDO = 10 "
        "WHERE SEQUENCIAL_PRODUTO = 1");
    struct Caso {
        const char* tipo;
        int sobra;
        bool padrao, variavel;
    };
    // The surplus case repeats kind 'A', which ticked the box in the first case, so the lot alone
    // turns the standard weight off.
    for (const Caso& c :
         {Caso{"A", 0, true, false}, Caso{"V", 0, false, true}, Caso{"A", 1, false, false}}) {
        sql(std::string("UPDATE VESKA_VEN.PRODUTO SET TIPO_PESO_PADRAO = '") + c.tipo +
            "' WHERE SEQUENCIAL_PRODUTO = 1");
        sql("UPDATE VESKA_PCP.PARAMETRO_LOTE SET SOBRA_PRODUCAO = " + std::to_string(c.sobra) +
            " WHERE ID_PARAMETRO_LOTE = 1");
        naProducao(1, [&](TF_ImpressaoEtiquetas& e) {
            digita(e, "1001");
            EXPECT_EQ(e.CheckBox5->isChecked(), c.padrao) << c.tipo << c.sobra;
            // The plain box is hidden only for the variable kind; on a surplus lot it stays
            // visible but unticked. isVisibleTo asks whether the box would show if the window did,
            // so the result does not depend on the window being on screen.
            EXPECT_EQ(e.CheckBox5->isVisibleTo(&e), !c.variavel) << c.tipo << c.sobra;
            EXPECT_EQ(e.cbPesoPadraoVariavel->isChecked(), c.variavel) << c.tipo << c.sobra;
            EXPECT_EQ(e.CheckBox1->isEnabled(), c.padrao) << c.tipo << c.sobra;
            if (c.padrao) {
                EXPECT_FALSE(e.CheckBox2->isChecked());
                EXPECT_DOUBLE_EQ(e.ndtPesoPadrao->value(), 10.8);  // net plus the 0.8 box
            }
        });
    }
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A portioned code fixes the printed date to its own; on production orders the domestic
// destination decides piece control and whether the date follows the slaughter date.
TEST_P(ProductAcceptanceNosBancos, PrintedDateFollowsPortionedCodesAndTheDestination) {
    QDate data;
    // Both flags start opposite to the expected values, so a callback that never ran would fail
    // the test.
    bool editor = true, fixa = false;
    naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
        // The last eight digits are the date as day, month and year, so 14122026 is 14/12/2026.
        // The literal is split only for reading; the compiler joins both parts into one code.
        digita(e,
               "F00003001012500010000012"
               "14122026");
        data = e.AdrockDateTimeEdit1->date();
        editor = e.AdrockDateTimeEdit1->isEnabled();
        fixa = e.cbDataFixa->isChecked();
    });
    EXPECT_EQ(data, QDate(2026, 12, 14));
    EXPECT_FALSE(editor);
    EXPECT_TRUE(fixa);

    // The item's production date is the printed date.
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET DATA_PRODUCAO = TO_DATE('12/12/2026', "
        "'DD/MM/YYYY') WHERE ID_ITEM_TABELA_PCP = 100");
    naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
        digita(e, "3001");
        data = e.AdrockDateTimeEdit1->date();
    });
    EXPECT_EQ(data, QDate(2026, 12, 12));

    sql("UPDATE VESKA_PCP.TABELA_PCP SET OPERACAO = 'P' WHERE ID_TABELA_PCP = 3");
    sql("UPDATE VESKA_PEC.DESTINO_ABATE SET UTILIZA_CONTROLE_PECA = 1, "
        "DATA_PRODUCAO_DATA_ABATE = 1 WHERE ID_DESTINO_ABATE = 300");
    // The item keeps its production date of 12/12 from the step before, so a printed date of 11/12
    // shows that the slaughter date wins once the destination asks for it.
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET DATA_ABATE = TO_DATE('11/12/2026', 'DD/MM/YYYY') "
        "WHERE ID_ITEM_TABELA_PCP = 100");
    // The line's switch turns off piece control and its group box but leaves the date rule alone,
    // so the date checks are the same in both passes.
    for (int desativa : {0, 1}) {
        sql("UPDATE VESKA_PCP.LINHA_PRODUCAO SET DESATIVAR_CONTROLE_PC_PRODUZ = " +
            std::to_string(desativa) + " WHERE ID_LINHA_PRODUCAO = 3");
        naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
            digita(e, "3001");
            EXPECT_EQ(e.estado.utilizaControlePC, desativa == 0);
            EXPECT_EQ(e.gbRastreabilidadePc->isVisibleTo(&e), desativa == 0);
            EXPECT_TRUE(e.estado.DataProducaoDataAbate);
            EXPECT_EQ(e.AdrockDateTimeEdit1->date(), QDate(2026, 12, 11));
            EXPECT_FALSE(e.Checkbox_Data->isChecked());
        });
    }
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// An automatic print checks the produced quantity: the box that completes the item closes it.
TEST_F(ProductAcceptanceTest, AnAutomaticPrintClosesTheItemAtItsQuantity) {
    // Counted in units with a quantity of 1, a single box completes the item.
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET TIPO_UNIDADE_MEDIDA = 'U', "
        "QUANTIDADE_PRODUZIR = 1 WHERE ID_ITEM_TABELA_PCP = 100");
    naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
        digita(e, "3001");
        // The box is stored after the product was entered, so the item is still open at the entry
        // and the quantity is first reached when printing checks it.
        sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
            "SEQUENCIAL_PRODUTO, PESO, PRODUCAO, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, "
            "NOME_TERMINAL, DATA_ETIQUETA) VALUES (300, '300', 100, 10, 1, 3, 100, 'X', SYSDATE)");
        e.CheckBox2->setChecked(false);
        e.DisparaImpressao();
    });
    EXPECT_EQ(
        valor("SELECT SITUACAO FROM VESKA_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 100"),
        "C");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// Internal labels read for the box belong to its product: another product asks first, and
// "No" puts the product back.
TEST_F(ProductAcceptanceTest, AnotherProductAsksBeforeDroppingTheLabelsRead) {
    const ui::DialogMatch pergunta{"QMessageBox", {}, "cancela todas as etiqueta lidas"};
    dialogos.get()->answer(pergunta, ui::No);
    naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
        digita(e, "3001");
        // The label goes straight into the station's state, without a scan. Its digits 11 to 18
        // are 00003001, the product entered above.
        e.estado.etiquetaInterna.push_back({1, 3001, "1234567890000030011234"});
        digita(e, "5001");
        EXPECT_EQ(e.Edit2->text(), "3001");
        EXPECT_EQ(e.estado.etiquetaInterna.size(), 1u);
        // The same question now gets Yes; the test counts on this newer answer replacing the No
        // registered before the entry.
        dialogos.get()->answer(pergunta, ui::Yes);
        digita(e, "5001");
        EXPECT_TRUE(e.estado.etiquetaInterna.empty());
        // Once the labels are dropped, the piece count starts again from 0.
        EXPECT_EQ(e.AdrockSpinEdit1->value(), 0);
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

}  // namespace
}  // namespace veska::station
