// Production orders of the station: the production day, the order box, item and order
// closing with the move to the next order, and the box summary.
#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "labels/order_statements.h"
#include "station/station_window.h"
#include "station_fixture.h"

namespace veska::station {
namespace {

// The tests follow an order from the production day to its closing, mostly by typing a product
// into a running station and reading the order box, the grids or the stored status. Boxes are
// written straight into the entry table, so quantities are reached without printing. An entry ties
// the station to an order item; the quantity check then works on that item, and the next entry
// looks for an order again. That is why the tests type the product before they call the check, and
// type it again to see the move to another order.
TEST(ProductionDay, BeforeTheDayStartItIsYesterday) {
    // The clock reads 05:59 in all cases while the hour is passed separately. The 23:59 case
    // therefore shows that the hour argument decides, and the clock gives only the date.
    const db::TDateTime agora = db::TDateTime::fromDateTime(2026, 12, 15, 5, 59, 0);
    const double hoje = db::TDateTime::fromDate(2026, 12, 15).value;
    struct Caso {
        const char* inicio;
        const char* hora;
        double dia;
    };
    // The start hour itself belongs to the new day: 05:59 is still yesterday, 06:00 is today. An
    // empty start means no shift, so 00:10 is today. The exact comparison with a whole day number
    // also requires the time of day to be dropped.
    for (const Caso& c : {Caso{"06:00", "05:59", hoje - 1}, Caso{"06:00", "06:00", hoje},
                          Caso{"", "00:10", hoje}, Caso{"06:00", "23:59", hoje}})
        EXPECT_EQ(ordens::diaProducao(c.inicio, c.hora, agora).value, c.dia)
            << c.inicio << " " << c.hora;
}

class ProductionOrdersTest : public StationTest {
  protected:
    using StationTest::StationTest;

