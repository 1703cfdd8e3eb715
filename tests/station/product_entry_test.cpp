// Product entry: F1, typed and scanned products, portioned and internal-label codes, the
// checks of an accepted product.
#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "forms/search_dialog.h"
#include "station/product_codes.h"
#include "station/station_window.h"
#include "station_fixture.h"
#include "tests/devices/port_test_support.h"

namespace veska::station {
namespace {

TEST(PortionedCode, DecodesByPositionAndRefusesShortCodesLettersAndBadDates) {
    //                                  product  gross  net    pcs day mon year
    const auto bom = decodificaPorcionado(
        "F00003001012500010000012"
        "15122026");
    ASSERT_TRUE(bom.has_value());
    EXPECT_EQ(bom->codigoProduto, 3001);
    EXPECT_DOUBLE_EQ(bom->pesoBruto, 12.5);
    EXPECT_DOUBLE_EQ(bom->pesoLiquido, 10.0);
    EXPECT_EQ(bom->quantidadePeca, 12);
    EXPECT_EQ(bom->dataProducao.value, db::TDateTime::fromDate(2026, 12, 15).value);
    EXPECT_TRUE(decodificaPorcionado("F00003001012500010000012151220261").has_value());
    for (const char* ruim : {
             "",                               // empty
             "F0000300101250001000001215122",  // 30 characters after the F
             "F00003001012A00010000012"
             "15122026",  // a letter in the gross weight
             "F00003001012500010000012"
             "32132026",  // no such date
             "G00003001012500010000012"
             "15122026",  // not an F
         })
        EXPECT_FALSE(decodificaPorcionado(ruim).has_value()) << ruim;
}

TEST(InternalLabelCode, TheProductIsTheNumberAtPositions11To18) {
    EXPECT_EQ(produtoEtiquetaInterna("1234567890000030011234"), "3001");
    EXPECT_EQ(produtoEtiquetaInterna("123456789000003001123"), "");
    EXPECT_EQ(produtoEtiquetaInterna("1234567890A00030011234"), "");
}

class ProductEntryTest : public StationTest {
  protected:
    using StationTest::StationTest;

    // Counts the station messages whose text contains `texto` (answered with `resultado`).
    std::shared_ptr<int> mensagem(const QString& texto, int resultado = QDialog::Rejected) {
        auto vezes = std::make_shared<int>(0);
        dialogos.get()->answer(ui::DialogMatch{"TF_ImpressaoEtiquetasMensagem", {}, texto},
                               [vezes, resultado](QDialog*) {
                                   ++*vezes;
                                   return resultado;
                               });
        return vezes;
    }
    // Opens the station on `linha`, presses F1 and hands the station to `passos`.
    void naProducao(int linha, const std::function<void(TF_ImpressaoEtiquetas&)>& passos) {
        entra("operador", linha, [&](TF_ImpressaoEtiquetas& e) {
            QApplication::setActiveWindow(&e);
            QTest::keyClick(&e, Qt::Key_F1);
            passos(e);
        });
    }
    // Types `texto` into the product box and leaves it.
    static void digita(TF_ImpressaoEtiquetas& e, const QString& texto) {
        e.Edit2->setFocus();
        e.Edit2->setText(texto);
        e.BitBtn3->setFocus();
    }
};

class ProductEntryNosBancos : public test::OnSuiteBackends<ProductEntryTest> {};
VESKA_ON_SUITE_BACKENDS(ProductEntryNosBancos);

TEST_F(ProductEntryTest, F1ArmsTheEntryAndATypedProductFindsItsOrderItemAndDescription) {
    bool caixa = false, f1 = true, foco = false;
    QString descricao, ordem;
    double item = 0;
    naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
        caixa = e.Edit2->isEnabled();
        f1 = e.B_Producao->isEnabled();
        foco = e.Edit2->hasFocus();
        digita(e, "3001");
        descricao = e.Label5->text();
        ordem = e.cmbPrioridadeOP->currentText();
        item = e.Q_DetalhesProduto.fieldByName("id_item_tabela_pcp").asFloat();
    });
    EXPECT_TRUE(caixa);
    EXPECT_FALSE(f1);
    EXPECT_TRUE(foco);
    EXPECT_EQ(descricao, "CORACAO BOVINO");
    EXPECT_EQ(ordem, "3 - Miúdos do dia");
    EXPECT_EQ(item, 100);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// In barcode mode a reader that sends the code and Enter at once enters the product; keys
// that are not digits never reach the box; a code typed by hand is gone after 200 ms.
TEST_F(ProductEntryTest, TheKeyboardReaderEntersAGtinAndHandTypingIsClearedAfter200Ms) {
    sql("UPDATE VESKA_PCP.LINHA_PRODUCAO SET IDENTIFICA_PRODUTO_PRODUZIR = 'B' "
        "WHERE ID_LINHA_PRODUCAO = 3");
    QString lido, descricao, digitado;
    bool limpou = false;
    qint64 decorrido = 0;
    naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
        QTest::keyClicks(e.Edit2, "78910x0000301-5");
        digitado = e.Edit2->text();
        QTest::keyClick(e.Edit2, Qt::Key_Return);
        lido = e.Edit2->text();
        descricao = e.Label5->text();
        e.Edit2->clear();
        if (!QTest::qWaitFor([&e] { return !e.TimerLeitorUSB->isActive(); })) return;
        QElapsedTimer relogio;
        relogio.start();
        QTest::keyClicks(e.Edit2, "3001");
        limpou = QTest::qWaitFor([&e] { return e.Edit2->text().isEmpty(); }, 2000);
        decorrido = relogio.elapsed();
    });
    EXPECT_EQ(digitado, "7891000003015");
    EXPECT_EQ(lido, "3001");
    EXPECT_EQ(descricao, "CORACAO BOVINO");
    EXPECT_TRUE(limpou);
    EXPECT_GE(decorrido, 150);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

