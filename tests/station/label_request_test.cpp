// The confirmation and the label request on the demo plant: the order read again at the
// confirmation, the slaughter-lot steps, the label layout, and what the engine records of the
// station's request.
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "host/standard_message.h"
#include "host/station_message.h"
#include "label_printer.h"
#include "labels/label_engine.h"
#include "station/login_window.h"
#include "station/station_window.h"
#include "station_fixture.h"

namespace veska::station {
namespace {

class PedidoEtiqueta : public StationTest {
  protected:
    explicit PedidoEtiqueta(db::dialect::Target banco = db::dialect::Target::Sqlite)
        : StationTest(banco) {
        ouvePadroes();
    }

    // Keeps the text of every standard message.
    void ouvePadroes() {
        dialogos.get()->answer(ui::DialogMatch{"TF_MensagemPadrao", {}, {}}, [this](QDialog* d) {
            padroes.push_back(qobject_cast<host::TF_MensagemPadrao*>(d)->lblMsg->text());
            ouvePadroes();
            return static_cast<int>(QDialog::Accepted);
        });
    }

    // Line 1 on the loopback printer, F1, product 1001 typed and accepted; `passos` then gets
    // the station.
    void naProducao(const std::function<void(TF_ImpressaoEtiquetas&)>& passos) {
        entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
            e.login().ComboBox1->addItem(impressora.porta());
            e.login().ComboBox1->setCurrentIndex(e.login().ComboBox1->count() - 1);
            QApplication::setActiveWindow(&e);
            QTest::keyClick(&e, Qt::Key_F1);
            e.Edit2->setFocus();
            e.Edit2->setText("1001");
            e.BitBtn3->setFocus();  // leaving the box accepts the product
            e.estado.peso_minimo = 5;
            e.estado.peso_maximo = 20;
            e.estado.pesagem.detalhesProdutoAbertos = true;
            e.BuscaLote();
            passos(e);
        });
    }

    std::string textos() const {
        std::string t;
        for (const auto& p : padroes) t += p.toStdString() + " | ";
        for (const auto& d : dialogos.get()->shown())
            t += d.className.toStdString() + ":" + d.text.toStdString() + " | ";
        return t;
    }

    Impressora impressora;
    std::vector<QString> padroes;
};

class PedidoEtiquetaNosBancos : public test::OnSuiteBackends<PedidoEtiqueta> {};
VESKA_ON_SUITE_BACKENDS(PedidoEtiquetaNosBancos);

// An item concluded after the product was accepted: the confirmation reads the order again
// and records the box on the item that is now first.
TEST_F(PedidoEtiqueta, TheOrderIsReadAgainWhenTheBoxIsConfirmed) {
    bool gravou = false;
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        ASSERT_EQ(e.Q_DetalhesProduto.fieldByName("id_item_tabela_pcp").asFloat(), 1);
        sql("INSERT INTO VESKA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
            "SEQUENCIAL_PRODUTO, SITUACAO, QUANTIDADE_PRODUZIR, QUANTIDADE_PRODUZIDA, TOLERANCIA, "
            "FATOR_RASTREABILIDADE_DESOSSA, PRIORIDADE_PRODUCAO, TIPO_UNIDADE_MEDIDA, ID_PROCESSO, "
            "ID_PARAMETRO_LOTE) VALUES (405, 1, 1, 'A', 2000, 0, 5, 1, 3, 'P', 1, 1)");
        sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C' WHERE ID_ITEM_TABELA_PCP = 1");
        gravou = confirma(e, "10.000");
        EXPECT_EQ(e.estado.id_item_tabela_pcp_new, "405");
    });
    ASSERT_TRUE(gravou) << textos();
    EXPECT_EQ(ultima("ID_ITEM_TABELA_PCP"), "405");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// An item concluded elsewhere since the product was accepted, with no other item of the