    void naProducao(int linha, const std::function<void(TF_ImpressaoEtiquetas&)>& passos) {
        entra("operador", linha, [&](TF_ImpressaoEtiquetas& e) {
            QApplication::setActiveWindow(&e);
            QTest::keyClick(&e, Qt::Key_F1);
            passos(e);
        });
    }
    static void digita(TF_ImpressaoEtiquetas& e, const QString& texto) {
        e.Edit2->setFocus();
        // Clearing first makes typing the same product again a real change of text; QLineEdit
        // reports no change when the new text equals the old.
        e.Edit2->clear();
        e.Edit2->setText(texto);
        e.BitBtn3->setFocus();
    }
    // One production entry of item 100 (order 3) with `peso` kilograms.
    void caixa(int id, double peso, int producao = 1, const std::string& terminal = "X") {
        // The box number and the time both come from the id: 101 gives box 100101 at 10:11. The
        // remainder keeps the minute between 10 and 59, but it wraps at multiples of 50, so a
        // higher id is newer only within the same fifty.
        sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
            "SEQUENCIAL_PRODUTO, PESO, PRODUCAO, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, "
            "NOME_TERMINAL, DATA_ETIQUETA) VALUES (" +
            std::to_string(id) + ", '" + std::to_string(100000 + id) + "', 100, " +
            std::to_string(peso) + ", " + std::to_string(producao) + ", 3, 100, '" + terminal +
            "', TO_DATE('15/12/2026 10:" + std::to_string(10 + id % 50) +
            "', 'DD/MM/YYYY HH24:MI'))");
    }
};

class ProductionOrdersNosBancos : public test::OnSuiteBackends<ProductionOrdersTest> {};
VESKA_ON_SUITE_BACKENDS(ProductionOrdersNosBancos);

// The item closes when its boxes (unit 'U') or kilograms reach the quantity to produce,
// compared in whole grams; entries that are not production do not count. The order closes
// with its last item.
TEST_P(ProductionOrdersNosBancos, TheItemClosesAtItsQuantityAndTheOrderWithItsLastItem) {
    struct Caso {
        const char* unidade;
        double quantidade;
        std::vector<double> pesos;
        int naoProducao;  // boxes with PRODUCAO = 0 besides
        const char* item;
        const char* ordem;
    };
    // In binary arithmetic 0.1 + 0.7 falls just short of 0.8, so the third case closes only
    // because the comparison is made in whole grams, 800 against 800. In the first and last cases
    // the extra box would reach the quantity if entries that are not production were counted.
    const Caso casos[] = {
        {"U", 2, {10.0}, 1, "A", "A"},
        {"U", 2, {10.0, 12.0}, 0, "C", "I"},
        {"K", 0.8, {0.1, 0.7}, 0, "C", "I"},
        {"K", 0.8, {0.1, 0.6}, 1, "A", "A"},
    };
    // Runs on across the cases, so ids and box numbers are not reused within the test.
    int id = 100;
    for (const Caso& c : casos) {
        // A case that closes the item leaves it at 'C' and its order at 'I', so both are opened
        // again before the next one, and the boxes are deleted.
        sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'A', TIPO_UNIDADE_MEDIDA = '" +
            std::string(c.unidade) + "', QUANTIDADE_PRODUZIR = " + std::to_string(c.quantidade) +
            " WHERE ID_ITEM_TABELA_PCP = 100");
        sql("UPDATE VESKA_PCP.TABELA_PCP SET SITUACAO = 'A', DATA_ENCERRAMENTO = NULL "
            "WHERE ID_TABELA_PCP = 3");
        sql("DELETE FROM VESKA_PCP.LOTE_ENTRADA");
        for (double peso : c.pesos) caixa(++id, peso);
        for (int i = 0; i < c.naoProducao; ++i) caixa(++id, 5.0, 0);
        bool aberta = false;
        naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
            digita(e, "3001");
            aberta = e.Label5->text() == "CORACAO BOVINO";
            e.VerificaQuantidadeProduzida();
        });
        // Without an entered item the status checks would prove nothing, so the test stops here.
        ASSERT_TRUE(aberta);
        const std::string rotulo = std::string(c.unidade) + " " + std::to_string(c.quantidade);
        EXPECT_EQ(valor("SELECT SITUACAO FROM VESKA_PCP.ITEM_TABELA_PCP "
                        "WHERE ID_ITEM_TABELA_PCP = 100"),
                  c.item)
            << rotulo;
        EXPECT_EQ(valor("SELECT SITUACAO FROM VESKA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 3"),
                  c.ordem)
            << rotulo;
    }
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// With its item closed, the next box of the product goes to the line's next order.
TEST_F(ProductionOrdersTest, AfterTheItemClosesTheProductMovesToTheNextOrder) {
    // The second order is on the same line with an active item for the same product, which makes
    // it a candidate as soon as the first one drops out.
    sql("INSERT INTO VESKA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, SITUACAO, OPERACAO, "
        "PRIORIDADE, DATA_PROGRAMACAO, ID_LINHA_PRODUCAO, CODIGO_EMPRESA, ORIGEM) "
        "VALUES (103, 'Miúdos extra', 'A', 'PR', 2, TRUNC(SYSDATE), 3, 1, 'M')");
    sql("INSERT INTO VESKA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "SEQUENCIAL_PRODUTO, SITUACAO, QUANTIDADE_PRODUZIR, PRIORIDADE_PRODUCAO, "
        "TIPO_UNIDADE_MEDIDA) VALUES (103, 103, 100, 'A', 50, 1, 'U')");
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET TIPO_UNIDADE_MEDIDA = 'U', "
        "QUANTIDADE_PRODUZIR = 1 WHERE ID_ITEM_TABELA_PCP = 100");
    // The box already fills the quantity of 1, but the item stays active until the check runs, so
    // the first entry still lands on order 3.
    caixa(100, 10.0);
    QString antes, depois;
    double item = 0;
    naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
        digita(e, "3001");
        antes = e.cmbPrioridadeOP->currentText();
        e.VerificaQuantidadeProduzida();
        // The check closes the item but the test does not expect it to change the order box; the
        // move is read after this second entry.
        digita(e, "3001");
        depois = e.cmbPrioridadeOP->currentText();
        item = e.Q_DetalhesProduto.fieldByName("id_item_tabela_pcp").asFloat();
    });
    EXPECT_EQ(antes, "3 - Miúdos do dia");
    EXPECT_EQ(depois, "103 - Miúdos extra");
    EXPECT_EQ(item, 103);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The order box lists every candidate order when the line lets the operator choose, and
