// The station's GRF packages sent to the print port of ".\PORT.INI", the port dialog that
// writes that file, and the production balance window.
#include <cups/cups.h>
#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "devices/print_port_file.h"
#include "host/session_helpers.h"
#include "labels/job_lock.h"
#include "platform/ui/language.h"
#include "station/balance_window.h"
#include "station/grf_window.h"
#include "station/print_port_dialog.h"
#include "station/station_window.h"
#include "station_fixture.h"
#include "tests/labels/cups_scheduler.h"
#include "tests/labels/ipp_printer.h"
#include "tests/support/environment.h"
#include "tests/support/wait.h"

namespace veska::station {
namespace {

// A raw printer on 127.0.0.1: every connection is one job, kept whole when it ends.
class ImpressoraRede {
  public:
    ImpressoraRede() {
        EXPECT_TRUE(servidor_.listen(QHostAddress::LocalHost));
        QObject::connect(&servidor_, &QTcpServer::newConnection, &servidor_, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                auto bytes = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, s,
                                 [s, bytes] { *bytes += s->readAll(); });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s, bytes] {
                    *bytes += s->readAll();
                    trabalhos.push_back(*bytes);
                    s->deleteLater();
                });
            }
        });
    }
    QString porta() const { return QString("tcp://127.0.0.1:%1").arg(servidor_.serverPort()); }
    std::vector<QByteArray> trabalhos;

  private:
    QTcpServer servidor_;
};

// The demo plant's station with the process's current folder in a folder of its own, where
// ".\PORT.INI" lives.
class GrfTest : public StationTest {
  protected:
    explicit GrfTest(db::dialect::Target banco = db::dialect::Target::Sqlite)
        : StationTest(banco), anterior_(QDir::currentPath()) {
        QDir::setCurrent(pasta_.path());
    }
    ~GrfTest() override { QDir::setCurrent(anterior_); }

