// The pieces box and its range check, the printed date's check boxes and captions, piece
// traceability, and the tare group, on the demo plant with real windows offscreen.
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "host/station_message.h"
#include "station/station_window.h"
#include "station_fixture.h"

namespace veska::station {
namespace {

class PecasTest : public StationTest {
  protected:
    explicit PecasTest(db::dialect::Target banco = db::dialect::Target::Sqlite)
        : StationTest(banco) {
        dialogos.get()->answer(
            ui::DialogMatch{"TF_ImpressaoEtiquetasMensagem", {}, {}}, [this](QDialog* d) {
                mensagens << qobject_cast<host::TF_ImpressaoEtiquetasMensagem*>(d)->Label1->text();
                return static_cast<int>(QDialog::Accepted);
            });
    }

    // The offal line (pieces entered by hand) after F1.
    void naProducao(const std::function<void(TF_ImpressaoEtiquetas&)>& passos) {
        entra("operador", 3, [&](TF_ImpressaoEtiquetas& e) {
            QApplication::setActiveWindow(&e);
            QTest::keyClick(&e, Qt::Key_F1);
            passos(e);
        });
    }

    // Product 3001 accepted on its order item 100, with the item's piece range and whether the
    // order prints slaughter lots. The product box is left first, so that the test's details
    // stand.
    static void aceita(TF_ImpressaoEtiquetas& e, int minimo, int maximo, int loteAbate) {
        e.BitBtn3->setFocus();
        e.Edit2->setText("3001");
        e.Q_DetalhesProduto.close();
        e.Q_DetalhesProduto.setSql(
            "SELECT p.CODIGO_PRODUTO, p.DESCRICAO, i.ID_ITEM_TABELA_PCP, :minimo qtd_minima_pecas, "
            ":maximo qtd_maxima_pecas, :lote LOTE_ABATE_ETIQUETA FROM VESKA_VEN.PRODUTO p "
            "JOIN VESKA_PCP.ITEM_TABELA_PCP i ON i.SEQUENCIAL_PRODUTO = p.SEQUENCIAL_PRODUTO "
            "WHERE i.ID_ITEM_TABELA_PCP = 100");
        e.Q_DetalhesProduto.setInteger("minimo", minimo);
        e.Q_DetalhesProduto.setInteger("maximo", maximo);
        e.Q_DetalhesProduto.setInteger("lote", loteAbate);
        e.Q_DetalhesProduto.open();
        e.estado.pesagem.detalhesProdutoAbertos = true;
    }

    // Types `pecas` into the pieces box and leaves it for the search button.
    static void informaPecas(TF_ImpressaoEtiquetas& e, int pecas) {
        e.AdrockSpinEdit1->setFocus();
        e.AdrockSpinEdit1->setValue(pecas);
        e.SpeedButton1->setFocus();
    }