// only the first one, disabled, otherwise.
TEST_F(ProductionOrdersTest, TheOrderBoxIsOpenToChoiceOnlyWhenTheLineAllowsIt) {
    sql("INSERT INTO VESKA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, SITUACAO, OPERACAO, "
        "PRIORIDADE, DATA_PROGRAMACAO, ID_LINHA_PRODUCAO, CODIGO_EMPRESA, ORIGEM) "
        "VALUES (103, 'Miúdos extra', 'A', 'PR', 2, TRUNC(SYSDATE), 3, 1, 'M')");
    sql("INSERT INTO VESKA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "SEQUENCIAL_PRODUTO, SITUACAO, QUANTIDADE_PRODUZIR, PRIORIDADE_PRODUCAO) "
        "VALUES (103, 103, 100, 'A', 50, 1)");
    for (int permite : {0, 1}) {
        sql("UPDATE VESKA_PCP.LINHA_PRODUCAO SET PERMITE_SELECIONAR_OP = " +
            std::to_string(permite) + " WHERE ID_LINHA_PRODUCAO = 3");
        // Starts opposite to the expected value, so a callback that never ran would fail.
        bool habilitada = !permite;
        int itens = 0;
        QString escolhida;
        naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
            digita(e, "3001");
            habilitada = e.cmbPrioridadeOP->isEnabled();
            // Counts the candidates in the query itself, skipping rows without an item, and leaves
            // the cursor at the end.
            for (e.Q_OrdemProducao.first(); !e.Q_OrdemProducao.eof(); e.Q_OrdemProducao.next())
                itens += e.Q_OrdemProducao.fieldByName("id_item_tabela_pcp").isNull() ? 0 : 1;
            if (!permite) return;
            // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so
            // the signal is sent by hand.
            e.cmbPrioridadeOP->setCurrentIndex(1);
            Q_EMIT e.cmbPrioridadeOP->activated(1);
            digita(e, "3001");  // the same product keeps the operator's order
            escolhida = e.cmbPrioridadeOP->currentText();
        });
        EXPECT_EQ(habilitada, permite == 1);
        EXPECT_EQ(itens, permite ? 2 : 1) << "PERMITE_SELECIONAR_OP " << permite;
        if (permite) {
            EXPECT_EQ(escolhida, "103 - Miúdos extra");
        }
    }
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

TEST_P(ProductionOrdersNosBancos, TheSummaryShowsThisTerminalsBoxesOfTheOrderNewestFirst) {
    std::vector<QStringList> linhas;
    naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
        // The boxes are stored inside the callback because the terminal's name is known only from
        // the running station, and before the entry so that the summary finds them.
        caixa(101, 1234.5, 1, e.estado.nomeTerminal);
        caixa(102, 20.25, 1, e.estado.nomeTerminal);
        caixa(103, 7.0, 1, "OUTRA-ESTACAO");
        digita(e, "3001");
        auto* grade = e.DBCtrlGrid1->findChild<QTableWidget*>();
        // Without a grid the list stays empty and the size check below fails, instead of a null
        // pointer being used.
        if (!grade) return;
        for (int l = 0; l < grade->rowCount(); ++l) {
            QStringList linha;
            for (int c = 0; c < grade->columnCount(); ++c) linha << grade->item(l, c)->text();
            linhas.push_back(linha);
        }
    });
    ASSERT_EQ(linhas.size(), 2u);
    // Id 102 comes first because its time, 10:12, is later than 10:11. Weights show three decimals
    // and a comma for thousands. The third box belongs to another terminal and is left out.
    EXPECT_EQ(linhas[0], QStringList({"100102", "20.250", "10:12", "3001"}));
    EXPECT_EQ(linhas[1], QStringList({"100101", "1,234.500", "10:11", "3001"}));
}