// product left: the box is refused as concluded.
TEST_F(PedidoEtiqueta, AnItemConcludedSinceTheProductWasAcceptedIsRefused) {
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C' WHERE ID_ITEM_TABELA_PCP = 1");
        e.lblPesoLiq->setText("10.000");
        e.BitBtn3->setEnabled(true);
        e.BitBtn3Click();
        EXPECT_FALSE(e.estado.v_gera_etiqueta);
    });
    EXPECT_THAT(padroes, ::testing::ElementsAre("Item já concluído!"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA"), "0");
}

// Without a company picture the station draws nine digits and appends the plant code.
TEST_F(PedidoEtiqueta, ABoxNumberIsTheSequenceInNineDigitsAndThePlantCode) {
    sql("UPDATE VESKA_PCP.PARAMETRO_NUMERO_ETIQUETA SET FORMATO_NUMERO_CAIXA = NULL");
    sql("UPDATE VESKA_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = '7' WHERE ID_LINHA_PRODUCAO = 1");
    sql("DROP SEQUENCE VESKA_PCP.SQ_NUMERO_CAIXA");
    sql("CREATE SEQUENCE VESKA_PCP.SQ_NUMERO_CAIXA START WITH 1234");
    naProducao([&](TF_ImpressaoEtiquetas& e) { ASSERT_TRUE(confirma(e, "10.000")) << textos(); });
    EXPECT_EQ(ultima("NUMERO_CAIXA"), "000001234007");
}

// The new box heads the summary grid once the engine has recorded it.
TEST_F(PedidoEtiqueta, TheSummaryShowsTheNewBox) {
    QString numero, peso;
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        ASSERT_TRUE(confirma(e, "12.500")) << textos();
        const auto* grade = e.DBCtrlGrid1->findChild<QTableWidget*>("gradeResumo");
        ASSERT_TRUE(grade && grade->rowCount() > 0);
        numero = grade->item(0, 0)->text();
        peso = grade->item(0, 1)->text();
    });
    EXPECT_EQ(numero.toStdString(), ultima("NUMERO_CAIXA"));
    EXPECT_EQ(peso, "12.500");
}