    static QByteArray arquivoPorta() {
        QFile f("PORT.INI");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // The station on the offal line with product 3001 (order 3) accepted.
    void comProduto(const std::function<void(TF_ImpressaoEtiquetas&)>& passos) {
        entra("operador", 3, [&](TF_ImpressaoEtiquetas& e) {
            QApplication::setActiveWindow(&e);
            QTest::keyClick(&e, Qt::Key_F1);
            e.Edit2->setFocus();
            e.Edit2->setText("3001");
            e.BitBtn3->setFocus();
            passos(e);
        });
    }
    void confirmaEnvio(int resposta) {
        dialogos.get()->answer(ui::DialogMatch{"QMessageBox", {}, "Deseja enviar os arquivos"},
                               resposta);
    }
    // Runs `naJanela` on the GRF window while it is shown.
    void naJanelaGrf(const std::function<void(TF_ImpressaoEtiquetaInternaGRF&)>& naJanela) {
        dialogos.get()->answer(ui::DialogMatch{"TF_ImpressaoEtiquetaInternaGRF", {}, {}},
                               [naJanela](QDialog* d) {
                                   naJanela(*static_cast<TF_ImpressaoEtiquetaInternaGRF*>(d));
                                   return static_cast<int>(QDialog::Accepted);
                               });
    }
    static std::vector<int> marcados(TF_ImpressaoEtiquetaInternaGRF& w) {
        std::vector<int> ids;
        for (w.Q_Grf.first(); !w.Q_Grf.eof(); w.Q_Grf.next())
            if (w.Q_Grf.fieldByName("SELECIONADO").asFloat() == 1)
                ids.push_back(static_cast<int>(w.Q_Grf.fieldByName("ID_PACOTE_GRF").asFloat()));
        return ids;
    }

  private:
    QTemporaryDir pasta_;
    QString anterior_;
};

class GrfNosBancos : public test::OnSuiteBackends<GrfTest> {};
VESKA_ON_SUITE_BACKENDS(GrfNosBancos);

// The order's layouts tick the packages linked to them; the ticked packages' files reach
// the port byte for byte in the printers' code page, one job each, and each is logged.
TEST_F(GrfTest, TickedPackagesOfTheOrdersLayoutsReachThePortUnchangedAndAreLogged) {
    ImpressoraRede impressora;
    devices::GravaPortaImpressao(impressora.porta());
    sql("UPDATE VESKA_PCP.ARQUIVOS_GRF SET ARQUIVO = '^FXSelo de inspeção' || CHR(10) || "
        "'~DGR:SIF.GRF,00002,001,' || CHR(10) || '3C42' WHERE ID_ARQUIVOS_GRF = 601");
    // The item's secondary layout shares the seals with the material's layout.
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET ID_LAYOUT_EXP_SECUNDARIO = 2 "
        "WHERE ID_ITEM_TABELA_PCP = 100");
    confirmaEnvio(ui::Yes);
    std::vector<double> chave99;
    bool fechou = false;
    naJanelaGrf([&](TF_ImpressaoEtiquetaInternaGRF& w) {
        db::Query q;
        q.setSql("SELECT NUMERO FROM VESKA.CLAUSULA_IN WHERE CHAVE = 99 ORDER BY NUMERO");
        q.open();
        for (; !q.eof(); q.next()) chave99.push_back(q.field(0).asFloat());
        EXPECT_THAT(marcados(w), ::testing::ElementsAre(600, 601));
        EXPECT_EQ(w.gridLayouts->rowCount(), 3);
        EXPECT_EQ(w.gridPacotes->item(1, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(w.gridPacotes->item(2, 0)->checkState(), Qt::Unchecked);
        // A label job holds the port: the files wait for it while the window goes on.
        std::unique_lock trava(labels::travaTrabalhosPorta());
        w.btnConfirmar->click();
        EXPECT_TRUE(w.enviando());
        EXPECT_FALSE(w.close()) << "the window waits for its files";
        w.reject();
        EXPECT_TRUE(w.isVisible()) << "Esc waits too";
        EXPECT_FALSE(QTest::qWaitFor([&] { return !impressora.trabalhos.empty(); }, 300));
        trava.unlock();
        ASSERT_TRUE(test::eventually([&] { return !w.enviando(); }, "the files sent"));
        fechou = !w.isVisible();
    });
    comProduto([&](TF_ImpressaoEtiquetas& e) {
        ASSERT_TRUE(e.btnCarregarGRF->isVisibleTo(&e));
        e.btnCarregarGRF->click();
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
    // Layouts 1 (the material's) and 2 of item 100, and the company's homogeneous pallet
    // layout 500; no reprocessing or item pallet layout.
    EXPECT_THAT(chave99, ::testing::ElementsAre(0, 0, 1, 2, 500));
    EXPECT_TRUE(mostrou("Registros Enviados com Sucesso!"));
    EXPECT_TRUE(fechou);
    ASSERT_TRUE(test::eventually([&] { return impressora.trabalhos.size() == 3; }, "3 jobs"));
    EXPECT_EQ(impressora.trabalhos[0],
              "~DGR:LOGO.GRF,00016,002,\nFFFFC0030FF0C003\nC003FFFFFFFFFFFF\r\n");
    EXPECT_EQ(impressora.trabalhos[1],
              QByteArray("^FXSelo de inspe\xE7\xE3o\n~DGR:SIF.GRF,00002,001,\n3C42\r\n"));
    EXPECT_EQ(impressora.trabalhos[2], "~DGR:SISBI.GRF,00008,001,\n7E8181BDBD81817E\r\n");
    const auto log = suite.db().select(
        "SELECT ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, NOME_ARQUIVO, USUARIO_IMPRESSAO, "
        "ESTACAO_TRABALHO, PORTA_IMPRESSAO, DATA_IMPRESSAO FROM VESKA_PCP.ARQUIVOS_GRF_IMPRESSAO "
        "ORDER BY ID_ARQUIVOS_GRF_IMPRESSAO");
    ASSERT_EQ(log.rows.size(), 3u);
    const char* nomes[] = {"LOGO.GRF", "SIF.GRF", "SISBI.GRF"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(log.rows[i][0].toInt(), 600 + static_cast<int>(i));
        EXPECT_EQ(log.rows[i][1].toString(), i == 0 ? "Logotipo da empresa" : "Selos de inspeção");
        EXPECT_EQ(log.rows[i][2].toString(), nomes[i]);
        EXPECT_EQ(log.rows[i][3].toString(), "OPERADOR");
        EXPECT_EQ(log.rows[i][4].toString(), "ESTACAO-LINHA");
        EXPECT_EQ(log.rows[i][5].toString(), impressora.porta().toStdString());
        EXPECT_FALSE(log.rows[i][6].isNull());
    }
}

// The workstation's default printer: a private CUPS scheduler whose default queue leads to a
// real IPP printer, found by every CUPS client of the process through the environment.
class GrfImpressoraPadraoTest : public GrfTest {
  protected:
    GrfImpressoraPadraoTest() { cupsSetServer(nullptr); }
    ~GrfImpressoraPadraoTest() override { cupsSetServer(nullptr); }
    void SetUp() override {
        ASSERT_TRUE(impressora_.ready()) << impressora_.output().toStdString();
        ASSERT_EQ(agendador_.startError(), "") << agendador_.startError().toStdString();
    }
    std::vector<QByteArray> trabalhos(std::size_t quantos) {
        EXPECT_TRUE(test::eventually([&] { return impressora_.keptJobs().size() >= quantos; },
                                     std::to_string(quantos) + " jobs kept", 20000))
            << agendador_.log().toStdString();
        return impressora_.keptJobs();
    }

  private:
    QTemporaryDir casa_;
    test::IppPrinter impressora_{test::kRawFormat};
    test::CupsScheduler agendador_{"Etiquetas", QString::fromStdString(impressora_.uri())};
    test::VariavelAmbiente servidor_{"CUPS_SERVER", agendador_.server()};
    test::VariavelAmbiente home_{"HOME", casa_.path().toStdString()};
};

// "PRN" is the default printer, as for the label engine's files: each GRF file is one raw
// job there, unchanged, and logged with the port text.
TEST_F(GrfImpressoraPadraoTest, PrnSendsEachFileToTheDefaultPrinter) {
    devices::GravaPortaImpressao("PRN");
    host::LimpaClausulaIn(99);
    host::InsereClausulaIn(99, db::Variant(std::int64_t{2}));
    TF_ImpressaoEtiquetaInternaGRF w;
    w.show();
    confirmaEnvio(ui::Yes);
    w.btnConfirmar->click();
    ASSERT_TRUE(test::eventually([&] { return !w.enviando(); }, "the send ended", 20000));
    EXPECT_THAT(erros, ::testing::IsEmpty());
    EXPECT_THAT(trabalhos(2),
                ::testing::ElementsAre("~DGR:SIF.GRF,00008,001,\n3C42A581A599423C\r\n",
                                       "~DGR:SISBI.GRF,00008,001,\n7E8181BDBD81817E\r\n"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.ARQUIVOS_GRF_IMPRESSAO "
                    "WHERE PORTA_IMPRESSAO = 'PRN'"),
              "2");
    EXPECT_FALSE(w.isVisible());
}

// A port that takes nothing: the error window reports it, nothing is logged and the window
// stays open for another try.
TEST_F(GrfTest, APortThatRefusesTheFilesLeavesTheWindowOpenAndLogsNothing) {
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 porta = fechado.serverPort();
    fechado.close();
    devices::GravaPortaImpressao(QString("tcp://127.0.0.1:%1").arg(porta));
    confirmaEnvio(ui::Yes);
    bool aberta = false;
    naJanelaGrf([&](TF_ImpressaoEtiquetaInternaGRF& w) {
        w.btnConfirmar->click();
        ASSERT_TRUE(test::eventually([&] { return !w.enviando(); }, "the send ended"));
        aberta = w.isVisible() && w.btnConfirmar->isEnabled();
    });
    comProduto([](TF_ImpressaoEtiquetas& e) { e.btnCarregarGRF->click(); });
    EXPECT_TRUE(aberta);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_THAT(erros[0], ::testing::HasSubstr("LOGO.GRF"));
    EXPECT_FALSE(mostrou("Registros Enviados com Sucesso!"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.ARQUIVOS_GRF_IMPRESSAO"), "0");
}

// The selection buttons, and what stops a send before anything leaves: a No, no port file,
// nothing ticked. "&Sair" clears the layouts' key.
TEST_P(GrfNosBancos, SelectionButtonsAndTheSendsThatStopBeforeThePort) {
    host::LimpaClausulaIn(99);
    host::InsereClausulaIn(99, db::Variant(std::int64_t{2}));
    TF_ImpressaoEtiquetaInternaGRF w;
    w.show();
    EXPECT_THAT(marcados(w), ::testing::ElementsAre(601));
    w.btnInverter->click();
    EXPECT_THAT(marcados(w), ::testing::ElementsAre(600, 602));
    w.btnSelecionar->click();
    EXPECT_THAT(marcados(w), ::testing::ElementsAre(600, 601, 602));
    w.btnDesmarcar->click();
    EXPECT_THAT(marcados(w), ::testing::IsEmpty());
    w.gridPacotes->item(2, 0)->setCheckState(Qt::Checked);
    EXPECT_THAT(marcados(w), ::testing::ElementsAre(602));
    w.gridPacotes->item(2, 0)->setCheckState(Qt::Unchecked);

    confirmaEnvio(ui::No);
    w.btnConfirmar->click();
    confirmaEnvio(ui::Yes);
    w.btnConfirmar->click();
    EXPECT_TRUE(mostrou("A porta de impressão não foi selecionada!"));
    EXPECT_FALSE(mostrou("É Necessário selecionar ao menos um arquivo!"));
    devices::GravaPortaImpressao("LPT1");
    confirmaEnvio(ui::Yes);
    w.btnConfirmar->click();
    EXPECT_TRUE(mostrou("É Necessário selecionar ao menos um arquivo!"));
    EXPECT_FALSE(w.enviando());
    EXPECT_TRUE(w.isVisible());
    w.B_Sair->click();
    EXPECT_FALSE(w.isVisible());
    db::Query q;
    q.setSql("SELECT COUNT(*) FROM VESKA.CLAUSULA_IN WHERE CHAVE = 99");
    q.open();
    EXPECT_EQ(q.field(0).asFloat(), 0);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The port dialog shows the port of ".\PORT.INI" and writes the typed text back after
// "[PORTA] " without a line end; an empty text is refused and the file kept.
TEST_F(GrfTest, ThePortDialogWritesThePrintPortFileOfTheCurrentFolder) {
    {
        QFile f("PORT.INI");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PORTA] LPT1\r\n");
    }
    TF_PortaImpressao d;
    d.show();
    EXPECT_EQ(d.ComboBox1->currentText(), "LPT1");
    EXPECT_GE(d.ComboBox1->findText("TSPRN"), 0);
    d.ComboBox1->setEditText("");
    d.b_OK->click();
    EXPECT_TRUE(mostrou("A porta de impressão não foi selecionada!"));
    EXPECT_EQ(arquivoPorta(), "[PORTA] LPT1\r\n");
    EXPECT_TRUE(d.isVisible());
    d.ComboBox1->setEditText("  COM2");
    d.b_OK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(arquivoPorta(), "[PORTA]   COM2");
    EXPECT_EQ(devices::LePortaImpressao(), QString("COM2"));
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The balance follows the station's order and product at each tick of its 2-second timer,
// boxes and kilograms added up; closed, it stops; shown again, it shows current figures.
TEST_P(GrfNosBancos, TheBalanceWindowRefreshesOnItsTimerWhileShown) {
    const auto caixa = [this](int id, int item, double peso) {
        sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO, "
            "PRODUCAO, ID_TABELA_PCP, ID_ITEM_TABELA_PCP) VALUES (" +
            std::to_string(id) + ", 100, " + std::to_string(peso) + ", 1, 3, " +
            std::to_string(item) + ")");
    };
    comProduto([&](TF_ImpressaoEtiquetas& e) {
        TF_ImpressaoEtiquetaSaldoProducao& s = *e.F_SaldoProducao;
        const auto tique = [&s] { QMetaObject::invokeMethod(s.TimerSaldo, "timeout"); };
        ASSERT_TRUE(e.B_SaldoProducao->isEnabled());
        EXPECT_FALSE(s.TimerSaldo->isActive());
        e.B_SaldoProducao->click();
        ASSERT_TRUE(s.isVisible());
        EXPECT_TRUE(s.TimerSaldo->isActive());
        EXPECT_EQ(s.TimerSaldo->interval(), 2000);
        tique();
        EXPECT_EQ(s.lblOrdem->text(), "3");
        EXPECT_EQ(s.lblContrato->text(), "600 - Miúdos exportação");
        EXPECT_EQ(s.lblCliente->text(), "600 - Frigorífico Exemplo Ltda");
        EXPECT_EQ(s.lblQuantidade->text(), "500.000");
        EXPECT_EQ(s.lblProduzida->text(), "0.000");
        EXPECT_EQ(s.lblFalta->text(), "500.000");

        // A second item of the product counted in boxes; a box not of production is left out.
        sql("INSERT INTO VESKA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
            "SEQUENCIAL_PRODUTO, SITUACAO, QUANTIDADE_PRODUZIR, TIPO_UNIDADE_MEDIDA) "
            "VALUES (650, 3, 100, 'A', 1000, 'U')");
        caixa(650, 100, 12.5);
        caixa(651, 100, 1000.25);
        caixa(652, 650, 9);
        caixa(653, 650, 9);
        sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO, "
            "PRODUCAO, ID_TABELA_PCP, ID_ITEM_TABELA_PCP) VALUES (654, 100, 7, 0, 3, 100)");
        sql("UPDATE VESKA_PCP.TABELA_PCP SET ID_CONTRATO = NULL WHERE ID_TABELA_PCP = 3");
        EXPECT_EQ(s.lblProduzida->text(), "0.000") << "nothing changes before the tick";
        tique();
        EXPECT_EQ(s.lblContrato->text(), " - ");
        EXPECT_EQ(s.lblQuantidade->text(), "1,500.000");
        EXPECT_EQ(s.lblProduzida->text(), "1,014.750");
        EXPECT_EQ(s.lblFalta->text(), "485.250");

        s.close();
        EXPECT_FALSE(s.TimerSaldo->isActive());
        caixa(655, 650, 9);
        e.B_SaldoProducao->click();
        EXPECT_TRUE(s.TimerSaldo->isActive());
        tique();
        EXPECT_EQ(s.lblProduzida->text(), "1,015.750");
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The three windows follow a change of language, the texts they set themselves included.
TEST_F(GrfTest, TheWindowsFollowTheLanguage) {
    db::Query detalhes;
    TF_ImpressaoEtiquetaInternaGRF grf;
    TF_PortaImpressao porta;
    TF_ImpressaoEtiquetaSaldoProducao saldo(detalhes, nullptr);
    const auto textos = [&] {
        return QStringList{grf.windowTitle(),
                           grf.btnConfirmar->text(),
                           grf.PageControl1->tabText(0),
                           grf.gridPacotes->horizontalHeaderItem(1)->text(),
                           grf.btnInverter->toolTip(),
                           porta.GroupBox1->title(),
                           saldo.gbFalta->title()};
    };
    ui::LanguageDispatcher idioma;
    idioma.setActiveLanguage(3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(textos(), (QStringList{"GRF Label Printing", "&Send", "Packages", "Package Code",
                                     "Invert Selection", "Port", "Left to Produce"}));
    idioma.setActiveLanguage(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(textos(),
              (QStringList{"Impressão Etiquetas GRF", "&Enviar", "Pacotes", "Código Pacote",
                           "Inverter Seleção", "Porta", "Falta Produzir"}));
}

}  // namespace
}  // namespace veska::station