TEST_F(ProductEntryTest, RefusalsShowTheirMessageAndLeaveTheDescriptionEmpty) {
    sql("INSERT INTO VESKA_MAT.HISTORICO_BLOQUEIO_MATERIAL VALUES (100, 1, 'L')");
    sql("INSERT INTO VESKA_MAT.HISTORICO_BLOQUEIO_MATERIAL VALUES (101, 1, 'B')");
    sql("UPDATE VESKA_PCP.LINHA_PRODUCAO SET IDENTIFICA_PRODUTO_PRODUZIR = 'B' "
        "WHERE ID_LINHA_PRODUCAO = 2");
    struct Caso {
        int linha;
        QString entrada;  // typed; a GTIN in barcode mode is scanned with Enter
        QString mensagem;
    };
    const Caso casos[] = {
        {3,
         "F00003001012500010000012"
         "32132026",
         "Código de Barras de Porcionados inválido!"},
        {3, "F0000300101250001000001215122", "Código de Barras de Porcionados inválido!"},
        {3, "3001' OR '1'='1", "Não existe Ordem de Produção ativa para o Produto 3001' OR"},
        {1, "1001", "O Produto informado está bloqueado. Verifique!"},
        {2, "7891000009999", "Produto não localizado. Verifique o código GTIN-13 informado."},
    };
    for (const Caso& caso : casos) {
        const auto mostrada = mensagem(caso.mensagem);
        QString descricao = "?";
        naProducao(caso.linha, [&](TF_ImpressaoEtiquetas& e) {
            if (caso.linha == 2) {
                QTest::keyClicks(e.Edit2, caso.entrada);
                QTest::keyClick(e.Edit2, Qt::Key_Return);
            } else {
                digita(e, caso.entrada);
            }
            descricao = e.Label5->text();
        });
        EXPECT_EQ(*mostrada, 1) << caso.entrada.toStdString();
        EXPECT_EQ(descricao, "") << caso.entrada.toStdString();
    }
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

TEST_F(ProductEntryTest, APortionedCodeEntersItsProductWithItsPieces) {
    QString descricao;
    int pecas = 0;
    bool porcionado = false;
    naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
        digita(e,
               "F00003001012500010000012"
               "15122026");
        descricao = e.Label5->text();
        pecas = e.AdrockSpinEdit1->value();
        porcionado = e.estado.leituraEtiquetaPorcionado;
    });
    EXPECT_EQ(descricao, "CORACAO BOVINO");
    EXPECT_EQ(pecas, 12);
    EXPECT_TRUE(porcionado);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A product whose order belongs to another origin has no details there: the station offers
// to replace the order, and "Não" leaves the operator in the product box.
TEST_F(ProductEntryTest, AProductWithoutDetailsOffersToReplaceTheOrder) {
    sql("UPDATE VESKA_PCP.TABELA_PCP SET ORIGEM = 'D' WHERE ID_TABELA_PCP = 3");
    const auto pergunta =
        mensagem("Produto Inexistente nesta Ordem de Produção! Deseja substituí-la?");
    QString descricao = "?";
    bool foco = false;
    naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
        digita(e, "3001");
        descricao = e.Label5->text();
        foco = e.Edit2->hasFocus();
    });
    EXPECT_EQ(*pergunta, 1);
    EXPECT_EQ(descricao, "");
    EXPECT_TRUE(foco);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A serial reader's packet enters its product as if typed (a GTIN in barcode mode).
