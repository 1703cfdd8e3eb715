// Pallets of palletised order items: boxes fill the open pallet, a full pallet closes with its
// label on the network printer simulator and the next opens; F4 and F6; the multiple-label
// dialog. The operator's session on the real station, offscreen, on the demo plant.
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "host/error_sound.h"
#include "host/standard_message.h"
#include "labels/label_engine.h"
#include "station/login_window.h"
#include "station/quantity_dialog.h"
#include "station/station_window.h"
#include "station_fixture.h"
#include "tests/support/environment.h"
#include "tests/support/printer_simulator.h"
#include "tests/support/wait.h"

namespace veska::station {
namespace {

constexpr int kEsperaMs = 15000;

// The printer simulator, with the pallet labels among its jobs.
class ImpressoraSimulada : public test::ImpressoraSimulada {
  public:
    ImpressoraSimulada() : test::ImpressoraSimulada(VESKA_SIM_PATH) {}
    int etiquetasDePallet() const { return trabalhos().filter("PALLET ").size(); }
};

class Pallets : public StationTest {
  protected:
    explicit Pallets(db::dialect::Target banco = db::dialect::Target::Sqlite) : StationTest(banco) {
        // An answer serves one window: enough for every standard message of a session.
        for (int i = 0; i < 8; ++i)
            dialogos.get()->answer(
                ui::DialogMatch{"TF_MensagemPadrao", {}, {}}, [this](QDialog* d) {
                    padroes.push_back(qobject_cast<host::TF_MensagemPadrao*>(d)->lblMsg->text());
                    return static_cast<int>(QDialog::Accepted);
                });
    }
    // Item 1 (product 1001, line 1) fills pallets of `quantidade` in `unidade`, one pallet per
    // terminal.
    void paletiza(const std::string& quantidade, const std::string& unidade) const {
        sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET IMPRIME_ETIQUETA_PALLET = 1, "
            "QUANTIDADE_PRODUZIDA_PALLET = " +
            quantidade + ", UNIDADE_PRODUZIDA_PALLET = '" + unidade +
            "', PALLET_DISTINTO = 1 WHERE ID_ITEM_TABELA_PCP = 1");
    }
    // A weighing of 12 kg confirmed with "&Múltiplas Etiquetas" ticked.
    static void confirmaMultiplas(TF_ImpressaoEtiquetas& e) {
        e.CheckBox1->setChecked(true);
        e.lblPesoBruto->setText("12.000");
        e.lblTara->setText("0.000");
        e.lblPesoLiq->setText("12.000");
        e.BitBtn3->setEnabled(true);
        e.BitBtn3->click();
    }
    // The operator's start: the simulator as the label printer, F1 and product 1001.
    void comeca(TF_ImpressaoEtiquetas& e) const {
        e.login().ComboBox1->addItem(impressora.porta());
        e.login().ComboBox1->setCurrentIndex(e.login().ComboBox1->count() - 1);
        QApplication::setActiveWindow(&e);
        QTest::keyClick(&e, Qt::Key_F1);
        QTest::keyClicks(e.Edit2, "1001");
        QTest::keyClick(e.Edit2, Qt::Key_Tab);
    }
    // One box of `liquido` kilograms confirmed; returns once its label job and any pallet
    // label it started have ended.
    ::testing::AssertionResult caixa(TF_ImpressaoEtiquetas& e, const char* liquido) const {
        e.lblPesoBruto->setText(liquido);
        e.lblTara->setText("0.000");
        e.lblPesoLiq->setText(liquido);
        e.BitBtn3->setEnabled(true);
        e.BitBtn3->click();
        return test::eventually(
            [&] {
                const auto terminou = [](const auto& motor) {
                    return !motor || motor->processoTerminado();
                };
                return e.estado.v_gera_etiqueta && terminou(e.estado.v_gera_etiqueta) &&
                       terminou(e.etiquetaPallet);
            },
            "the box's label job ended", kEsperaMs);
    }
    std::string situacoes() const {
        std::string t;
        for (const auto& linha :
             suite.db().select("SELECT ID_PALLET, SITUACAO FROM VESKA_PCP.PALLET ORDER BY 1").rows)
            t += linha.at(0).toString() + linha.at(1).toString() + " ";
        return t;
    }
    std::string caixasNoPallet(int pallet) const {
        return valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_PALLET = " +
                     std::to_string(pallet));
    }
    std::string textos() const {
        std::string t;
        for (const auto& p : padroes) t += p.toStdString() + " | ";
        for (const auto& d : dialogos.get()->shown()) t += d.text.toStdString() + " | ";
        return t + situacoes();
    }
    bool disse(const QString& texto) const {
        for (const auto& t : padroes)
            if (t.contains(texto)) return true;
        return mostrou(texto);
    }

