#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "station/login_window.h"
#include "station/station_window.h"
#include "station_fixture.h"
#include "stops/elapsed_time.h"
#include "stops/idle_countdown.h"
#include "stops/stop_control_window.h"
#include "stops/stop_tiles.h"
#include "tests/support/wait.h"

namespace veska::station {
namespace {

using namespace std::chrono_literals;
using stops::TF_ControleParadaProducao;

// The idle countdown's clock, moved by the test only.
class RelogioManual : public stops::Relogio {
  public:
    Instante agora() const override { return agora_; }
    void avanca(std::chrono::milliseconds tempo) {
        agora_ += tempo;
        Q_EMIT ajustado();
    }

  private:
    Instante agora_ = std::chrono::steady_clock::now();
};

// Runs the event loop until it is about to wait for input: the application's idle moment.
void momentoOcioso() {
    QEventLoop laco;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &laco, &QEventLoop::quit);
    laco.exec();
}

void clica(QWidget* alvo) {
    QTest::mouseClick(alvo, Qt::LeftButton);
}

// Clicks the tile with `texto` in one of the stop window's grids.
void escolhe(stops::GradeOpcoes& grade, const QString& texto) {
    for (int i = 0; i < grade.quantidade(); ++i)
        if (grade.rotulo(i)->text() == texto) return clica(grade.rotulo(i));
    ADD_FAILURE() << "no tile " << texto.toStdString();
}

// The demo plant with the stop control on in the session's company, an order of line 3 with a box
// of today made at this workstation (the active order), and the idle countdown on a clock of the
// test's.
class ParadasTest : public StationTest {
  protected:
    explicit ParadasTest(db::dialect::Target banco = db::dialect::Target::Sqlite)
        : StationTest(banco) {
        sql("UPDATE VESKA_PCP.PARAMETROS SET UTILIZA_CONTROLE_PARADAS = 1");
        db::Query empresa;  // the host's company of the session, as its start-up sets it
        empresa.setSql("BEGIN VESKA.PKG_VESKA.SET_EMPRESA(:empresa); END;");
        empresa.setFloat("empresa", 1);
        empresa.exec();
        stops::defineRelogioOcioso(&relogio);
    }
    ~ParadasTest() override {
        login.reset();
        stops::defineRelogioOcioso(nullptr);
    }

    void ordemAtiva() const {
        sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, DATA_PRODUCAO, ID_TABELA_PCP, "
            "ID_LINHA_PRODUCAO, NOME_TERMINAL) VALUES (650, TRUNC(SYSDATE), 3, 3, "
            "'ESTACAO-LINHA')");
    }
    std::string paradasAbertas() const {
        return valor(
            "SELECT COUNT(*) FROM VESKA_PCP.CONTROLE_PARADA_PRODUCAO "
            "WHERE DATA_HORA_FINAL IS NULL");
    }
    // The stop window's answer: category and reason chosen, then "&Voltar".
    void fechaCom(const QString& categoria, const QString& motivo,
                  std::function<void(TF_ControleParadaProducao&)> antes = {}) {
        dialogos.get()->answer(ui::DialogMatch{"TF_ControleParadaProducao", {}, {}},
                               [=](QDialog* d) {
                                   auto& w = *static_cast<TF_ControleParadaProducao*>(d);
                                   if (antes) antes(w);
                                   escolhe(*w.DBCtrlGrid1, categoria);
                                   escolhe(*w.DBCtrlGrid2, motivo);
                                   // Scrolling and painting keep the choice.
                                   QScrollBar* barra = w.DBCtrlGrid2->verticalScrollBar();
                                   barra->setValue(barra->maximum());
                                   w.grab();
                                   w.B_Sair->click();
                                   EXPECT_FALSE(w.isVisible());
                                   return static_cast<int>(QDialog::Accepted);
                               });
    }

    RelogioManual relogio;
};

class ParadasNosBancos : public test::OnSuiteBackends<ParadasTest> {};
VESKA_ON_SUITE_BACKENDS(ParadasNosBancos);

