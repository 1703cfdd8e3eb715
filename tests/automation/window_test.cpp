// The automated production window on the demo's Torfresma line, fed by the conveyor
// simulator over loopback and printing to the printer simulator, and on its Asuan line with
// the simulator's PLC.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "automation/automated_window.h"
#include "automation/row_colours.h"
#include "forms/preview_window.h"
#include "platform/io/loopback_port.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "plc_simulado.h"
#include "tests/support/printer_simulator.h"
#include "tests/support/suite_fixture.h"
#include "tests/support/wait.h"

namespace veska::automation {
namespace {

// The values are the demo plant's line ids, the same ones that stand as literals in the SQL and
// the simulator's arguments below, so a change here must be made there too.
constexpr int kAsuan = 11;
constexpr int kTorfresma = 13;
// Two minutes, meant for waits on a whole simulator run rather than on one step of the window.
constexpr int kEsperaMs = 120000;

// Base of the window's tests: a demo database, a printer simulator, the window and a conveyor
// process, tied together by one loopback port. The members are built in declaration order, so the
// database exists before the window, and the constructor's body then changes the demo data before
// the window is shown. A test picks a line, starts it and only then feeds boxes, because the
// conveyor connects to the port the started line listens on.
class JanelaAutomatica : public ::testing::Test {
  protected:
    explicit JanelaAutomatica(db::dialect::Target banco = db::dialect::Target::Sqlite)
        : suite({.demoPlant = true, .backend = banco}) {
        // The station name ties the window to the PARAMETRO_BALANCA row changed below. The window
        // object already exists here, so the name can only affect what it reads later.
        qputenv("ClientName", "ESTACAO-AUTOMATICA");
        // Errors that escape the window's handlers are collected, so that a test can assert there
        // were none. The lambda holds `this`, which is why the destructor takes the handler away
        // again.
        ui::setUnhandledErrorHandler(
            [this](const std::exception& e) { erros.emplace_back(e.what()); });
        sql("INSERT INTO VESKA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES (USER, 1)");
        sql("INSERT INTO VESKA_PCP.USUARIO_LINHA_PRODUCAO (ID_LINHA_PRODUCAO, USUARIO) "
            "SELECT ID_LINHA_PRODUCAO, USER FROM VESKA_PCP.LINHA_PRODUCAO "
            "WHERE UTILIZA_ESTEIRA_AUTOMATIZADA = 1");
        sql("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = '" +
            impressora.porta().toStdString() + "' WHERE ESTACAO = 'ESTACAO-AUTOMATICA'");
        sql("UPDATE VESKA_PCP.LINHA_PRODUCAO SET PORT_AUTOMATIZACAO = " + std::to_string(porta) +
            " WHERE ID_LINHA_PRODUCAO = 13");
        // Leaves room for the longest run, 200 boxes, and allows 1 to 12 pieces, a range that
        // holds the 4 pieces of each pre-label made by preEtiquetas.
        sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 100000, "
            "QTD_MINIMA_PECAS = 1, QTD_MAXIMA_PECAS = 12 WHERE ID_ITEM_TABELA_PCP = 25");
        janela.show();
    }
    // The conveyor is stopped first so that no box arrives while the window closes; the error
    // handler goes last, so failures during the closing are still collected.
    ~JanelaAutomatica() override {
        if (esteira.state() != QProcess::NotRunning) esteira.kill(), esteira.waitForFinished();
        janela.FormClose();
        ui::setUnhandledErrorHandler(nullptr);
        qunsetenv("ClientName");
    }