    QStringList mensagens;  // the station messages shown
};

class PecasNosBancos : public test::OnSuiteBackends<PecasTest> {};
VESKA_ON_SUITE_BACKENDS(PecasNosBancos);

struct CasoPecas {
    const char* nome;
    int validaPecas, minimo, maximo, loteAbate, pecas;
    bool recusa;     // the range message is shown and the weighing stays off
    int pecasFinal;  // the count left in the box
    bool focoFica;   // the pieces box keeps the focus
};

void PrintTo(const CasoPecas& c, std::ostream* os) {
    *os << c.nome;
}

class FaixaDePecas : public PecasTest, public ::testing::WithParamInterface<CasoPecas> {};

// Leaving the pieces box checks the count against the item's range while the lot validates
// pieces; 0 always passes.
TEST_P(FaixaDePecas, LeavingThePiecesBoxChecksTheItemsRange) {
    const CasoPecas& c = GetParam();
    bool ativa = false, foco = false;
    int pecas = -1;
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        aceita(e, c.minimo, c.maximo, c.loteAbate);
        e.estado.valida_qtde_peca = c.validaPecas;
        informaPecas(e, c.pecas);
        ativa = e.estado.pesagem.pesagemAtiva;
        foco = e.AdrockSpinEdit1->hasFocus();
        pecas = e.AdrockSpinEdit1->value();
    });
    const QString aviso =
        QString(
            "A quantidade de peças informada está fora do intervalo configurado em "
            "Programação de Produção - Detalhes Programação de Produção - Aba - Produtos a "
            "Produzir (%1 a %2) !")
            .arg(c.minimo)
            .arg(c.maximo);
    EXPECT_EQ(mensagens, c.recusa ? QStringList{aviso} : QStringList{});
    EXPECT_EQ(ativa, !c.recusa);
    EXPECT_EQ(foco, c.focoFica);
    EXPECT_EQ(pecas, c.pecasFinal);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FaixaDePecas,
    ::testing::Values(CasoPecas{"WithinTheRange", 1, 2, 6, 0, 4, false, 4, false},
                      CasoPecas{"AtTheMaximum", 1, 2, 6, 0, 6, false, 6, false},
                      CasoPecas{"AboveTheRange", 1, 2, 6, 0, 7, true, 7, true},
                      CasoPecas{"BelowTheRange", 1, 2, 6, 0, 1, true, 1, true},
                      CasoPecas{"ZeroAlwaysPasses", 1, 2, 6, 0, 0, false, 0, false},
                      CasoPecas{"RangeZeroToZeroRefusesOne", 1, 0, 0, 0, 1, true, 1, true},
                      CasoPecas{"RangeZeroToZeroTakesZero", 1, 0, 0, 0, 0, false, 0, false},
                      CasoPecas{"LotThatDoesNotValidatePieces", 0, 2, 6, 0, 9, false, 9, false},
                      CasoPecas{"SlaughterLotOrderEmptiesTheCount", 1, 2, 6, 1, 9, true, 0, false}),
    [](const auto& info) { return std::string(info.param.nome); });

// A valid count under standard weight shows the weights again: the standard weight less the
// tare, or the portioned code's own; with automatic weighing on a workstation without serial
// parameters the weighing switch comes on.
TEST_F(PecasTest, AValidCountShowsTheStandardWeightsAndTurnsTheSwitchOn) {
    sql("UPDATE VESKA_VEN.PRODUTO SET ID_EMBALAGEM = 200 WHERE CODIGO_PRODUTO = '3001'");
    QString bruto, liquido, brutoPorcionado, liquidoPorcionado;
    bool ligou = false;
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        aceita(e, 0, 0, 0);
        e.CheckBox5->setChecked(true);
        e.ndtPesoPadrao->setValue(12.5);
        e.CheckBox2->setChecked(true);
        e.estado.pesagem.parametrizado = false;
        e.b_Liga->setChecked(false);
        informaPecas(e, 0);
        bruto = e.lblPesoBruto->text();
        liquido = e.lblPesoLiq->text();
        ligou = e.b_Liga->isChecked();
        e.estado.leituraEtiquetaPorcionado = true;
        e.estado.etiquetaPorcionado.pesoBruto = 10.9;
        e.estado.etiquetaPorcionado.pesoLiquido = 10.0;
        informaPecas(e, 0);
        brutoPorcionado = e.lblPesoBruto->text();
        liquidoPorcionado = e.lblPesoLiq->text();
    });
    EXPECT_EQ(bruto, "12.500");
    EXPECT_EQ(liquido, "11.700");  // less the 0.8 kg box
    EXPECT_TRUE(ligou);
    EXPECT_EQ(brutoPorcionado, "10.900");
    EXPECT_EQ(liquidoPorcionado, "10.000");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A changed count waits for a new weight and reads the product details again.