    ImpressoraSimulada impressora;
    QTemporaryDir pastaExecucao;
    test::VariavelAmbiente execucao{"XDG_RUNTIME_DIR", pastaExecucao.path().toStdString()};
    std::vector<QString> padroes;
};

class PalletsNosBancos : public test::OnSuiteBackends<Pallets> {};
VESKA_ON_SUITE_BACKENDS(PalletsNosBancos);

struct Enchimento {
    const char* quantidade;
    const char* unidade;
    std::vector<const char*> caixas;  // net weights of the boxes that fill the pallet
    const char* programado;           // lb_Programado
    const char* produzidoAntes;       // lb_Produzido before the last box
};

class PalletCheio : public Pallets, public ::testing::WithParamInterface<Enchimento> {};

// The box that fills the pallet closes it: its label prints on the simulator, the next pallet
// opens empty and takes the next box.
TEST_P(PalletCheio, TheFillingBoxClosesThePalletPrintsItsLabelAndOpensTheNext) {
    const Enchimento& caso = GetParam();
    paletiza(caso.quantidade, caso.unidade);
    QString palletAntes, programado, produzidoAntes, palletDepois, produzidoDepois;
    bool painel = false, etqPallet = false;
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        comeca(e);
        painel = e.PnlPallet->isVisible();
        etqPallet = e.btnEtqPallet->isVisible();
        palletAntes = e.lb_Pallet->text();
        programado = e.lb_Programado->text() + " " + e.lb_UndProgramado->text();
        for (std::size_t i = 0; i < caso.caixas.size(); ++i) {
            if (i + 1 == caso.caixas.size()) produzidoAntes = e.lb_Produzido->text();
            ASSERT_TRUE(caixa(e, caso.caixas[i])) << i;
        }
        ASSERT_TRUE(test::eventually([&] { return impressora.etiquetasDePallet() == 1; },
                                     "the pallet label was printed", kEsperaMs));
        palletDepois = e.lb_Pallet->text();
        ASSERT_TRUE(caixa(e, "10.000"));
        produzidoDepois = e.lb_Produzido->text();
    });
    EXPECT_TRUE(painel);
    EXPECT_TRUE(etqPallet);
    EXPECT_EQ(palletAntes, "1");
    EXPECT_EQ(programado, caso.programado);
    EXPECT_EQ(produzidoAntes, caso.produzidoAntes);
    EXPECT_EQ(situacoes(), "1C 2I ");
    EXPECT_EQ(caixasNoPallet(1), std::to_string(caso.caixas.size()));
    EXPECT_EQ(caixasNoPallet(2), "1");
    EXPECT_EQ(palletDepois, "2");
    EXPECT_EQ(produzidoDepois, caso.unidade == std::string("C") ? "1" : "10.000");
    const QStringList pallet = impressora.trabalhos().filter("PALLET ");
    ASSERT_EQ(pallet.size(), 1);
    EXPECT_TRUE(pallet[0].contains("PALLET 1")) << pallet[0].toStdString();
    EXPECT_TRUE(pallet[0].contains("Caixas: " + QString::number(caso.caixas.size())));
    EXPECT_EQ(impressora.trabalhos().size(), static_cast<int>(caso.caixas.size()) + 2);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    PorCaixasEQuilos, PalletCheio,
    ::testing::Values(Enchimento{"3", "C", {"10.000", "10.000", "10.000"}, "3 Cx", "2"},
                      // the last box overshoots the programmed weight
                      Enchimento{"25", "K", {"10.000", "10.000", "10.000"}, "25.000 Kg", "20.000"}),
    [](const auto& info) { return std::string(info.param.unidade) == "C" ? "Caixas" : "Quilos"; });