// Lines with process steps list the products of the order and process with what they
// produced, in the chosen order; clicking a product enters it.
TEST_F(ProductionOrdersTest, TheProgressGridListsTheOrdersProductsAndAClickEntersOne) {
    sql("UPDATE VESKA_VEN.PRODUTO SET PESO_BRUTO = 20 WHERE CODIGO_PRODUTO = '1002'");
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET TIPO_UNIDADE_MEDIDA = 'C', "
        "QUANTIDADE_PRODUZIR = 100 WHERE ID_ITEM_TABELA_PCP = 2");
    sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO, "
        "PRODUCAO, ID_TABELA_PCP, ID_ITEM_TABELA_PCP) VALUES (150, 1, 1500.5, 1, 1, 1)");
    std::vector<QStringList> porDescricao, maisProduzido;
    QString descricao;
    naProducao(1, [&](TF_ImpressaoEtiquetas& e) {
        // The fourth column holds a progress bar instead of text, so its value and caption are
        // read from the widget; a question mark stands for a missing bar and makes the comparison
        // fail.
        const auto le = [&e](std::vector<QStringList>& linhas) {
            auto* grade = e.ctrlProdutos->findChild<QTableWidget*>();
            if (!grade) return;
            for (int l = 0; l < grade->rowCount(); ++l) {
                const auto* barra = qobject_cast<QProgressBar*>(grade->cellWidget(l, 3));
                linhas.push_back({grade->item(l, 0)->text(), grade->item(l, 1)->text(),
                                  grade->item(l, 2)->text(),
                                  barra ? QString::number(barra->value()) : "?",
                                  barra ? barra->format() : "?"});
            }
        };
        le(porDescricao);
        // The choice needs its signal sent by hand, as in the order box. The grid is then looked
        // up again rather than kept from the first reading.
        e.cmbClassificar->setCurrentIndex(2);
        Q_EMIT e.cmbClassificar->activated(2);
        le(maisProduzido);
        auto* grade = e.ctrlProdutos->findChild<QTableWidget*>();
        // After the new sorting the first row is 1001, so the click enters the product that was
        // second before.
        if (grade) Q_EMIT grade->cellClicked(0, 0);
        descricao = e.Label5->text();
    });
    ASSERT_EQ(porDescricao.size(), 2u);
    EXPECT_EQ(porDescricao[0][1], "1002");
    EXPECT_EQ(porDescricao[0][2], "0 CX");
    EXPECT_EQ(porDescricao[0][4], "0.0 / 2,000.0 KG");  // 100 boxes of 20 kg
    // 1,500.5 of 2,000 kg is 75.025 percent, which the bar shows as 75.
    EXPECT_EQ(porDescricao[1], QStringList({"PICANHA BOVINA RESFRIADA", "1001", "1 CX", "75",
                                            "1,500.5 / 2,000.0 KG"}));
    ASSERT_EQ(maisProduzido.size(), 2u);
    EXPECT_EQ(maisProduzido[0][1], "1001");
    EXPECT_EQ(descricao, "PICANHA BOVINA RESFRIADA");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The printing cycle's look-ups on the item: its secondary layout while that layout is
// active, and the shelf mode of the product (its own shelf while a slot is free).
TEST_F(ProductionOrdersTest, TheSecondaryLayoutAndTheShelfModeFollowTheItemAndItsShelves) {
    sql("INSERT INTO VESKA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO) "
        "VALUES (150, 'Secundário', 1)");
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET ID_LAYOUT_EXP_SECUNDARIO = 150 "
        "WHERE ID_ITEM_TABELA_PCP = 100");
    sql("UPDATE VESKA_PCP.PARAMETROS SET UTILIZA_ESTOCAGEM_MIUDOS = 1");
    sql("INSERT INTO VESKA_PCP.PRATELEIRA VALUES (150, 1, 1, 100)");
    // One slot is taken by an entry and the other is empty, so the product's own shelf starts with
    // exactly one free slot.
    sql("INSERT INTO VESKA_PCP.ITEM_PRATELEIRA VALUES (150, 150, 1, 999)");
    sql("INSERT INTO VESKA_PCP.ITEM_PRATELEIRA VALUES (151, 150, 2, NULL)");
    struct Etapa {
        const char* preparo;
        double layout;
        bool prateleira;
        std::string tipo;
    };
    // The steps build on each other. The first statement changes nothing and shows the starting
    // state; filling the last slot turns the mode from 'P' to 'A'; switching the layout off gives
    // 0 without touching the shelf; deleting the shelf ends shelf control.
    const Etapa etapas[] = {
        {"SELECT 1 FROM DUAL", 150, true, "P"},
        {"UPDATE VESKA_PCP.ITEM_PRATELEIRA SET ID_LOTE_ENTRADA = 1000 WHERE ID_ITEM_PRATELEIRA = "
         "151",
         150, true, "A"},
        {"UPDATE VESKA_VEN.LAYOUT_EXP SET ATIVO = 0 WHERE ID_LAYOUT_EXP = 150", 0, true, "A"},
        {"DELETE FROM VESKA_PCP.PRATELEIRA", 0, false, "A"},
    };
    naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
        digita(e, "3001");
        // The product is entered once, before the steps, so both look-ups have to read the
        // database again at each call to see the changes.
        for (const Etapa& etapa : etapas) {
            sql(etapa.preparo);
            EXPECT_EQ(e.buscaLayoutImpressaoSecundario(), etapa.layout) << etapa.preparo;
            // This call leaves its result in the station's state, so it has to run before the two
            // fields are read.
            e.VerificaPrateleira();
            EXPECT_EQ(e.estado.controla_prateleira, etapa.prateleira) << etapa.preparo;
            // The mode is compared only while shelf control is on, so the 'A' in the last step is
            // never checked.
            if (etapa.prateleira) {
                EXPECT_EQ(e.estado.tipo_prateleira, etapa.tipo) << etapa.preparo;
            }
        }
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

}  // namespace
}  // namespace veska::station