TEST_F(PecasTest, ChangingTheCountStopsTheWeighingAndReopensTheDetails) {
    bool ativa = true;
    std::string descricao;
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        aceita(e, 0, 0, 0);
        e.estado.pesagem.pesagemAtiva = true;
        sql("UPDATE VESKA_VEN.PRODUTO SET DESCRICAO = 'CORACAO BOVINO LIMPO' "
            "WHERE CODIGO_PRODUTO = '3001'");
        e.AdrockSpinEdit1->setValue(e.AdrockSpinEdit1->value() + 1);
        ativa = e.estado.pesagem.pesagemAtiva;
        descricao = e.Q_DetalhesProduto.fieldByName("DESCRICAO").asString();
    });
    EXPECT_FALSE(ativa);
    EXPECT_EQ(descricao, "CORACAO BOVINO LIMPO");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// "Data Impressão" hands the date editor and "Fixar" to the operator while ticked; the
// captions toggle their check box only while it is enabled and visible.
TEST_F(PecasTest, ThePrintedDateCheckBoxAndItsCaptions) {
    const auto clica = [](QLabel* legenda) {
        QTest::mouseClick(legenda, Qt::LeftButton, {}, legenda->rect().center());
    };
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        e.Checkbox_Data->setEnabled(true);
        e.Checkbox_Data->setChecked(false);
        clica(e.lblDataImpressao);
        EXPECT_TRUE(e.Checkbox_Data->isChecked());
        EXPECT_TRUE(e.AdrockDateTimeEdit1->isEnabled());
        EXPECT_TRUE(e.cbDataFixa->isEnabled());
        clica(e.lblFixar);
        EXPECT_TRUE(e.cbDataFixa->isChecked());
        QTest::mouseClick(e.Checkbox_Data, Qt::LeftButton, {}, e.Checkbox_Data->rect().center());
        EXPECT_FALSE(e.Checkbox_Data->isChecked());
        EXPECT_FALSE(e.AdrockDateTimeEdit1->isEnabled());
        EXPECT_FALSE(e.cbDataFixa->isEnabled());
        clica(e.lblFixar);  // "Fixar" is disabled now
        EXPECT_TRUE(e.cbDataFixa->isChecked());
        e.Checkbox_Data->setEnabled(false);
        clica(e.lblDataImpressao);
        EXPECT_FALSE(e.Checkbox_Data->isChecked());
        e.Checkbox_Data->setEnabled(true);
        e.Checkbox_Data->hide();
        clica(e.lblDataImpressao);
        EXPECT_FALSE(e.Checkbox_Data->isChecked());
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A line that does not let the operator change the printed date hides "Fixar" with its
// caption; the "Data Impressão" caption stays.
TEST_F(PecasTest, ALineWithoutDateChangesHidesFixarAndItsCaption) {
    for (const int permite : {0, 1}) {
        sql("UPDATE VESKA_PCP.LINHA_PRODUCAO SET PERMITE_ALT_DT_IMPRES_SD_PRD = " +
            std::to_string(permite) + " WHERE ID_LINHA_PRODUCAO = 3");
        bool fixar = !permite, legenda = !permite, data = false;
        naProducao([&](TF_ImpressaoEtiquetas& e) {
            e.CalculaDataProducao();
            fixar = e.cbDataFixa->isVisible();
            legenda = e.lblFixar->isVisible();
            data = e.lblDataImpressao->isVisible();
        });
        EXPECT_EQ(fixar, permite == 1) << permite;
        EXPECT_EQ(legenda, permite == 1) << permite;
        EXPECT_TRUE(data) << permite;
    }
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The traceability group: twelve hindquarters entered the demo's deboning order with a factor
// of 2 (24 pieces); the item's own production entries and the group's other product (brought
// back to heads by its own factor) come off; the group follows the query when the label engine
// reopens it after a label.
TEST_F(PecasTest, TheTraceabilityGroupShowsProducedRemainingTotalAndGroupPieces) {
    sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, ID_TABELA_PCP, "
        "ID_ITEM_TABELA_PCP, QUANTIDADE, PRODUCAO) "
        "SELECT 350, 1, 1, 1, 3, 1 FROM DUAL "
        "UNION ALL SELECT 351, 1, 1, 1, 5, 0 FROM DUAL "  // not a production entry
        "UNION ALL SELECT 352, 2, 1, 2, 6, 1 FROM DUAL");
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET FATOR_RASTREABILIDADE_DESOSSA = 3 "
        "WHERE ID_ITEM_TABELA_PCP = 2");
    QStringList antes, depois;
    double cabecas = 0;
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        const auto grupo = [&e] {
            return QStringList{e.lblPecasProduzidas->text(), e.lblPecasRestantes->text(),
                               e.lblPecasTotal->text(), e.lblPecasGrupo->text()};
        };
        e.AbreRastreabilidade(db::Variant(1.0), "1001");
        antes = grupo();
        cabecas = e.Q_Rastreabilidade.fieldByName("QUANTIDADE_CABECA_ENTRADA").asFloat();
        sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, "
            "ID_TABELA_PCP, ID_ITEM_TABELA_PCP, QUANTIDADE, PRODUCAO) "
            "VALUES (353, 1, 1, 1, 2, 1)");
        e.Q_Rastreabilidade.close();
        e.Q_Rastreabilidade.open();
        depois = grupo();
    });
    EXPECT_EQ(cabecas, 12);
    // Produced 3; group 6 / 3 × 2 = 4; total 12 × 2 = 24; remaining 24 − 3 − 4 = 17.
    EXPECT_EQ(antes, (QStringList{"3", "17", "24", "4"}));
    EXPECT_EQ(depois, (QStringList{"5", "15", "24", "4"}));
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// Total and group pieces are rounded to two decimals before the remaining pieces are
// counted from them.
TEST_P(PecasNosBancos, TraceabilityRoundsTheConvertedPiecesToTwoDecimals) {
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET FATOR_RASTREABILIDADE_DESOSSA = 0.333 "
        "WHERE ID_ITEM_TABELA_PCP = 1");
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET FATOR_RASTREABILIDADE_DESOSSA = 4 "
        "WHERE ID_ITEM_TABELA_PCP = 2");
    sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, ID_TABELA_PCP, "
        "ID_ITEM_TABELA_PCP, QUANTIDADE, PRODUCAO) VALUES (350, 2, 1, 2, 1, 1)");
    double total = 0, grupo = 0, restante = 0;
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        e.AbreRastreabilidade(db::Variant(1.0), "1001");
        total = e.Q_Rastreabilidade.fieldByName("QUANTIDADE_PC_ENTRADA_CONV").asFloat();
        grupo = e.Q_Rastreabilidade.fieldByName("QUANTIDADE_PC_SAIDA_GRUPO").asFloat();
        restante = e.Q_Rastreabilidade.fieldByName("QUANTIDADE_PC_RESTANTE").asFloat();
    });
    EXPECT_NEAR(total, 4.0, 1e-9);   // 12 × 0.333 = 3.996
    EXPECT_NEAR(grupo, 0.08, 1e-9);  // 1 / 4 × 0.333 = 0.08325
    // 4.00 − 0.08; unrounded terms would leave 3.91275, that is 3.91.
    EXPECT_NEAR(restante, 3.92, 1e-9);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The tare group shows the packaging weights with thousands, and the trolley and hook of a
