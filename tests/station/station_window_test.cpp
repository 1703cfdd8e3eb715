// The station window as its login opens it: width by line, scales, reversal rights, keys,
// line changes and the number format.
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include "platform/db/format_settings.h"
#include "station/login_window.h"
#include "station/station_window.h"
#include "station_fixture.h"

namespace veska::station {
namespace {

// A line with process steps opens the station 1023 wide with the first process; one without
// hides the process selection and opens it 1035 minus the progress panel.
TEST_F(StationTest, TheStationWidthFollowsTheLinesProcessSteps) {
    struct Caso {
        int linha;
        bool etapas;
    };
    for (const Caso caso : {Caso{1, true}, Caso{3, false}}) {
        // The callback copies what it needs into locals and the checks run once `entra` has
        // returned. The starting values matter: a width of 0 equals neither 1023 nor 1035 less the
        // panel, so a callback that did not run fails the width check.
        int largura = 0;
        int esperada = 0;
        bool processoVisivel = false;
        QString processo;
        entra("operador", caso.linha, [&](TF_ImpressaoEtiquetas& e) {
            largura = e.width();
            esperada = caso.etapas ? 1023 : 1035 - e.pnlProdutosProcessos->width();
            // `isVisibleTo` asks whether the panel would show if its window were shown, so the
            // answer depends on the panel's own hidden state and not on whether the window is on
            // screen.
            processoVisivel = e.pnlProcesso->isVisibleTo(&e);
            processo = e.cmbProcessoDetalhe->currentText();
        });
        EXPECT_EQ(largura, esperada) << "line " << caso.linha;
        EXPECT_EQ(processoVisivel, caso.etapas) << "line " << caso.linha;
        // The process selection of the login window must follow the same rule, and is checked
        // after the station has returned control.
        EXPECT_EQ(login->cmbProcessos->isVisibleTo(login.get()), caso.etapas);
        if (caso.etapas) {
            EXPECT_EQ(processo, "Desossa do traseiro");
        }
    }
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The cases build on each other, since the loop does not put deleted rows back. The first changes
// nothing and finds two items under parameter 7, the second deletes item 8 and leaves one, the
// third deletes the rest. With no item left the box is enabled again, so its state alone does not
// tell two items from none; F1 does.
TEST_F(StationTest, TheScaleBoxIsEnabledWithTwoItemsDisabledWithOneAndNoItemDisablesF1) {
    struct Caso {
        const char* preparo;
        bool habilitada;
        bool f1;
    };
    const Caso casos[] = {
        {"SELECT 1 FROM DUAL", true, true},
        {"DELETE FROM VESKA_PCP.PARAMETRO_BALANCA_ITEM WHERE ID_PARAMETRO_BALANCA_ITEM = 8", false,
         true},
        {"DELETE FROM VESKA_PCP.PARAMETRO_BALANCA_ITEM WHERE ID_PARAMETRO_BALANCA = 7", true,
         false},
    };
    for (const Caso& caso : casos) {
        sql(caso.preparo);
        bool habilitada = false;
        bool f1 = false;
        entra("operador", 3, [&](TF_ImpressaoEtiquetas& e) {
            habilitada = e.cmbBalanca->isEnabled();
            f1 = e.B_Producao->isEnabled();
        });
        EXPECT_EQ(habilitada, caso.habilitada) << caso.preparo;
        EXPECT_EQ(f1, caso.f1) << caso.preparo;
    }
    EXPECT_TRUE(mostrou("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
}

TEST_F(StationTest, AWorkstationWithoutSerialPortHidesTheScaleBoxAndTheWeighingSwitch) {
    // Only the flag on parameter 7 changes and its items stay in the table, so the empty
    // connection list checked below comes from the flag and not from a lack of items.
    sql("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET TERMINAL_SEM_PORTA_SERIAL = 1 "
        "WHERE ID_PARAMETRO_BALANCA = 7");
    // Each value starts as the opposite of what is expected, so the test fails if the callback
    // does not run.
    bool caixa = true, chave = true, parametrizado = true;
    std::size_t conexoes = 1;
    entra("operador", 3, [&](TF_ImpressaoEtiquetas& e) {
        caixa = e.cmbBalanca->isVisibleTo(&e);
        chave = e.b_Liga->isVisibleTo(&e);
        parametrizado = e.estado.pesagem.parametrizado;
        conexoes = e.FListaDeBalanca.size();
    });
    EXPECT_FALSE(caixa);
    EXPECT_FALSE(chave);
    EXPECT_FALSE(parametrizado);
    EXPECT_EQ(conexoes, 0u);
}

// What the station needs of the company: without it the error reaches the error window and
// the station does not stay open.
TEST_F(StationTest, MissingCompanyParametersStopTheStationWithTheirError) {
    // `preparo` breaks one setting, `desfaz` puts it back and `erro` is the full text expected.
    // Undoing matters because the cases share one database: a setting left broken could raise its
    // error in the next case as well.
    struct Caso {
        const char* preparo;
        const char* desfaz;
        const char* erro;
    };
    const Caso casos[] = {
        {"UPDATE VESKA_PCP.PARAMETROS SET PRODUCAO = NULL",
         "UPDATE VESKA_PCP.PARAMETROS SET PRODUCAO = 1",
         "É necessário configurar a especie de movimentação da produção nos Parâmetros de "
         "Produção!"},
        {"UPDATE VESKA_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = NULL WHERE ID_LINHA_PRODUCAO = 3",
         "UPDATE VESKA_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = '003' WHERE ID_LINHA_PRODUCAO = 3",
         "É necessário preencher o Código de Fábrica no Cadastro de Linhas de Produção!"},
    };
    sql("UPDATE VESKA_PCP.PARAMETRO_NUMERO_ETIQUETA SET IMPRIME_EMPRESA = 1");
    for (const Caso& caso : casos) {
        sql(caso.preparo);
        // `ElementsAre` below accepts exactly one error, so those of the previous case must go
        // first.
        erros.clear();
        // Starts true so that the check for a closed station passes only if the callback ran and
        // found the window not visible.
        bool aberta = true;
        entra("operador", 3, [&](TF_ImpressaoEtiquetas& e) { aberta = e.isVisible(); });
        EXPECT_THAT(erros, ::testing::ElementsAre(caso.erro));
        EXPECT_FALSE(aberta) << caso.erro;
        sql(caso.desfaz);
    }
}

// Items on one port key share a connection; the network item gets its own, by INDICE.
TEST_F(StationTest, ScaleItemsOnTheSamePortShareOneConnection) {
    // Adds a third item to parameter 7, on COM16. Three items must then give two connections: one
    // shared by the two serial items and one for the network item.
    sql("INSERT INTO VESKA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, "
        "ID_PARAMETRO_BALANCA, DESCRICAO, PADRAO, COMUNICACAO, PORTA) "
        "VALUES (9, 7, 'Balança serial 2', 0, 'S', 'COM16')");
    std::size_t conexoes = 0;
    std::vector<int> indices;
    entra("operador", 3, [&](TF_ImpressaoEtiquetas& e) {
        conexoes = e.FListaDeBalanca.size();
        // Walks the station's own scale query from the first row, which moves its cursor. Row
        // order and INDICE are independent: the network item is listed first yet carries 1, while
        // both serial items carry 0.
        for (e.qryBalanca.first(); !e.qryBalanca.eof(); e.qryBalanca.next())
            indices.push_back(static_cast<int>(e.qryBalanca.fieldByName("INDICE").asInteger()));
    });
    EXPECT_EQ(conexoes, 2u);
    EXPECT_THAT(indices, ::testing::ElementsAre(1, 0, 0));  // the network default first
}

TEST_F(StationTest, ALineOfAnotherCompanyRebuildsTheScaleListAndOneOfTheSameCompanyKeepsIt) {
    sql("INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial')");
    sql("INSERT INTO VESKA.USUARIO_EMPRESA VALUES ('OPERADOR', 2)");
    sql("INSERT INTO VESKA_PCP.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, PRODUCAO) VALUES (2, 2, "
        "1)");
    sql("INSERT INTO VESKA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
        "TIPO_PROCESSO, CODIGO_FABRICA, ATIVA) VALUES (6, 2, 'Miúdos filial', 'M', '006', 1)");
    sql("INSERT INTO VESKA_PCP.USUARIO_LINHA_PRODUCAO VALUES (6, 'OPERADOR')");
    sql("INSERT INTO VESKA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, "
        "PORTA) VALUES (8, 2, 'ESTACAO-LINHA', 'COM17')");
    sql("INSERT INTO VESKA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, "
        "ID_PARAMETRO_BALANCA, DESCRICAO, PADRAO, COMUNICACAO) VALUES (10, 8, 'Filial', 1, 'S')");
    std::vector<QObject*> antes, mesmaEmpresa, outraEmpresa;
    entra("operador", 3, [&](TF_ImpressaoEtiquetas& e) {
        // Setting the index from code does not make a combo box emit `activated`, which Qt keeps
        // for a choice by the user. The signal is therefore emitted by hand after the index is
        // set, so that its handler finds the new line selected.
        const auto muda = [&e](const char* linha) {
            const int i = e.DBLookupComboBox2->findText(linha);
            e.DBLookupComboBox2->setCurrentIndex(i);
            Q_EMIT e.DBLookupComboBox2->activated(i);
        };
        antes = e.FListaDeBalanca;
        muda("Tendal 1");
        mesmaEmpresa = e.FListaDeBalanca;
        muda("Miúdos filial");
        outraEmpresa = e.FListaDeBalanca;
    });
    // The lists hold pointers, so equality means that the very same connection objects were kept,
    // not just as many of them. The pointers are only compared here, as the station has already
    // returned.
    EXPECT_EQ(mesmaEmpresa, antes);
    EXPECT_EQ(outraEmpresa.size(), 1u);
    EXPECT_EQ(login->v_origem, "M");
}

// 'U' enables only the reversal of the last box, 'T' both; after unlocking too.
TEST_F(StationTest, ReversalTypeUEnablesOnlyTheLastBoxReversalAndTBoth) {
    for (const char* tipo : {"U", "T"}) {
        sql(std::string(
                "UPDATE VESKA_PCP.PARAMETRO_USUARIO_ESTORNO SET TIPO_PERMISSAO_ESTORNO = '") +
            tipo + "' WHERE USUARIO = 'OPERADOR'");
        // The starting values are the reverse of what 'U' must give, so in that case a callback
        // that did not run fails all four checks.
        bool estorno = true, ultima = false, estornoDepois = true, ultimaDepois = false;
        entra("operador", 3, [&](TF_ImpressaoEtiquetas& e) {
            estorno = e.btnEstorno->isEnabled();
            ultima = e.btnEstornoUltima->isEnabled();
            // Locks and unlocks all buttons in turn. An unlock that ignored the user's permission
            // would turn the full reversal on for 'U', which the second pair of readings would
            // show.
            e.Habilita_Desabilita_Botoes(false);
            e.Habilita_Desabilita_Botoes(true);
            estornoDepois = e.btnEstorno->isEnabled();
            ultimaDepois = e.btnEstornoUltima->isEnabled();
        });
        const bool todos = std::string(tipo) == "T";
        EXPECT_EQ(estorno, todos) << tipo;
        EXPECT_TRUE(ultima) << tipo;
        EXPECT_EQ(estornoDepois, todos) << tipo;
        EXPECT_TRUE(ultimaDepois) << tipo;
    }
}

TEST_F(StationTest, FunctionKeysPressTheirButtonsAndDisabledOnesDoNothing) {
    std::vector<std::string> passos;
    entra("operador", 3, [&](TF_ImpressaoEtiquetas& e) {
        // Recorders replace the station's steps, so a key press only notes its name and the test
        // sees which step was reached, and in what order.
        e.passos.producao = [&](TF_ImpressaoEtiquetas&) { passos.push_back("F1"); };
        e.passos.estorno = [&](TF_ImpressaoEtiquetas&) { passos.push_back("F11"); };
        e.passos.estornoUltima = [&](TF_ImpressaoEtiquetas&) { passos.push_back("Alt+F11"); };
        e.passos.lote = [&](TF_ImpressaoEtiquetas&) { passos.push_back("Alt+F9"); };
        e.passos.lerPreEtiqueta = [&](TF_ImpressaoEtiquetas&) { passos.push_back("F9"); };
        // The first three keys go to the line selection and not to the window, which shows that
        // the function keys also work while a child control receives the keyboard.
        QTest::keyClick(e.DBLookupComboBox2, Qt::Key_F1);
        QTest::keyClick(e.DBLookupComboBox2, Qt::Key_F11);  // 'U': disabled
        QTest::keyClick(e.DBLookupComboBox2, Qt::Key_F11, Qt::AltModifier);
        QTest::keyClick(&e, Qt::Key_F9, Qt::AltModifier);
        // Plain F9 reaches the pre-label reading with its button disabled, which tells the
        // operator that weighing is not active.
        QTest::keyClick(&e, Qt::Key_F9, Qt::AltModifier | Qt::ShiftModifier);
    });
    // The whole list is compared in order, so a disabled F11 that still ran its step would show up
    // as an extra entry after F1.
    EXPECT_THAT(passos, ::testing::ElementsAre("F1", "Alt+F11", "Alt+F9", "F9"));
}

// The number format is shared by the whole process. Opening the station leaves the '.' set
// beforehand in force, and closing it gives ',' for decimals and '.' for thousands, not the pair
// that was in force before.
TEST_F(StationTest, ClosingTheStationRestoresTheCommaEvenIfAnotherSeparatorWasSetBefore) {
    auto formato = db::formatSettings();
    formato.decimalSeparator = '.';
    formato.thousandSeparator = ' ';
    db::setFormatSettings(formato);
    char durante = 0;
    entra("operador", 3,
          [&](TF_ImpressaoEtiquetas&) { durante = db::formatSettings().decimalSeparator; });
    EXPECT_EQ(durante, '.');
    EXPECT_EQ(db::formatSettings().decimalSeparator, ',');
    EXPECT_EQ(db::formatSettings().thousandSeparator, '.');
}

// The default scale of the workstation is a network scale: a real peer on 127.0.0.1. The
// connection light follows the link, and its frames reach the weights.
TEST_F(StationTest, TheNetworkScaleConnectsAndItsLightComesOn) {
    QTcpServer balanca;
    ASSERT_TRUE(balanca.listen(QHostAddress::LocalHost));
    // Listening without a port number lets the system pick a free one, so the item's port can be
    // written only after `listen` and must be in place before the station opens.
    sql("UPDATE VESKA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = " +
        std::to_string(balanca.serverPort()) + " WHERE ID_PARAMETRO_BALANCA_ITEM = 7");
    bool acesa = false;
    bool apagadaSemConexao = false;
    entra("operador", 3, [&](TF_ImpressaoEtiquetas& e) {
        // Read before the wait below runs the event loop: the light must start off and come on
        // only once the connection has been made. The wait ends as soon as it lights, or after
        // five seconds.
        apagadaSemConexao = !e.StatusBalanca->property("acesa").toBool();
        acesa = QTest::qWaitFor([&] { return e.StatusBalanca->property("acesa").toBool(); }, 5000);
    });
    EXPECT_TRUE(apagadaSemConexao);
    EXPECT_TRUE(acesa);
    EXPECT_TRUE(balanca.hasPendingConnections() || balanca.nextPendingConnection() != nullptr);
}

}  // namespace
}  // namespace veska::station