// The fields of the station's request as the engine records them: the line's process step
// with its grouping, and on a line that works from receiving orders the receiving and its
// traced item of the order's production order (a traced item of 0 is none).
TEST_F(PedidoEtiqueta, TheEntryCarriesTheProcessStepAndTheReceivingOfTheOrder) {
    sql("UPDATE VESKA_PCP.LINHA_PRODUCAO_PROCESSO SET AGRUPAR = 'A' WHERE ID_LINHA_PRODUCAO = 1");
    sql("UPDATE VESKA_PCP.LINHA_PRODUCAO SET OBRIGA_ORDEM_RECEBIMENTO_OP = 1 "
        "WHERE ID_LINHA_PRODUCAO = 1");
    sql("INSERT INTO VESKA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP) VALUES (400, 1)");
    sql("INSERT INTO VESKA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, "
        "ID_RECEPCAO_PRODUTO, ID_RECEPCAO_ITEM_RASTREADO) VALUES (401, 1, 410, 411)");
    std::vector<std::string> rastreios;
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        ASSERT_TRUE(confirma(e, "10.000")) << textos();
        rastreios.push_back(ultima("ID_RASTREIO_ORIGEM"));
        sql("UPDATE VESKA_PCP.ORDEM_PRODUCAO SET ID_RECEPCAO_ITEM_RASTREADO = 0 "
            "WHERE ID_ORDEM_PRODUCAO = 401");
        ASSERT_TRUE(confirma(e, "11.000")) << textos();
        rastreios.push_back(ultima("ID_RASTREIO_ORIGEM"));
    });
    EXPECT_EQ(ultima("ID_PROCESSO"), "1");
    EXPECT_EQ(ultima("AGRUPARPROCESSO"), "A");
    EXPECT_EQ(ultima("UTILIZA_PROCESSO_PRODUCAO"), "1");  // two steps share the grouping
    EXPECT_EQ(ultima("ID_RECEPCAO_ORIGEM"), "410");
    EXPECT_THAT(rastreios, ::testing::ElementsAre("411", ""));
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// Variable standard weight around a registered net of 10 (−0.2, +0.3): the ends pass, the
// label records the registered net and the entry keeps the weighed one.
TEST_F(PedidoEtiqueta, AVariableStandardWeightRecordsTheRegisteredNet) {
    sql("UPDATE VESKA_RH.FUNCIONARIO SET UTILIZA_PESO_PADRAO = 1 WHERE USERNAME = 'OPERADOR'");
    sql("UPDATE VESKA_VEN.PRODUTO SET PESO_LIQUIDO = 10, PERMITE_PESO_PADRAO = 1, "
        "TIPO_PESO_PADRAO = 'V' WHERE CODIGO_PRODUTO = '1001'");
    std::vector<std::string> reais;
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        ASSERT_TRUE(e.cbPesoPadraoVariavel->isChecked());
        for (const char* liquido : {"9.800", "10.300"}) {
            ASSERT_TRUE(confirma(e, liquido)) << liquido << ": " << textos();
            EXPECT_EQ(ultima("ROUND(PESO * 1000)"), "10000");
            reais.push_back(ultima("ROUND(PESO_PADRAO_REAL * 1000)"));
        }
    });
    EXPECT_THAT(reais, ::testing::ElementsAre("9800", "10300"));
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// Three days either side of the server's day: both ends are accepted and printed.
TEST_P(PedidoEtiquetaNosBancos, TheEndsOfTheDateWindowAreAccepted) {
    sql("UPDATE VESKA_PCP.LINHA_PRODUCAO SET PERMITE_ALT_DT_IMPRES_SD_PRD = 1 "
        "WHERE ID_LINHA_PRODUCAO = 1");
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        const QDate hoje = diaDoServidor();
        for (int dias : {-3, 3}) {
            e.AdrockDateTimeEdit1->setDate(hoje.addDays(dias));
            e.cbDataFixa->setChecked(true);  // the label keeps the operator's date
            ASSERT_TRUE(confirma(e, "10.000")) << dias << ": " << textos();
            EXPECT_EQ(ultima("TO_CHAR(DATA_IMPRESSA, 'DD/MM/YYYY')"),
                      hoje.addDays(dias).toString("dd/MM/yyyy").toStdString());
        }
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// While the slaughter lots wait for their "Confirma (F5)" the box cannot be confirmed, and
// F5 presses the lots' button.
TEST_F(PedidoEtiqueta, AConfirmationWhileTheLotsWaitForTheirConfirmDoesNothing) {
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        e.pnlLoteAbate->show();
        e.lblPesoLiq->setText("10.000");
        e.BitBtn3->setEnabled(true);
        e.BitBtn3Click();
        EXPECT_FALSE(e.BitBtn3->isEnabled());
        EXPECT_FALSE(e.estado.v_gera_etiqueta);
        QSignalSpy lotes(e.b_confirmaLote, &QPushButton::clicked);
        QTest::keyClick(&e, Qt::Key_F5);
        EXPECT_EQ(lotes.count(), 1);
        EXPECT_FALSE(e.estado.v_gera_etiqueta);
        e.b_confirmaLote->setEnabled(false);
        EXPECT_TRUE(confirma(e, "10.000")) << textos();
    });
    // The lots' button found no lot to confirm.
    EXPECT_THAT(padroes, ::testing::ElementsAre(
                             "É necessário Informar Lote Abate e a Quantidade de Peças!"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA"), "1");
}

// An order that prints slaughter lots: a box without lots is refused; the lots with pieces go
// with the request, and the engine links only those.
TEST_P(PedidoEtiquetaNosBancos, OnlyTheSlaughterLotsWithPiecesGoWithTheBox) {
    sql("UPDATE VESKA_PCP.TABELA_PCP SET LOTE_ABATE_ETIQUETA = 1 WHERE ID_TABELA_PCP = 1");
    bool semLotes = true, gravou = false;
    size_t resumo = 0;
    int pecas = -1;
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        e.pnlLoteAbate->show();
        e.b_confirmaLote->setEnabled(false);  // the lots were confirmed
        e.lblPesoLiq->setText("10.000");
        e.BitBtn3->setEnabled(true);
        e.BitBtn3Click();
        semLotes = static_cast<bool>(e.estado.v_gera_etiqueta);
        e.lotesAbate.grade = {{db::Variant(420), "20", db::Variant(1), 2},
                              {db::Variant(421), "21", db::Variant(1), 0},
                              {db::Variant(422), "22", db::Variant(2), 3}};
        e.AdrockSpinEdit1->setValue(5);  // the grid's pieces
        gravou = confirma(e, "10.000");
        resumo = e.lotesAbate.resumo.size();
        pecas = e.AdrockSpinEdit1->value();
    });
    EXPECT_FALSE(semLotes);
    ASSERT_FALSE(padroes.empty());
    EXPECT_EQ(padroes.front().toStdString(), "É necessário confirmar os Lotes <F3>");
    ASSERT_TRUE(gravou) << textos();
    std::vector<std::string> vinculos;
    for (const auto& linha : suite.db()
                                 .select("SELECT ID_LOTE_ABATE, QUANTIDADE_PECA FROM "
                                         "VESKA_PCP.LOTE_ENTRADA_LOTE_ABATE ORDER BY 1")
                                 .rows)
        vinculos.push_back(linha.at(0).toString() + ":" + linha.at(1).toString());
    EXPECT_THAT(vinculos, ::testing::ElementsAre("420:2", "422:3")) << textos();
    EXPECT_EQ(resumo, 2u);
    EXPECT_EQ(pecas, 0);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The layout: the order item's own, else the material's; an inactive material layout is