// F4 refuses an empty pallet, closes a started one early with its label; F6 then takes the
// closed pallet back, the empty one is discarded and the next box goes onto the reopened one.
TEST_F(Pallets, F4ClosesEarlyAndF6ReopensThePreviousWhileTheCurrentIsEmpty) {
    paletiza("3", "C");
    dialogos.get()->answer(ui::DialogMatch{"QMessageBox", {}, "Deseja encerrar o Pallet: 1 e "},
                           ui::Yes);
    dialogos.get()->answer(ui::DialogMatch{"QMessageBox", {}, "Deseja reabrir o Pallet: 1 ?"},
                           ui::Yes);
    bool reabrirAntes = true, reabrirDepois = false;
    QString legenda, palletReaberto;
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        comeca(e);
        reabrirAntes = e.btnReabrirPallet->isVisible();
        QTest::keyClick(&e, Qt::Key_F4);  // nothing produced yet
        ASSERT_TRUE(caixa(e, "10.000"));
        QTest::keyClick(&e, Qt::Key_F4);
        ASSERT_TRUE(test::eventually([&] { return impressora.etiquetasDePallet() == 1; },
                                     "the pallet label was printed", kEsperaMs));
        reabrirDepois = e.btnReabrirPallet->isVisible();
        legenda = e.btnReabrirPallet->text();
        QTest::keyClick(&e, Qt::Key_F6);
        palletReaberto = e.lb_Pallet->text();
        ASSERT_TRUE(caixa(e, "10.000"));
    });
    EXPECT_FALSE(reabrirAntes);
    EXPECT_TRUE(
        disse("Atenção! Não é possível encerrar um pallet que ainda não começou a ser "
              "produzido!"));
    EXPECT_TRUE(reabrirDepois);
    EXPECT_EQ(legenda, "<F6> Reabrir 1");
    EXPECT_EQ(palletReaberto, "1");
    EXPECT_EQ(situacoes(), "1I 2E ");
    EXPECT_EQ(caixasNoPallet(1), "2");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The order list's pallet set-up stops the entry when the company has no usable pallet layout.
TEST_F(Pallets, WithoutAnActivePalletLayoutTheEntryStops) {
    paletiza("3", "C");
    sql("UPDATE VESKA_VEN.LAYOUT_EXP SET ATIVO = 0 WHERE ID_LAYOUT_EXP = 500");
    bool painel = true, entrada = true;
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        comeca(e);
        painel = e.PnlPallet->isVisible();
        entrada = e.Edit2->isEnabled();
    });
    EXPECT_TRUE(
        disse("Não existe Layout Pallet Homogêneo configurado nos parametros de produção "
              "ou o mesmo encontra-se Inativo!"));
    EXPECT_FALSE(painel);
    EXPECT_FALSE(entrada);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.PALLET"), "0");
}