// carcass product.
TEST_F(PecasTest, TheTareGroupShowsPackagingTrolleyAndHook) {
    sql("UPDATE VESKA_PCP.PARAMETROS SET TARA_CARRETILHA = 0.5, TARA_GANCHEIRA = 0.3");
    sql("UPDATE VESKA_VEN.PRODUTO SET ID_EMBALAGEM = 201, EMBALAGEM_INDIVIDUAL = 0.012, "
        "EMBALAGEM_COLETIVA = 1234.5, TIPO_CLASSIFICACAO = 'CCO', UTILIZA_GANCHEIRA = 1 "
        "WHERE CODIGO_PRODUTO = '3001'");
    QStringList taras;
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        aceita(e, 0, 0, 0);
        e.Atualiza_Tara();
        for (QLabel* l : {e.lblPesoEmbalagem, e.lblPesoEmbalagemPlastica, e.lblEmbalagemIndividual,
                          e.lblEmbalagemColetiva, e.lblCarretilha, e.lblGancheira})
            taras << l->text();
    });
    EXPECT_EQ(taras, (QStringList{"0.400", "0.050", "0.012", "1,234.500", "0.500", "0.300"}));
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// Enter in the rods box moves to the container box when it can take focus, else recomputes
// the container's tare; leaving the rods box recomputes it too.
TEST_F(PecasTest, EnterInTheRodsBoxMovesToTheContainerOrRecomputes) {
    sql("UPDATE VESKA_VEN.PRODUTO SET UTILIZA_RECIPIENTE_INDUSTRIAL = 1, TARA_VARA = 0.5 "
        "WHERE CODIGO_PRODUTO = '3001'");
    QString taraPorFoco, taraPorEnter;
    bool focoNoRecipiente = false, focoFica = false;
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        aceita(e, 0, 0, 0);
        e.passos.recipiente(e);
        e.edtVaras->setFocus();
        e.edtVaras->setValue(4);
        QTest::keyClick(e.edtVaras, Qt::Key_Return);
        focoNoRecipiente = e.cmbRecipienteIndustrial->hasFocus();
        taraPorFoco = e.lblTaraVaras->text();
        e.cmbRecipienteIndustrial->setEnabled(false);
        e.edtVaras->setFocus();
        e.edtVaras->setValue(6);
        QTest::keyClick(e.edtVaras, Qt::Key_Return);
        focoFica = e.edtVaras->hasFocus();
        taraPorEnter = e.lblTaraVaras->text();
    });
    EXPECT_TRUE(focoNoRecipiente);
    EXPECT_EQ(taraPorFoco, "2.000");
    EXPECT_TRUE(focoFica);
    EXPECT_EQ(taraPorEnter, "3.000");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// Entering the standard-weight editor holds the confirmation until the weight is applied.