    void sql(const std::string& comando) const { suite.db().execute(comando); }
    // The argument is everything after FROM, so a caller may append a WHERE clause to the table
    // name.
    int conta(const std::string& tabelaECondicao) const {
        return std::stoi(
            suite.db().select("SELECT COUNT(1) FROM " + tabelaECondicao).rows[0][0].toString());
    }
    // `n` pre-labels of product 3 on the Torfresma line.
    void preEtiquetas(int n) {
        // Ids run from 5000 and codes from T100000: the third pre-label is 5002 with T100002. A
        // second call in the same test would start again at the same ids.
        for (int i = 0; i < n; ++i)
            sql("INSERT INTO VESKA_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, SEQUENCIAL_PRODUTO, "
                "ID_LINHA_PRODUCAO, QUANTIDADE_PECAS, ID_ALFA, DATA_CRIACAO) VALUES (" +
                std::to_string(5000 + i) + ", 3, 13, 4, 'T" + std::to_string(100000 + i) +
                "', SYSDATE)");
    }
    // Id 0 stands for all lines. An id missing from the list gives index -1, which leaves no line
    // chosen. The scroll handler is called by hand to make the window take up the choice.
    void escolheLinha(int id) {
        janela.DBLookupComboBox1->setCurrentIndex(janela.DBLookupComboBox1->findData(id));
        janela.Q_EmpresaAfterScroll();
    }
    // `recusadas` is a percentage, not a count: 10 boxes with 20 give 2 refused, 200 boxes with 10
    // give 20. The call returns once the process has started, and resumo() waits for its end.
    void alimenta(int caixas, int recusadas, int ritmo = 6000) {
        esteira.start(
            VESKA_SIM_PATH,
            {"conveyor", "torfresma", "--database", QString::fromStdString(suite.path()), "--line",
             "13", "--rate", QString::number(ritmo), "--count", QString::number(caixas), "--refuse",
             QString::number(recusadas), "--address", "127.0.0.1:" + QString::number(porta)});
        ASSERT_TRUE(esteira.waitForStarted(5000));
    }
    // The simulator's summary once it has sent every box and read every reply.
    QString resumo() {
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. After a timeout the caller gets whatever was printed so far.
        EXPECT_TRUE(test::eventually([this] { return esteira.state() == QProcess::NotRunning; },
                                     "the conveyor's run", kEsperaMs));
        return QString::fromUtf8(esteira.readAllStandardOutput());
    }
    QColor corDoPainel() const { return janela.pnInicio->palette().color(QPalette::Window); }