// A pallet whose layout went inactive is not closed: the error box, the engine's message, and
// the pallet stays open with its boxes; the next pallet set-up, with the layout active again,
// closes it and opens exactly one next pallet.
TEST_F(Pallets, AnInactiveLayoutKeepsTheFullPalletOpenUntilTheNextLookUp) {
    paletiza("1", "C");
    // The item's own layout: the order list takes it without looking at it.
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET ID_LAYOUT_ETIQUETA_PALLET = 500 "
        "WHERE ID_ITEM_TABELA_PCP = 1");
    std::string antes;
    int etiquetasAntes = -1;
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        comeca(e);
        sql("UPDATE VESKA_VEN.LAYOUT_EXP SET ATIVO = 0 WHERE ID_LAYOUT_EXP = 500");
        ASSERT_TRUE(caixa(e, "10.000"));
        ASSERT_TRUE(
            test::eventually([&] { return disse("Problemas com a impressão da Etiqueta Pallet!"); },
                             "the engine reported the pallet label", kEsperaMs))
            << textos();
        antes = situacoes();
        etiquetasAntes = impressora.etiquetasDePallet();
        sql("UPDATE VESKA_VEN.LAYOUT_EXP SET ATIVO = 1 WHERE ID_LAYOUT_EXP = 500");
        // The pallet set-up of the order list, for product 1001 entered again.
        e.estado.codigo_produto_new = "1001";
        e.habilitarPallet(1);
        ASSERT_TRUE(test::eventually([&] { return impressora.etiquetasDePallet() == 1; },
                                     "the pallet label was printed", kEsperaMs));
    });
    EXPECT_TRUE(mostrou("O Layout (500) encontra-se inativo! Por favor, verifique! "));
    EXPECT_EQ(antes, "1I ");
    EXPECT_EQ(etiquetasAntes, 0);
    EXPECT_EQ(caixasNoPallet(1), "1");
    EXPECT_EQ(situacoes(), "1C 2I ");
}

// An item placed in the warehouse: the closed pallet lies at the item's address and cold room;
// an address the warehouse refuses leaves the pallet open and unlabelled.
TEST_P(PalletsNosBancos, ClosingPlacesThePalletOrNeitherHappens) {
    for (const char* endereco : {"999", "500"}) {
        SCOPED_TRACE(endereco);
        suite.db().execute("DELETE FROM VESKA_PCP.LOTE_ENTRADA");
        suite.db().execute("DELETE FROM VESKA_PCP.PALLET");
        paletiza("1", "C");
        sql(std::string("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET ENDERECAR_AUTOMATICAMENTE = 1, "
                        "ID_ENDERECO_ALMOXARIFADO = ") +
            endereco + " WHERE ID_ITEM_TABELA_PCP = 1");
        erros.clear();
        entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
            comeca(e);
            ASSERT_TRUE(caixa(e, "10.000"));
        });
        login.reset();
        const std::string pallet = valor("SELECT MIN(ID_PALLET) FROM VESKA_PCP.PALLET");
        const std::string onde = valor(
            "SELECT SITUACAO || '/' || NVL(TO_CHAR(ID_ENDERECO_ALMOXARIFADO), '-') || '/' || "
            "NVL(TO_CHAR(ID_CAMARA), '-') FROM VESKA_PCP.PALLET WHERE ID_PALLET = " +
            pallet);
        EXPECT_EQ(onde, std::string(endereco) == "500" ? "C/500/1" : "I/-/-");
    }
}

// Mends of the pallet look-up: an item with no quantity per pallet never closes an empty
// pallet; a reversal that takes the previous pallet back discards the empty one; a product
// that cannot be read opens no pallet.
TEST_F(Pallets, EmptyPalletsAreNeitherClosedNorLeftOpenBesideAReopenedOne) {
    paletiza("NULL", "C");
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        comeca(e);
        e.habilitarPallet(1);  // the order list opened again
        EXPECT_EQ(situacoes(), "1I ");
        EXPECT_EQ(impressora.etiquetasDePallet(), 0);

        sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIDA_PALLET = 3 "
            "WHERE ID_ITEM_TABELA_PCP = 1");
        e.Q_OrdemProducao.close();
        e.Q_OrdemProducao.open();
        ASSERT_TRUE(caixa(e, "10.000"));
        dialogos.get()->answer(ui::DialogMatch{"QMessageBox", {}, "Deseja encerrar"}, ui::Yes);
        QTest::keyClick(&e, Qt::Key_F4);
        EXPECT_EQ(situacoes(), "1C 2I ");
        e.estado.Estorno = true;  // a reversal took a box off pallet 1
        e.habilitarPallet(1);
        e.estado.Estorno = false;
        EXPECT_EQ(e.estado.nId_Pallet, 1);
        EXPECT_EQ(situacoes(), "1I 2E ");

        EXPECT_ANY_THROW(e.AbrePallet("987654", 1, 1));
    });
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.PALLET WHERE SEQUENCIAL_PRODUTO = 0"), "0");
}