TEST_F(PecasTest, EnteringTheStandardWeightHoldsTheConfirmation) {
    bool confirmaAoEntrar = true, luzAoEntrar = true, confirmaAoSair = false;
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        aceita(e, 0, 0, 0);
        e.CheckBox5->setChecked(true);
        e.ndtPesoPadrao->show();
        e.SpeedButton1->setFocus();
        e.BitBtn3->setEnabled(true);
        e.LedConfirma->setProperty("acesa", true);
        e.ndtPesoPadrao->setFocus();
        confirmaAoEntrar = e.BitBtn3->isEnabled();
        luzAoEntrar = e.LedConfirma->property("acesa").toBool();
        e.ndtPesoPadrao->setValue(12.5);
        e.SpeedButton1->setFocus();
        confirmaAoSair = e.BitBtn3->isEnabled();
    });
    EXPECT_FALSE(confirmaAoEntrar);
    EXPECT_FALSE(luzAoEntrar);
    EXPECT_TRUE(confirmaAoSair);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The packaging tare is read for the count in the pieces box only while the box is enabled; a
// disabled box leaves the last count.
TEST_F(PecasTest, ADisabledPiecesBoxLeavesTheTaresPieceCount) {
    std::vector<double> contagens;
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        aceita(e, 0, 0, 0);
        for (const bool habilitada : {true, false, true}) {
            e.AdrockSpinEdit1->setEnabled(habilitada);
            e.AdrockSpinEdit1->setValue(e.AdrockSpinEdit1->value() + 3);
            e.Atualiza_Tara();
            contagens.push_back(e.Q_Tara.param("p_qtd_pc").toDouble());
        }
    });
    ASSERT_EQ(contagens.size(), 3U);
    EXPECT_EQ(contagens[1], contagens[0]);
    EXPECT_EQ(contagens[2], contagens[0] + 6);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

}  // namespace
}  // namespace veska::station
