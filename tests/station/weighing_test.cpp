// The station's weighing cycle: scale frames, the weight file, tares, the confirmation's
// checks and the label request, on the demo plant with real windows offscreen.
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "devices/settings_folder.h"
#include "host/session_helpers.h"
#include "host/standard_message.h"
#include "label_printer.h"
#include "labels/label_engine.h"
#include "labels/order_statements.h"
#include "station/login_window.h"
#include "station/station_window.h"
#include "station_fixture.h"
#include "tests/devices/port_test_support.h"

namespace veska::station {
namespace {

class Pesagem : public StationTest {
  protected:
    explicit Pesagem(db::dialect::Target banco = db::dialect::Target::Sqlite) : StationTest(banco) {
        dialogos.get()->answer(ui::DialogMatch{"TF_MensagemPadrao", {}, {}}, [this](QDialog* d) {
            padroes.push_back(qobject_cast<host::TF_MensagemPadrao*>(d)->lblMsg->text());
            return static_cast<int>(QDialog::Accepted);
        });
    }
    bool disse(const QString& texto) const {
        for (const auto& t : padroes)
            if (t.contains(texto)) return true;
        return mostrou(texto);
    }
    // The serial port name of the scale leads to `dispositivo` through the workstation's map.
    void mapeia(const QString& porta, const std::string& dispositivo) const {
        const QString arquivo = QString::fromStdString(devices::PastaConfiguracao()) + "PORT.INI";
        QSettings ini(arquivo, QSettings::IniFormat);
        ini.setValue("Mapa/" + porta, QString::fromStdString(dispositivo));
        ini.sync();
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    }

    // The accepted product as product entry leaves it: the order list of product `codigo`,
    // its details on the order item, the product box filled, weighing active and re-armed.
    // The confirmation reads the order list and the details again.
    static void aceitaProduto(TF_ImpressaoEtiquetas& e, const std::string& codigo, int item,
                              int ordem) {
        e.Edit2->setEnabled(true);
        e.Edit2->setText(QString::fromStdString(codigo));
        e.estado.codigo_produto_new = codigo;
        host::LimpaClausulaIn(9);
        host::InsereClausulaIn(9, db::Variant(ordem));
        e.Q_OrdemProducao.close();
        e.Q_OrdemProducao.setSql(ordens::kOrdemProducao);
        e.Q_OrdemProducao.setString("codigo_produto", codigo);
        e.Q_OrdemProducao.open();
        e.Q_DetalhesProduto.close();
        e.Q_DetalhesProduto.setSql(
            "SELECT p.SEQUENCIAL_PRODUTO, p.CODIGO_PRODUTO, p.CODIGO_UNIDADE_MEDIDA "
            "tipo_unidade_medida, i.ID_TABELA_PCP, i.ID_ITEM_TABELA_PCP, 30 dias_validade "
            "FROM VESKA_VEN.PRODUTO p JOIN VESKA_PCP.ITEM_TABELA_PCP i "
            "ON i.SEQUENCIAL_PRODUTO = p.SEQUENCIAL_PRODUTO WHERE p.CODIGO_PRODUTO = :c "
            "AND i.ID_ITEM_TABELA_PCP = :i");
        e.Q_DetalhesProduto.setString("c", codigo);
        e.Q_DetalhesProduto.setFloat("i", item);
        e.Q_DetalhesProduto.open();
        e.estado.vIdTabelaPcP = ordem;
        e.estado.generica = 0;
        e.estado.peso_minimo = 5;
        e.estado.peso_maximo = 20;
        e.estado.p_quantidade = 1;
        e.AdrockSpinEdit1->setValue(1);
        e.Label5->setText(QString::fromStdString("PRODUTO " + codigo));
        auto& p = e.estado.pesagem;
        p.detalhesProdutoAbertos = true;
        p.limite_peso = 3;
        p.pesagemAtiva = true;
        p.Nova_Pesagem = true;
        e.BuscaLote();
        e.Atualiza_Tara();
    }

    std::string textosMostrados() const {
        std::string t;
        for (const auto& p : padroes) t += p.toStdString() + " | ";
        for (const auto& d : dialogos.get()->shown()) t += d.text.toStdString() + " | ";
        return t;
    }