// Three labels of one weighing from the quantity dialog: three boxes with the weighing's
// weight, the engine's progress on the dialog, the success sound at the end.
TEST_F(Pallets, TheQuantityDialogPrintsThreeLabelsOfOneWeighing) {
    std::vector<host::ErrorSoundOutcome> sons;
    std::vector<QString> arquivos;
    const auto anterior =
        host::setErrorSoundObserver([&](host::ErrorSoundOutcome o, const QString& arquivo) {
            sons.push_back(o);
            arquivos.push_back(arquivo);
        });
    int gauge = -1;
    QString status;
    bool multiplasDurante = false, multiplasDepois = true, marcadoDepois = true;
    dialogos.get()->answer(
        ui::DialogMatch{"TF_ImpressaoEtiquetaQuantidade", {}, {}}, [&](QDialog* d) {
            auto* q = static_cast<TF_ImpressaoEtiquetaQuantidade*>(d);
            multiplasDurante = true;
            q->nedQtdEtq->setText("3");
            QTest::keyClick(q, Qt::Key_Return);
            EXPECT_TRUE(test::eventually([&] { return !q->SpeedButton1->isEnabled(); },
                                         "the run ended", kEsperaMs));
            gauge = q->Gauge1->value();
            status = q->BarEtiquetas->currentMessage();
            q->B_Sair->click();
            return static_cast<int>(QDialog::Accepted);
        });
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        comeca(e);
        confirmaMultiplas(e);
        multiplasDepois = e.estado.multiplas_etiquetas;
        marcadoDepois = e.CheckBox1->isChecked();
    });
    host::setErrorSoundObserver(anterior);
    EXPECT_TRUE(multiplasDurante);
    EXPECT_EQ(valor("SELECT COUNT(*) || '/' || SUM(ROUND(PESO * 1000)) FROM "
                    "VESKA_PCP.LOTE_ENTRADA"),
              "3/36000");
    EXPECT_EQ(impressora.trabalhos().size(), 3);
    EXPECT_EQ(gauge, 3);
    EXPECT_EQ(status, "Etiquetas Impressas: 3 de 3");
    EXPECT_FALSE(multiplasDepois);
    EXPECT_FALSE(marcadoDepois);
    ASSERT_EQ(sons.size(), 1u);
    EXPECT_EQ(sons[0], host::ErrorSoundOutcome::Beeped);  // no sound file on this machine
    EXPECT_TRUE(arquivos[0].endsWith("Ok.wav"));
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The company's maximum fills the quantity at first and refuses more; no quantity prints
// nothing either.
TEST_F(Pallets, TheQuantityDialogRefusesMoreThanTheMaximumAndNone) {
    sql("UPDATE VESKA_PCP.PARAMETROS SET QUANTIDADE_MAX_ETIQ_MULTIPLA = 2 WHERE CODIGO_EMPRESA = "
        "1");
    QString proposta;
    dialogos.get()->answer(ui::DialogMatch{"TF_ImpressaoEtiquetaQuantidade", {}, {}},
                           [&](QDialog* d) {
                               auto* q = static_cast<TF_ImpressaoEtiquetaQuantidade*>(d);
                               proposta = q->nedQtdEtq->text();
                               for (const char* quantidade : {"3", "", "0"}) {
                                   q->nedQtdEtq->setText(quantidade);
                                   q->SpeedButton2->click();
                               }
                               q->B_Sair->click();
                               return static_cast<int>(QDialog::Accepted);
                           });
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        comeca(e);
        confirmaMultiplas(e);
    });
    EXPECT_EQ(proposta, "2");
    EXPECT_THAT(padroes,
                ::testing::ElementsAre(
                    "A quantidade máxima de etiquetas múltiplas não pode exceder o valor "
                    "de 2!\rEste parâmetro está definido na guia Etiquetas.",
                    "Informe a quantidade de Etiquetas!", "Informe a quantidade de Etiquetas!"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA"), "0");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

}  // namespace
}  // namespace veska::station