TEST_F(ParadasTest, IdleStopOpensAfterTheIdleTimeWithoutInputAndClosesWithItsReason) {
    ordemAtiva();
    fechaCom("Manutenção", "Balança sem leitura", [this](TF_ControleParadaProducao& w) {
        // Leaving without a reason is refused; the window stays.
        w.B_Sair->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(mostrou("ATENÇÃO! É obrigatório informar o motivo da parada!"));
        EXPECT_EQ(w.lblOperador->text().toStdString(), "OPERADOR");
        EXPECT_EQ(w.lblLinhaProducao->text().toStdString(), "Miúdos 1");
        EXPECT_EQ(w.lblEstacaoTrabalho->text().toStdString(), "Balança da Desossa");
        // While the window is up, the idle countdown records nothing more.
        momentoOcioso();
        relogio.avanca(10min);
        EXPECT_EQ(paradasAbertas(), "1");
    });
    entra("operador", 3, [&](TF_ImpressaoEtiquetas& s) {
        ASSERT_TRUE(s.pnlParar->isVisible());
        momentoOcioso();
        relogio.avanca(4min);
        // Operator input stops the countdown: a click, and the station's confirmed print.
        clica(s.lblPesoBruto);
        relogio.avanca(2min);
        EXPECT_EQ(paradasAbertas(), "0");
        momentoOcioso();
        relogio.avanca(4min);
        QCoreApplication::postEvent(&s, new QEvent(static_cast<QEvent::Type>(1025)));
        QCoreApplication::sendPostedEvents(&s);
        relogio.avanca(2min);
        EXPECT_EQ(paradasAbertas(), "0");
        EXPECT_FALSE(mostrouJanela("TF_ControleParadaProducao"));
        momentoOcioso();
        relogio.avanca(5min - 1ms);
        EXPECT_FALSE(mostrouJanela("TF_ControleParadaProducao"));
        relogio.avanca(1ms);  // five minutes (the demo's idle time) without input
        EXPECT_TRUE(mostrouJanela("TF_ControleParadaProducao"));
    });
    EXPECT_TRUE(erros.empty()) << erros.front();
    EXPECT_EQ(paradasAbertas(), "0");
    EXPECT_EQ(
        valor("SELECT ID_CATEGORIA_PARADA_MOTIVO || '/' || ID_TABELA_PCP || '/' || "
              "ID_LINHA_PRODUCAO || '/' || ORIGEM_PARADA || '/' || OPERADOR "
              "FROM VESKA_PCP.CONTROLE_PARADA_PRODUCAO WHERE ID_CONTROLE_PARADA_PRODUCAO >= 700"),
        "661/3/3/1/OPERADOR");
    // Dated back to the last input: the stop lasted the idle time (and the test's few seconds).
    const double minutos = std::stod(
        valor("SELECT (DATA_HORA_FINAL - DATA_HORA_INICIO) * 1440 "
              "FROM VESKA_PCP.CONTROLE_PARADA_PRODUCAO WHERE ID_CONTROLE_PARADA_PRODUCAO >= 700"));
    EXPECT_GE(minutos, 5.0 - 1e-6);
    EXPECT_LT(minutos, 5.5);
}

// Once a product is accepted, its order counts as active whatever the day of its boxes.
TEST_F(ParadasTest, IdleStopAfterAProductCountsItsOrderWhateverTheDayOfItsBoxes) {
    sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, DATA_PRODUCAO, ID_TABELA_PCP, "
        "ID_LINHA_PRODUCAO, NOME_TERMINAL) VALUES (651, TRUNC(SYSDATE) - 3, 3, 3, "
        "'ESTACAO-LINHA')");
    fechaCom("Pessoal", "Troca de turno");
    entra("operador", 3, [&](TF_ImpressaoEtiquetas& s) {
        QApplication::setActiveWindow(&s);
        QTest::keyClick(&s, Qt::Key_F1);
        s.Edit2->setFocus();
        s.Edit2->setText("3001");
        s.BitBtn3->setFocus();
        ASSERT_DOUBLE_EQ(s.ordemAtual(), 3);
        momentoOcioso();
        relogio.avanca(5min);
    });
    EXPECT_TRUE(erros.empty()) << erros.front();
    EXPECT_EQ(
        valor("SELECT ID_TABELA_PCP || '/' || ID_CATEGORIA_PARADA_MOTIVO "
              "FROM VESKA_PCP.CONTROLE_PARADA_PRODUCAO WHERE ID_CONTROLE_PARADA_PRODUCAO >= 700"),
        "3/680");
}