    QTemporaryDir pastaExecucao;
    test::VariavelAmbiente execucao{"XDG_RUNTIME_DIR", pastaExecucao.path().toStdString()};
    std::vector<QString> padroes;
};

class PesagemNosBancos : public test::OnSuiteBackends<Pesagem> {};
VESKA_ON_SUITE_BACKENDS(PesagemNosBancos);

// Toledo's frame: STX, one byte, the status mark, a blank, six digits, ETX.
std::string quadroToledo(char status, const char* seisDigitos) {
    return std::string("\x02x") + status + " " + seisDigitos + "\x03";
}

// From a stable frame on a real serial line to a recorded box and its label on a network
// printer: the station prints by itself, as automatic weighing asks.
TEST_F(Pesagem, AStableToledoWeightPrintsTheBoxAutomatically) {
    test::PtyPair balanca;
    Impressora impressora;
    mapeia("COM12", balanca.device());
    sql("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET ESTACAO = 'ESTACAO-LINHA' "
        "WHERE ID_PARAMETRO_BALANCA = 2");
    sql("DELETE FROM VESKA_PCP.PARAMETRO_BALANCA_ITEM WHERE ID_PARAMETRO_BALANCA_ITEM IN (7, 8)");
    bool gravou = false, imprimiu = false, terminou = false;
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        e.login().ComboBox1->addItem(impressora.porta());
        e.login().ComboBox1->setCurrentIndex(e.login().ComboBox1->count() - 1);
        e.CheckBox2->setChecked(true);
        aceitaProduto(e, "1001", 1, 1);
        for (const char* status : {"O", "E", "E"}) balanca.send(quadroToledo(*status, "012345"));
        gravou = QTest::qWaitFor(
            [&] { return valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA") == "1"; }, 10000);
        imprimiu = QTest::qWaitFor([&] { return impressora.recebido.contains("^XZ"); }, 10000);
        terminou = QTest::qWaitFor(
            [&] {
                return e.estado.v_gera_etiqueta && e.estado.v_gera_etiqueta->processoTerminado();
            },
            10000);
    });
    ASSERT_TRUE(gravou) << textosMostrados();
    EXPECT_TRUE(imprimiu);
    EXPECT_TRUE(terminou);
    // Gross 12.345 less the packaging's 0.800.
    EXPECT_EQ(valor("SELECT ROUND(PESO * 1000) FROM VESKA_PCP.LOTE_ENTRADA"), "11545");
    EXPECT_EQ(valor("SELECT ROUND(TARA_TOTAL * 1000) FROM VESKA_PCP.LOTE_ENTRADA"), "800");
    EXPECT_EQ(valor("SELECT ID_ITEM_TABELA_PCP FROM VESKA_PCP.LOTE_ENTRADA"), "1");
    EXPECT_EQ(valor("SELECT ID_PARAMETRO_LOTE FROM VESKA_PCP.LOTE_ENTRADA"), "1");
    const std::string caixa = valor("SELECT NUMERO_CAIXA FROM VESKA_PCP.LOTE_ENTRADA");
    EXPECT_EQ(caixa.size(), 12u) << caixa;  // nine digits and the plant code 001
    EXPECT_TRUE(caixa.ends_with("001")) << caixa;
    EXPECT_TRUE(impressora.recebido.contains(QByteArray::fromStdString(caixa)));
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The operator's whole path: F1, a product typed into the product box and left, then a stable
// frame on the serial line; acceptance alone arms the weighing, and the box prints itself.
TEST_F(Pesagem, F1ATypedProductAndAStableFramePrintTheBox) {
    test::PtyPair balanca;
    Impressora impressora;
    mapeia("COM12", balanca.device());
    sql("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET ESTACAO = 'ESTACAO-LINHA' "
        "WHERE ID_PARAMETRO_BALANCA = 2");
    sql("DELETE FROM VESKA_PCP.PARAMETRO_BALANCA_ITEM WHERE ID_PARAMETRO_BALANCA_ITEM IN (7, 8)");
    sql("UPDATE VESKA_PCP.PARAMETROS SET IMPRESSAO_AUTOMATICA_PRODUCAO = 1");
    bool gravou = false, terminou = false;
    QString descricao;
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        e.login().ComboBox1->addItem(impressora.porta());
        e.login().ComboBox1->setCurrentIndex(e.login().ComboBox1->count() - 1);
        QApplication::setActiveWindow(&e);
        QTest::keyClick(&e, Qt::Key_F1);
        ASSERT_TRUE(e.Edit2->hasFocus());
        QTest::keyClicks(e.Edit2, "1001");
        QTest::keyClick(e.Edit2, Qt::Key_Tab);
        descricao = e.Label5->text();
        ASSERT_TRUE(e.CheckBox2->isChecked());
        for (const char* status : {"O", "E", "E"}) balanca.send(quadroToledo(*status, "012345"));
        gravou = QTest::qWaitFor(
            [&] { return valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA") == "1"; }, 10000);
        terminou = QTest::qWaitFor(
            [&] {
                return e.estado.v_gera_etiqueta && e.estado.v_gera_etiqueta->processoTerminado();
            },
            10000);
    });
    EXPECT_EQ(descricao, "PICANHA BOVINA RESFRIADA");
    ASSERT_TRUE(gravou) << textosMostrados();
    EXPECT_TRUE(terminou);
    EXPECT_TRUE(QTest::qWaitFor([&] { return impressora.recebido.contains("^XZ"); }, 10000));
    EXPECT_EQ(valor("SELECT ROUND(PESO * 1000) FROM VESKA_PCP.LOTE_ENTRADA"), "11545");
    EXPECT_EQ(valor("SELECT ROUND(TARA_TOTAL * 1000) FROM VESKA_PCP.LOTE_ENTRADA"), "800");
    EXPECT_EQ(valor("SELECT ID_ITEM_TABELA_PCP FROM VESKA_PCP.LOTE_ENTRADA"), "1");
    EXPECT_EQ(valor("SELECT ID_PARAMETRO_LOTE FROM VESKA_PCP.LOTE_ENTRADA"), "1");
    const std::string caixa = valor("SELECT NUMERO_CAIXA FROM VESKA_PCP.LOTE_ENTRADA");
    EXPECT_TRUE(impressora.recebido.contains(QByteArray::fromStdString(caixa))) << caixa;
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A Prix scale is asked for each weight; with the product box to be emptied after each box,
// it is emptied only once the scale's answer has made the box, not when the scale is asked.
TEST_F(Pesagem, APrixScaleAnswersTheRequestAndTheProductBoxEmptiesAfterTheBox) {
    test::PtyPair balanca;
    Impressora impressora;
    mapeia("COM12", balanca.device());
    sql("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET ESTACAO = 'ESTACAO-LINHA' "
        "WHERE ID_PARAMETRO_BALANCA = 2");
    sql("UPDATE VESKA_PCP.PARAMETRO_BALANCA_ITEM SET PROTOCOLO_CAPTURA_PESO = 1, "
        "COMANDO_LEITURA_BALANCA = 5 WHERE ID_PARAMETRO_BALANCA_ITEM = 2");
    sql("DELETE FROM VESKA_PCP.PARAMETRO_BALANCA_ITEM WHERE ID_PARAMETRO_BALANCA_ITEM IN (7, 8)");
    sql("UPDATE VESKA_PCP.PARAMETROS SET CONFIRMAR_PRODUTO_SAIDA_PROD = 1");
    QByteArray pedido;
    QString produtoDepoisDoPedido;
    bool gravou = false, terminou = false;
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        e.login().ComboBox1->addItem(impressora.porta());
        e.login().ComboBox1->setCurrentIndex(e.login().ComboBox1->count() - 1);
        e.CheckBox2->setChecked(false);
        aceitaProduto(e, "1001", 1, 1);
        e.BitBtn3->setEnabled(true);
        e.BitBtn3->click();
        pedido = balanca.received(1);
        produtoDepoisDoPedido = e.Edit2->text();
        for (int i = 0; i < 2; ++i) balanca.send(quadroToledo('E', "012345"));
        gravou = QTest::qWaitFor(
            [&] { return valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA") == "1"; }, 10000);
        terminou = QTest::qWaitFor(
            [&] {
                return e.estado.v_gera_etiqueta && e.estado.v_gera_etiqueta->processoTerminado();
            },
            10000);
        EXPECT_TRUE(e.Edit2->text().isEmpty());
    });
    EXPECT_EQ(pedido, QByteArray("\x05"));
    EXPECT_EQ(produtoDepoisDoPedido, "1001");
    EXPECT_TRUE(gravou) << textosMostrados();
    EXPECT_TRUE(terminou);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The weight file: three readings, the first and third equal or exactly 0.1 kg apart.
TEST_F(Pesagem, WeightFileReadingsAreStableWhenTheFirstAndThirdAgree) {
    struct Caso {
        const char* leituras[3];
        bool estavel;
    };
    const Caso casos[] = {
        {{"12.340", "12.345", "12.340"}, true},
        {{"12.340", "12.360", "12.380"}, false},
        {{"12.300", "12.350", "12.400"}, true},  // exactly 0.1 apart in grams
    };
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        e.estado.pesagem.parametroPeriferico.Balanca = "LIDER";
        e.estado.pesagem.detalhesProdutoAbertos = true;
        e.estado.pesagem.limite_peso = 5;
        e.estado.verifica_tara = true;
        for (const auto& c : casos) {
            e.Liga();
            e.estado.pesagem.ligou = 0;
            for (const char* l : c.leituras) e.LeArquivoPeso(std::string(l) + "\r\n");
            EXPECT_EQ(e.BitBtn3->isEnabled(), c.estavel) << c.leituras[1];
            EXPECT_EQ(e.estado.pesagem.habilita_botao, c.estavel ? 1 : 0) << c.leituras[1];
        }
        // Switched on with 12 kg on the scale: nothing counts until it shows 5 kg or less.
        e.Liga();
        e.LeArquivoPeso("12.000");
        EXPECT_EQ(e.lblPesoBruto->text(), "0.000");
        EXPECT_EQ(e.estado.pesagem.ligou, 1);
        e.LeArquivoPeso("5.000");
        EXPECT_EQ(e.estado.pesagem.ligou, 0);
        e.LeArquivoPeso("12.000");
        EXPECT_EQ(e.lblPesoBruto->text(), "12.000");
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// Tares: the packaging less the plastic wrap's deduction, and the company's trolley and hook
// for carcass products.
TEST_F(Pesagem, PlasticWrapAndTrolleyAndHookChangeTheTare) {
    sql("UPDATE VESKA_PCP.PARAMETROS SET TARA_CARRETILHA = 0.5, TARA_GANCHEIRA = 0.3");
    sql("UPDATE VESKA_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO', UTILIZA_GANCHEIRA = 1, "
        "TARA_CARRETILHA = 0 WHERE CODIGO_PRODUTO = '1002'");
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        aceitaProduto(e, "1002", 2, 1);
        EXPECT_EQ(e.lblTara->text(), "1.600");  // 0.8 packaging + 0.5 trolley + 0.3 hook
        aceitaProduto(e, "2001", 3, 2);
        // Box 0.40 with a 0.05 wrap: 0.35 comes off the packaging tare.
        EXPECT_EQ(e.lblTara->text(), "0.050");
        e.exibePeso(10.0, "###0.000");
        EXPECT_EQ(e.lblPesoBruto->text(), "10.350");  // reading − tare + 0.40
        EXPECT_EQ(e.lblPesoLiq->text(), "9.950");
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A product weighed in a container on rods: the container's weight and the rods' tare join
// the tare; the station proposes the container and rods of the product's last box of the day.
TEST_P(PesagemNosBancos, ContainerAndRodsJoinTheTareAndFollowTheLastBoxOfTheDay) {
    sql("UPDATE VESKA_VEN.PRODUTO SET UTILIZA_RECIPIENTE_INDUSTRIAL = 1, TARA_VARA = 0.5 "
        "WHERE CODIGO_PRODUTO = '1002'");
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        aceitaProduto(e, "1002", 2, 1);
        e.passos.recipiente(e);
        ASSERT_TRUE(e.pnlRecipiente->isVisibleTo(&e));
        EXPECT_EQ(e.cmbRecipienteIndustrial->currentText(), "Carrinho inox");
        e.edtVaras->setValue(4);
        e.CalculaTaraRecipiente();
        EXPECT_EQ(e.lblTara->text(), "27.800");  // 0.8 packaging + 25 container + 4 × 0.5
        sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, "
            "ID_TABELA_PCP, DATA_PRODUCAO, ID_RECIPIENTE_INDUSTRIAL, QTDE_VARA) "
            "VALUES (900, 2, 1, TRUNC(SYSDATE), 201, 3)");
        e.passos.recipiente(e);
        EXPECT_EQ(e.cmbRecipienteIndustrial->currentText(), "Caixa plástica 60 L");
        EXPECT_EQ(e.edtVaras->value(), 3);
        EXPECT_EQ(e.lblTara->text(), "4.800");  // 0.8 + 2.5 + 3 × 0.5
        e.Edit2->setText("1001");
        e.passos.recipiente(e);
        EXPECT_FALSE(e.pnlRecipiente->isVisibleTo(&e));
        EXPECT_EQ(e.estado.vTaraTotalRecipiente, 0);
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The standard weight replaces the scale: the registered net plus the tare is proposed, and a
// value of 0 leaves confirm disabled.
TEST_F(Pesagem, TheStandardWeightProposesTheRegisteredNetAndZeroLeavesConfirmOff) {
    sql("UPDATE VESKA_VEN.PRODUTO SET PESO_LIQUIDO = 10 WHERE CODIGO_PRODUTO = '1001'");
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        aceitaProduto(e, "1001", 1, 1);
        e.CheckBox5->setEnabled(true);
        e.CheckBox5->setChecked(true);
        e.CheckBox5Click();
        EXPECT_FALSE(e.estado.pesagem.pesagemAtiva);
        EXPECT_EQ(e.ndtPesoPadrao->value(), 10.8);
        e.AplicaPesoPadrao();
        EXPECT_TRUE(e.BitBtn3->isEnabled());
        EXPECT_DOUBLE_EQ(e.estado.Peso_Gravar, 10.0);
        EXPECT_EQ(e.lblPesoLiq->text(), "10.000");
        e.ndtPesoPadrao->setValue(0);
        e.AplicaPesoPadrao();
        EXPECT_FALSE(e.BitBtn3->isEnabled());
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The date window: three days either side of the server's day; a station without the
// parameter is told to set it.
TEST_P(PesagemNosBancos, TheProductionDateMustLieWithinTheCompanysDays) {
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        aceitaProduto(e, "1001", 1, 1);
        const QDate hoje = diaDoServidor();
        e.lblPesoLiq->setText("10.000");
        e.AdrockDateTimeEdit1->setDate(hoje.addDays(-4));
        e.BitBtn3->setEnabled(true);
        e.BitBtn3Click();
        EXPECT_TRUE(mostrou("São válidas apenas datas entre " +
                            hoje.addDays(-3).toString("dd/MM/yyyy") + " e " +
                            hoje.addDays(3).toString("dd/MM/yyyy") + " conforme limite de 3 dias"))
            << textosMostrados();
        EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA"), "0");
        sql("UPDATE VESKA_PCP.PARAMETROS SET DIAS_LIMITE_PRODUCAO = NULL");
        e.BitBtn3->setEnabled(true);
        e.BitBtn3Click();
        EXPECT_TRUE(mostrou("É necessário parametrizar \"Dias Limite de Produção\""));
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// Variable standard weight: registered net 10 with variations 0.2 and 0.3 takes 9.8 to 10.3.
TEST_F(Pesagem, VariableStandardWeightRefusesANetOutsideItsRange) {
    sql("UPDATE VESKA_VEN.PRODUTO SET PESO_LIQUIDO = 10 WHERE CODIGO_PRODUTO = '1001'");
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        aceitaProduto(e, "1001", 1, 1);
        e.cbPesoPadraoVariavel->setChecked(true);
        e.lblPesoLiq->setText("10.301");
        e.BitBtn3->setEnabled(true);
        e.BitBtn3Click();
        EXPECT_TRUE(disse("Deve estar entre 9.800 Kg e 10.300 Kg !")) << textosMostrados();
        EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA"), "0");
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// Without an order in use the box is refused with its message.
TEST_F(Pesagem, ABoxWithoutOrderIsRefused) {
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        aceitaProduto(e, "1001", 1, 1);
        e.estado.vIdTabelaPcP = 0;
        e.estado.pesagem.pesagemAtiva = false;
        e.BitBtn3->setEnabled(true);
        e.BitBtn3Click();
        EXPECT_TRUE(disse("Ordem de Produção inválida!"));
        EXPECT_TRUE(e.estado.pesagem.pesagemAtiva);
    });
}

// The automatic lot: the line's origin and operation, allowed to the user; none found clears
// the lot and says why.
TEST_P(PesagemNosBancos, TheAutomaticLotFollowsOriginOperationAndUser) {
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        aceitaProduto(e, "1001", 1, 1);
        EXPECT_EQ(e.Label22->text(), "1");
        EXPECT_EQ(e.Label16->text(), "Lote de demonstração");
        EXPECT_EQ(e.estado.parametro_lote, 1);
        EXPECT_TRUE(e.estado.pesagem.validaPesoMinimoMaximo);
        sql("DELETE FROM VESKA_PCP.PARAMETRO_LOTE_USUARIO WHERE USUARIO = 'OPERADOR'");
        e.BuscaLote();
        EXPECT_TRUE(e.Label22->text().isEmpty());
        EXPECT_TRUE(mostrou("Lote não cadastrado nos lotes de produção"));
    });
}

}  // namespace
}  // namespace veska::station