// still used, after a red station message; a reprint's layout when the lookup is off.
TEST_F(PedidoEtiqueta, TheLayoutIsTheItemsElseTheMaterials) {
    QString texto, estilo;
    dialogos.get()->answer(
        ui::DialogMatch{"TF_ImpressaoEtiquetasMensagem", {}, "encontra-se Inativo"},
        [&](QDialog* d) {
            auto* m = qobject_cast<host::TF_ImpressaoEtiquetasMensagem*>(d);
            texto = m->Label1->text();
            estilo = m->Label1->styleSheet();
            return static_cast<int>(QDialog::Accepted);
        });
    std::vector<double> layouts;
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        layouts.push_back(e.BuscaLayoutImpressao());
        sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET ID_LAYOUT_EXP_REPROCESSO = 3 "
            "WHERE ID_ITEM_TABELA_PCP = 1");
        layouts.push_back(e.BuscaLayoutImpressao());
        sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET ID_LAYOUT_EXP = 2 WHERE ID_ITEM_TABELA_PCP = 1");
        layouts.push_back(e.BuscaLayoutImpressao());
        EXPECT_TRUE(texto.isEmpty());
        sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET ID_LAYOUT_EXP = NULL");
        sql("UPDATE VESKA_VEN.LAYOUT_EXP SET ATIVO = 0 WHERE ID_LAYOUT_EXP = 1");
        layouts.push_back(e.BuscaLayoutImpressao());
        e.estado.layout_padrao = false;
        e.estado.layout_impressao = 4;
        layouts.push_back(e.BuscaLayoutImpressao());
        EXPECT_TRUE(e.F_ImpressaoEtiquetasMensagem->Label1->styleSheet().isEmpty());
    });
    EXPECT_THAT(layouts, ::testing::ElementsAre(1, 1, 2, 1, 4));
    EXPECT_EQ(texto,
              "Layout (1) encontra-se Inativo! Alterar o layout no Produto Origem para "
              "prosseguir com a copia!");
    EXPECT_EQ(estilo, "color: red;");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A process step that prints no labels: the product's label is not printed on that step.
TEST_F(PedidoEtiqueta, AProcessStepWithoutLabelsPrintsNone) {
    std::vector<bool> imprime;
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        imprime.push_back(e.ImprimirEtiqueta("1001"));
        sql("UPDATE VESKA_PCP.LINHA_PRODUCAO_PROCESSO SET IMPRIMIR_ETIQUETA = 0");
        e.abreProcessoEstacao();
        imprime.push_back(e.ImprimirEtiqueta("1001"));
    });
    EXPECT_THAT(imprime, ::testing::ElementsAre(true, false));
}

// A portioned code is one box: after it the entry starts again.
TEST_F(PedidoEtiqueta, APortionedBoxResetsTheEntry) {
    naProducao([&](TF_ImpressaoEtiquetas& e) {
        e.estado.leituraEtiquetaPorcionado = true;
        ASSERT_TRUE(confirma(e, "10.000")) << textos();
        EXPECT_TRUE(e.Edit2->text().isEmpty());
        EXPECT_EQ(e.AdrockSpinEdit1->value(), 0);
        EXPECT_TRUE(e.AdrockSpinEdit1->isEnabled());
        EXPECT_EQ(e.lblPesoLiq->text(), "0.000");
        EXPECT_TRUE(e.estado.codigo_produto_new.empty());
        EXPECT_TRUE(e.estado.id_item_tabela_pcp_new.empty());
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

}  // namespace
}  // namespace veska::station