    test::SuiteFixture suite;
    test::ImpressoraSimulada impressora{VESKA_SIM_PATH};
    // Chosen once per test and used on both sides: written to the line's record for the window to
    // listen on, and passed to the conveyor as its address.
    quint16 porta = io::freeLoopbackPort();
    std::vector<std::string> erros;
    // Declared after `erros` and `suite`, so it is destroyed before the error list and the
    // database it uses.
    TF_ProducaoAutomatizada janela;
    QProcess esteira;
};

TEST(CoresDaGrade, TheMessageCodeChoosesTheRowColour) {
    const struct {
        const char* mensagem;
        QColor cor;
    } casos[] = {
        {"ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)",
         kCorCaixaUtilizada},
        {"ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)", kCorErroGeral},
        {"ERROR_9992: Erro na impressão da etiqueta testeira", kCorErroGeral},
        {"ERROR_0001", kCorErroGeral},
        {"Gerado Lote Entrada", QColor()},
        {"ERROR_0000", QColor()},
        {"ERROR_ABCD: texto", QColor()},
    };
    // An invalid QColor means the row keeps its normal look: that is the result for a text without
    // a code, for code 0000 and for a code that is not numeric.
    for (const auto& c : casos) EXPECT_EQ(corDaMensagem(c.mensagem), c.cor) << c.mensagem;
}

// The window's grid (its outer joins) and the logo's bytes on each backend.
using JanelaAutomaticaEmCadaBanco = test::OnSuiteBackends<JanelaAutomatica>;

TEST_P(JanelaAutomaticaEmCadaBanco, TheOperatorStartsWatchesTheBoxesAndStops) {
    EXPECT_EQ(janela.edtprogresso->text(), "Aguardando iniciar o processo...");
    EXPECT_EQ(janela.edtestacao->text(), "ESTACAO-AUTOMATICA");
    EXPECT_GE(janela.DBLookupComboBox1->findText("TODAS"), 0);
    preEtiquetas(10);
    escolheLinha(kTorfresma);
    EXPECT_EQ(corDoPainel(), QColor(0, 160, 0));

    QTest::mouseClick(janela.btnInicio, Qt::LeftButton);
    ASSERT_TRUE(janela.threadAtiva());
    EXPECT_EQ(janela.btnInicio->text(), "Parar");
    EXPECT_EQ(corDoPainel(), QColor(204, 0, 0));
    EXPECT_FALSE(janela.cxDateEdit1->isEnabled());
    EXPECT_FALSE(janela.DBLookupComboBox1->isEnabled());

    alimenta(10, 20);
    const QString texto = resumo();
    // 20 percent of 10 boxes are refused, which leaves 8. The grid filtered by line lists only
    // those 8; the other 2 appear later, under all lines.
    EXPECT_TRUE(texto.contains("8 accepted, 2 refused, 0 unanswered")) << texto.toStdString();
    // The line's grid: the accepted boxes, refreshed after each box.
    ASSERT_TRUE(test::eventually([this] { return janela.cxGrid1->rowCount() == 8; },
                                 "the line's eight boxes in the grid"))
        << janela.cxGrid1->rowCount();
    for (int r = 0; r < 8; ++r) {
        // Column 1 holds the pre-label's id, 5000 to 5009 here, so its first two digits are enough
        // whatever order the rows come in.
        EXPECT_EQ(janela.cxGrid1->item(r, 1)->text().left(2), "50");
        EXPECT_FALSE(janela.cxGrid1->item(r, 9)->text().isEmpty()) << "its box number";
        EXPECT_EQ(janela.cxGrid1->item(r, 6)->text().toStdString(), "10,100") << "the net weight";
        EXPECT_EQ(janela.cxGrid1->item(r, 0)->background().style(), Qt::NoBrush);
    }

    QTest::keyClick(&janela, Qt::Key_F10);
    EXPECT_EQ(janela.btnInicio->text(), "Iniciar");
    EXPECT_EQ(janela.edtprogresso->text(), "Parado");
    EXPECT_TRUE(janela.cxDateEdit1->isEnabled());
    // The captions change as soon as the key is handled, but the thread may still be finishing, so
    // the panel's colour is checked only after this wait.
    ASSERT_TRUE(test::eventually([this] { return !janela.threadAtiva(); }, "the thread ended"));
    EXPECT_EQ(corDoPainel(), QColor(0, 160, 0));

    // All lines: the boxes whose pre-label does not exist, in red.
    escolheLinha(0);
    janela.btnatualizarClick();
    ASSERT_EQ(janela.cxGrid1->rowCount(), 10);
    int vermelhas = 0;
    for (int r = 0; r < 10; ++r) {
        if (!janela.cxGrid1->item(r, 10)->text().startsWith("ERROR_0004")) continue;
        ++vermelhas;
        EXPECT_EQ(janela.cxGrid1->item(r, 0)->background().color(), kCorErroGeral);
        EXPECT_TRUE(janela.cxGrid1->item(r, 2)->text().isEmpty()) << "no pre-label, no product";
    }
    EXPECT_EQ(vermelhas, 2);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(erros.empty()) << erros.front();
}

TEST_F(JanelaAutomatica, F10DoesNothingWhileTheStartIsGrey) {
    janela.DBLookupComboBox1->setCurrentIndex(-1);
    janela.HabilitarInicio();
    EXPECT_EQ(corDoPainel(), QColor(160, 160, 164));
    EXPECT_FALSE(janela.pnInicio->isEnabled());
    // The key goes to the window and not to the button, so the disabled panel alone would not stop
    // it.
    QTest::keyClick(&janela, Qt::Key_F10);
    EXPECT_FALSE(janela.threadAtiva());
    EXPECT_EQ(janela.btnInicio->text(), "Iniciar");
}

TEST_F(JanelaAutomatica, TheRestartDuringAStreamLosesNoBoxAndNoReply) {
    preEtiquetas(40);
    escolheLinha(kTorfresma);
    janela.btnInicioClick();
    // A tenth of the default rate, so that boxes are still arriving at each restart.
    alimenta(40, 0, 600);
    // Restart the thread each time a few more boxes have been recorded.
    for (int feitas = 5; feitas <= 30; feitas += 5) {
        ASSERT_TRUE(
            test::eventually([&] { return conta("VESKA_PCP.PRODUCAO_AUTOMATICA") >= feitas; },
                             "boxes recorded", kEsperaMs));
        // Calls the timer's handler directly instead of waiting for the timer: six restarts, at 5,
        // 10 and so on up to 30 recorded boxes, with the last ones still to come.
        janela.TimerThreadTimer();
    }
    const QString texto = resumo();
    EXPECT_TRUE(texto.contains("40 accepted, 0 refused, 0 unanswered")) << texto.toStdString();
    // Exactly one entry per box: a box lost in a restart would give fewer than 40, one recorded
    // twice would give more.
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA WHERE ID_LINHA_PRODUCAO = 13"), 40);
    EXPECT_TRUE(janela.threadAtiva());
}

TEST_F(JanelaAutomatica, ATwoHundredBoxRunGivesExactCountsByCode) {
    preEtiquetas(200);
    escolheLinha(kTorfresma);
    janela.btnInicioClick();
    alimenta(200, 10);
    const QString texto = resumo();
    EXPECT_TRUE(texto.contains("180 accepted, 20 refused, 0 unanswered")) << texto.toStdString();
    EXPECT_EQ(conta("VESKA_PCP.PRODUCAO_AUTOMATICA WHERE MENSAGEM_ERRO LIKE 'ERROR_0004%'"), 20);
    EXPECT_EQ(conta("VESKA_PCP.PRODUCAO_AUTOMATICA WHERE ID_LOTE_ENTRADA IS NOT NULL"), 180);
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA WHERE ID_LINHA_PRODUCAO = 13"), 180);
    EXPECT_EQ(impressora.trabalhos().size(), 180 + 20) << "a label a box, an error label each";
}

TEST_F(JanelaAutomatica, ClosingTheWindowWhileRunningStopsAndJoinsTheThread) {
    escolheLinha(kTorfresma);
    janela.btnInicioClick();
    ASSERT_TRUE(janela.threadAtiva());
    janela.close();
    // Checked without waiting, because close() has to return with the thread already ended.
    EXPECT_FALSE(janela.threadAtiva());
    QTcpServer mesmaPorta;
    EXPECT_TRUE(mesmaPorta.listen(QHostAddress::LocalHost, porta)) << "the link let its port go";
}

// The error table's preview, exported to PDF: whether its page carries a picture.
bool tabelaDeErrosTemImagem(TF_ProducaoAutomatizada& janela) {
    ui::ScopedScriptedDialogs dialogos;
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("erros.pdf");
    // The click below opens the preview as a dialog, and this answer runs in place of the
    // operator: it exports the page and accepts. The cast to a reference throws if some other
    // dialog opens.
    dialogos.get()->answer([&](QDialog* d) {
        dynamic_cast<forms::TF_Preview&>(*d).exportPdf(pdf);
        return int(QDialog::Accepted);
    });
    janela.btnTabelaErros->click();
    QFile arquivo(pdf);
    // The raw bytes are searched for the dictionary entry of an image object. A file that cannot
    // be opened also gives false, so only a true result shows that the export worked.
    return arquivo.open(QIODevice::ReadOnly) && arquivo.readAll().contains("/Subtype /Image");
}

TEST_P(JanelaAutomaticaEmCadaBanco, TheErrorTableCarriesTheCompanyLogo) {
    sql("BEGIN VESKA.PKG_VESKA.SET_EMPRESA(1); END;");
    EXPECT_FALSE(tabelaDeErrosTemImagem(janela)) << "no logo stored";
    QByteArray png;
    QBuffer buffer(&png);
    QImage logo(32, 16, QImage::Format_RGB32);
    logo.fill(Qt::darkRed);
    ASSERT_TRUE(logo.save(&buffer, "PNG"));
    db::Binds b;
    b.set("logo", db::Variant(db::Bytes(png.begin(), png.end())));
    suite.db().execute("UPDATE VESKA_FIS.EMPRESA SET LOGOTIPO = :logo WHERE CODIGO_EMPRESA = 1", b);
    // The same window is used again, so the logo must be read afresh for each preview and not kept
    // from the first one.
    EXPECT_TRUE(tabelaDeErrosTemImagem(janela));
}

VESKA_ON_SUITE_BACKENDS(JanelaAutomaticaEmCadaBanco);

// The demo's Asuan line with the workstation's PLC on `plc` and its data items named `dados`.
class JanelaAsuan : public JanelaAutomatica {
  protected:
    // `dados` is the item the link reads from the PLC; the default suits the simulated one. The
    // settings and the library's path have to be in place before the click, since the start uses
    // them.
    void iniciaAsuan(const char* dados = "PLC.Dados") {
        sql("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET PLC_TAG_SERVER = 'Veska.PLC@127.0.0.1:" +
            std::to_string(plc.porta()) + "', PLC_TAG_READ_ITEM1 = '" + dados +
            "' WHERE ESTACAO = 'ESTACAO-AUTOMATICA'");
        janela.bibliotecaOpc = VESKA_OPC_LIBRARY_PATH;
        escolheLinha(kAsuan);
        janela.btnInicioClick();
    }
    // As a member of the derived class it is built after the window and destroyed before the base
    // destructor closes the window.
    test::PlcSimulado plc;
};

TEST_F(JanelaAsuan, StoppingTheLineWritesZeroToThePlc) {
    iniciaAsuan();
    ASSERT_TRUE(
        test::eventually([this] { return plc.escritas() == std::vector<QString>{"PLC.Escrita=1"}; },
                         "the line waiting for a box"));
    janela.btnInicioClick();
    ASSERT_TRUE(test::eventually([this] { return !janela.threadAtiva(); }, "the thread ended"));
    // The whole list is compared, so an extra write or a different order fails too. The thread has
    // ended by now, so its last write has already been taken.
    EXPECT_EQ(plc.escritas(), (std::vector<QString>{"PLC.Escrita=1", "PLC.Escrita=0"}));
    EXPECT_EQ(conta("VESKA_PCP.PRODUCAO_AUTOMATICA"), 0);
}

TEST_F(JanelaAsuan, ASetUpFailureIsListedAsARefusedRecord) {
    iniciaAsuan("PLC.Outros");
    const QString erro =
        "ERROR_9993: Erro ao montar estrutura de leitura: Quantidade de tag's divergente";
    // No wait is needed: the set-up failure is expected in the grid by the time the click in
    // iniciaAsuan returns.
    ASSERT_GE(janela.cxGrid1->rowCount(), 1);
    EXPECT_EQ(janela.cxGrid1->item(0, 10)->text(), erro);
    EXPECT_EQ(janela.cxGrid1->item(0, 0)->background().color(), kCorErroGeral);
}

}  // namespace
}  // namespace veska::automation