TEST_F(ParadasTest, NoIdleStopAndAWarningOnF12WithoutAnActiveOrder) {
    entra("operador", 3, [&](TF_ImpressaoEtiquetas& s) {
        momentoOcioso();
        relogio.avanca(10min);
        QTest::keyClick(&s, Qt::Key_F12);
    });
    EXPECT_TRUE(mostrou("ATENÇÃO! Não existe Ordem de Produção Ativa."));
    EXPECT_FALSE(mostrouJanela("TF_ControleParadaProducao"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.CONTROLE_PARADA_PRODUCAO"), "1");  // demo's
}

// A stop of more than a day left open by another operator: the station shows it at once, with
// all of its hours on the chronometer, under the new operator's name.
TEST_P(ParadasNosBancos, StopLeftOpenReopensAtStartWithItsWholeHours) {
    sql("INSERT INTO VESKA_PCP.CONTROLE_PARADA_PRODUCAO (ID_CONTROLE_PARADA_PRODUCAO, "
        "ID_LINHA_PRODUCAO, ID_TABELA_PCP, ESTACAO_TRABALHO, DATA_HORA_INICIO, OPERADOR, "
        "ORIGEM_PARADA) VALUES (651, 3, 3, 'ESTACAO-LINHA', "
        "SYSDATE - (27 + 3/60 + 5/3600)/24, 'SUPERVISOR', 1)");
    QString cronometro;
    fechaCom("Pessoal", "Refeição", [&](TF_ControleParadaProducao& w) {
        cronometro = w.lblCronometro->text();
        // A click flashes the tile for a moment and returns at once; then the tile is the
        // chosen one.
        QLabel* tile = w.DBCtrlGrid1->rotulo(0);
        clica(tile);
        EXPECT_TRUE(tile->styleSheet().contains(stops::kAreaDeTrabalho));
        EXPECT_TRUE(test::eventually(
            [tile] { return tile->styleSheet().contains(stops::kAmarelo); }, "a yellow tile"));
        EXPECT_EQ(w.lblOperador->text().toStdString(), "OPERADOR");
        EXPECT_EQ(valor("SELECT OPERADOR FROM VESKA_PCP.CONTROLE_PARADA_PRODUCAO "
                        "WHERE ID_CONTROLE_PARADA_PRODUCAO = 651"),
                  "OPERADOR");
    });
    entra("operador", 3);
    EXPECT_TRUE(erros.empty()) << erros.front();
    EXPECT_TRUE(cronometro.startsWith("27:03:0")) << cronometro.toStdString();
    EXPECT_EQ(valor("SELECT ID_CATEGORIA_PARADA_MOTIVO FROM VESKA_PCP.CONTROLE_PARADA_PRODUCAO "
                    "WHERE ID_CONTROLE_PARADA_PRODUCAO = 651 AND DATA_HORA_FINAL IS NOT NULL"),
              "681");
}

// The operator's logoff ends this process with exit code 0 and no other of the same name; the
// stop stays open for the next start.
TEST_F(ParadasTest, LogoffEndsThisProcessOnlyAndLeavesTheStopOpen) {
    ordemAtiva();
    const auto irmao = suite.folder() / program_invocation_short_name;
    std::filesystem::copy_file("/bin/sleep", irmao);
    const pid_t pid = fork();
    if (pid == 0) {
        execl(irmao.c_str(), irmao.c_str(), "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    EXPECT_EXIT(
        {
            dialogos.get()->answer(ui::DialogMatch{"QMessageBox", {}, "Confirma o Logoff"},
                                   ui::Yes);
            dialogos.get()->answer(
                ui::DialogMatch{"TF_ControleParadaProducao", {}, {}}, [](QDialog* d) {
                    static_cast<TF_ControleParadaProducao*>(d)->B_Logoff->click();
                    return static_cast<int>(QDialog::Rejected);
                });
            entra("operador", 3,
                  [](TF_ImpressaoEtiquetas& s) { QTest::keyClick(&s, Qt::Key_F12); });
        },
        ::testing::ExitedWithCode(0), "");
    int estado = 0;
    EXPECT_EQ(waitpid(pid, &estado, WNOHANG), 0) << "the other process of the same name ended";
    kill(pid, SIGKILL);
    waitpid(pid, &estado, 0);
    EXPECT_EQ(paradasAbertas(), "1");
}

TEST(TempoDecorrido, CountsWholeHoursBeyondADay) {
    const struct {
        double segundos;
        const char* texto;
    } casos[] = {
        {0, "00:00:00"},           {59.9996, "00:01:00"} /* rounded to the millisecond */,
        {3599, "00:59:59"},        {86399, "23:59:59"},
        {86400, "24:00:00"},       {27 * 3600 + 3 * 60 + 5, "27:03:05"},
        {100 * 3600, "100:00:00"}, {-5, "00:00:00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(stops::tempoDecorrido(c.segundos / 86400.0).toStdString(), c.texto) << c.segundos;
}

}  // namespace
}  // namespace veska::station