TEST_F(ProductEntryTest, TheSerialReadersPacketEntersItsProduct) {
    // The reader is COM17 of the workstation's own port map.
    test::PtyPair leitor;
    const QTemporaryDir pasta;
    const test::VariavelAmbiente runtime{"XDG_RUNTIME_DIR", pasta.path().toStdString()};
    const QString mapa = QString::fromStdString(devices::PastaConfiguracao()) + "PORT.INI";
    {
        QSettings ini(mapa, QSettings::IniFormat);
        ini.setValue("Mapa/COM17", QString::fromStdString(leitor.device()));
    }
    QFile::setPermissions(mapa, QFile::ReadOwner | QFile::WriteOwner);
    sql("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET TIPO_LEITOR = 'S', PORTA_LEITOR = 'COM17"
        "', STRING_INICIO_LEITOR = '<', STRING_FIM_LEITOR = '>', BITS_SEGUNDOS_LEITOR = 9600, "
        "BITS_DADOS_LEITOR = 8, BITS_PARADA_LEITOR = 1, PARIDADE_LEITOR = 'NENHUM', "
        "CONTROLE_FLUXO_LEITOR = 'NENHUM' WHERE ID_PARAMETRO_BALANCA = 7");
    for (const char* modo : {"", "B"}) {
        sql(std::string("UPDATE VESKA_PCP.LINHA_PRODUCAO SET IDENTIFICA_PRODUTO_PRODUZIR = '") +
            modo + "' WHERE ID_LINHA_PRODUCAO = 3");
        bool entrou = false;
        QString produto;

        naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
            leitor.send(*modo ? "<7891000003015>" : "< 3001 >");
            entrou = QTest::qWaitFor([&e] { return e.Label5->text() == "CORACAO BOVINO"; });
            produto = e.Edit2->text();
        });
        EXPECT_TRUE(entrou) << modo;
        EXPECT_EQ(produto, "3001") << modo;
    }
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The search lists the products of the line's active items by production priority, without
// blocked products; the one picked is entered.
TEST_P(ProductEntryNosBancos, TheSearchListsTheLinesProductsAndEntersThePickedOne) {
    sql("UPDATE VESKA_VEN.PRODUTO SET CODIGO_MATERIAL = 99 WHERE CODIGO_PRODUTO = '2002'");
    sql("INSERT INTO VESKA_MAT.HISTORICO_BLOQUEIO_MATERIAL VALUES (100, 99, 'B')");
    QStringList codigos;
    dialogos.get()->answer(ui::DialogMatch{"TF_PesquisaGlobal5", {}, {}}, [&](QDialog* d) {
        auto* grade = static_cast<forms::TF_PesquisaGlobal5*>(d)->Grid;
        for (int l = 0; l < grade->model()->rowCount(); ++l)
            codigos << grade->model()->index(l, 0).data().toString();
        grade->setCurrentIndex(grade->model()->index(0, 0));
        return static_cast<int>(QDialog::Accepted);
    });
    QString descricao;
    naProducao(2, [&](TF_ImpressaoEtiquetas& e) {
        e.SpeedButton1->click();
        descricao = e.Label5->text();
    });
    EXPECT_EQ(codigos, QStringList({"2001"}));
    EXPECT_EQ(descricao, "LINGUICA TOSCANA");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The pieces box asks for the product first and sends Enter back to it; a production
// date after the server's day is refused and set back to it. (The production day shown may
// be the day before, in the hours before the plant's day starts.)
TEST_F(ProductEntryTest, PiecesNeedAProductAndTheProductionDateCannotBeInTheFuture) {
    bool devolveu = false;
    QDate depois;
    QDate hoje;
    naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
        e.AdrockSpinEdit1->setFocus();
        devolveu = e.Edit2->hasFocus();
        digita(e, "3001");
        e.AdrockSpinEdit1->setFocus();
        QTest::keyClick(e.AdrockSpinEdit1, Qt::Key_Return);
        devolveu = devolveu && e.Edit2->hasFocus();
        hoje = diaDoServidor();
        e.AdrockDateTimeEdit1->setEnabled(true);
        e.AdrockDateTimeEdit1->setFocus();
        e.AdrockDateTimeEdit1->setDate(hoje.addDays(1));
        e.BitBtn3->setFocus();
        depois = e.AdrockDateTimeEdit1->date();
    });
    EXPECT_TRUE(mostrouJanela("TF_MensagemPadrao"));
    EXPECT_TRUE(devolveu);
    EXPECT_EQ(depois, hoje);
    EXPECT_THAT(erros, ::testing::ElementsAre(" Data Não Pode Ser Maior Que A Atual !"));
}

}  // namespace
}  // namespace veska::station
