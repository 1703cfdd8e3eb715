// Reversals, second copies and the last label's reprint at the station, with the label detail
// dialog: an operator's session on the demo plant with real windows offscreen.
#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "devices/settings_folder.h"
#include "host/standard_message.h"
#include "host/station_message.h"
#include "label_printer.h"
#include "labels/label_engine.h"
#include "platform/db/session.h"
#include "station/label_detail.h"
#include "station/login_window.h"
#include "station/station_window.h"
#include "station/verify_password.h"
#include "station_fixture.h"
#include "tests/devices/port_test_support.h"

namespace veska::station {
namespace {

using ::testing::IsEmpty;

// Twelve digits: the nine of the box number, 000000550, then the three of the plant code, 001. The
// barcode test depends on this split, because it stores a second box under the first nine digits
// alone.
constexpr const char* kCaixa = "000000550001";

// Tests first queue the answers to the dialogs they expect, then call `entra`, whose callback
// presses the keys while the station window exists. The database is read afterwards, because the
// rows are the proof of what a reversal or a copy did.
class Estornos : public StationTest {
  protected:
    // TEST_F tests build the fixture with this default and so run on SQLite; the TEST_P ones come
    // through EstornosNosBancos.
    explicit Estornos(db::dialect::Target banco = db::dialect::Target::Sqlite)
        : StationTest(banco) {
        conectaComo("SUPERVISOR", "supervisor");
        // Every message window of the session is read and closed (each answer serves one).
        for (int i = 0; i < 20; ++i) {
            // The answers are queued before a session starts, since they run later, when the
            // window opens. The text is copied here, while the dialog still exists.
            dialogos.get()->answer(
                ui::DialogMatch{"TF_MensagemPadrao", {}, {}}, [this](QDialog* d) {
                    padroes.push_back(qobject_cast<host::TF_MensagemPadrao*>(d)->lblMsg->text());
                    return static_cast<int>(QDialog::Accepted);
                });
            dialogos.get()->answer(
                ui::DialogMatch{"TF_ImpressaoEtiquetasMensagem", {}, {}}, [this](QDialog* d) {
                    // Both kinds of message window feed the same list, so `disse` finds a text
                    // without telling which of the two showed it.
                    padroes.push_back(
                        qobject_cast<host::TF_ImpressaoEtiquetasMensagem*>(d)->Label1->text());
                    return static_cast<int>(QDialog::Accepted);
                });
        }
        sql("UPDATE VESKA_MAT.MATERIAL SET ID_LAYOUT_EXP = 1");
        // Box 550 of product 1001 on order 1, printed here in the line's first process step, with
        // everything a reversal frees.
        sql(std::string(
                "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                "SEQUENCIAL_PRODUTO, PESO, TARA_TOTAL, QUANTIDADE, PRODUCAO, "
                "ID_TABELA_PCP, ID_ITEM_TABELA_PCP, ID_LINHA_PRODUCAO, "
                "ID_PARAMETRO_LOTE, NOME_TERMINAL, ID_PROCESSO, DATA_PRODUCAO) VALUES (550, '") +
            kCaixa + "', 1, 12.5, 0.8, 1, 1, 1, 1, 1, 1, 'ESTACAO-LINHA', 1, TRUNC(SYSDATE))");
        // The shelf comes before its slot, because the slot's row names shelf 550.
        sql("INSERT INTO VESKA_PCP.PRATELEIRA (ID_PRATELEIRA, NUMERO_PRATELEIRA, CORREDOR) "
            "VALUES (550, 1, 1)");
        sql("INSERT INTO VESKA_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, ORDEM, "
            "ID_LOTE_ENTRADA) VALUES (550, 550, 1, 550)");
        sql("INSERT INTO VESKA_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA, CODIGO_BARRA, "
            "ID_LOTE_ENTRADA) VALUES (550, '123', 550)");
        sql("INSERT INTO VESKA_PCP.PROCESSO_FABRICACAO (ID_PROCESSO_FABRICACAO, ID_LOTE_ENTRADA, "
            "ID_PROCESSO) VALUES (550, 550, 1)");
        sql("INSERT INTO VESKA_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, "
            "ID_LINHA_PRODUCAO, ID_PRE_ETIQUETA, ID_LOTE_ENTRADA) VALUES (550, 1, 77550, 550)");
    }

    // What the box still holds: shelf slot, internal label, process records, automated record.
    std::string vinculos() const {
        // Four counts joined as text, one digit each in the order above. The constructor leaves
        // "1111" and a full reversal gives "0000"; "1110" is a box that holds everything except an
        // automated record.
        return valor("SELECT COUNT(*) FROM VESKA_PCP.ITEM_PRATELEIRA WHERE ID_LOTE_ENTRADA = 550") +
               valor(
                   "SELECT COUNT(*) FROM VESKA_PCP.ETIQUETA_INTERNA WHERE ID_LOTE_ENTRADA = 550") +
               valor(
                   "SELECT COUNT(*) FROM VESKA_PCP.PROCESSO_FABRICACAO "
                   "WHERE ID_LOTE_ENTRADA = 550") +
               valor(
                   "SELECT COUNT(*) FROM VESKA_PCP.PRODUCAO_AUTOMATICA "
                   "WHERE ID_LOTE_ENTRADA = 550");
    }

    // Matches part of a text, first in the collected message windows and then in whatever
    // `mostrou` knows of. An EXPECT_FALSE on it therefore covers both sources.
    bool disse(const QString& texto) const {
        for (const auto& t : padroes)
            if (t.contains(texto)) return true;
        return mostrou(texto);
    }

    // Used as the failure output of the checks: it lists the collected messages and the dialogs
    // shown, so that a failed run tells what the station answered instead.
    std::string textos() const {
        std::string t;
        for (const auto& p : padroes) t += p.toStdString() + " | ";
        for (const auto& d : dialogos.get()->shown()) t += d.text.toStdString() + " | ";
        return t;
    }

    // The password confirmation, answered with the supervisor's password.
    void confirmaSenha(const char* usuario = "SUPERVISOR", const char* senha = "supervisor") {
        // Queues one answer, so a test calls it once for each password window it expects and
        // before the key that opens it. The returned value is the dialog's own result after the
        // click, so a refused password is not reported as accepted.
        dialogos.get()->answer(ui::DialogMatch{"TF_VerificaSenha", {}, {}},
                               [usuario, senha](QDialog* d) {
                                   auto& v = *static_cast<TF_VerificaSenha*>(d);
                                   v.Usuario->setText(usuario);
                                   v.Senha->setText(senha);
                                   v.SpeedButton2->click();
                                   return v.result();
                               });
    }

    // The detail dialog: the box typed (or read) into Edit1, the reason into `motivo`, then
    // F5; `inspeciona` sees the dialog before F5.
    void informaEtiqueta(const QString& lido, const QString& motivo,
                         std::function<void(TF_ImpressaoEtiquetasDetalhe&)> inspeciona = {}) {
        // The callback runs later, inside `entra`, so the texts and `inspeciona` are captured by
        // copy. Variables that `inspeciona` itself holds by reference must still be alive then,
        // which is why the tests declare them before `entra`.
        dialogos.get()->answer(
            ui::DialogMatch{"TF_ImpressaoEtiquetasDetalhe", {}, {}}, [=, this](QDialog* d) {
                auto& det = *static_cast<TF_ImpressaoEtiquetasDetalhe*>(d);
                // Qt gives keyboard focus to a widget of the active window, so the dialog is
                // activated before the first setFocus.
                QApplication::setActiveWindow(&det);
                det.Edit1->setFocus();
                QTest::keyClicks(det.Edit1, lido);
                // Tab leaves the field as an operator would, so whatever the dialog does on
                // leaving it happens before the reason is typed.
                QTest::keyClick(det.Edit1, Qt::Key_Tab);
                // The dialog has two reason fields, and the visible panel decides which one takes
                // the text. This lets the same helper serve reversals (F11) and second copies
                // (F10).
                QLineEdit* razao =
                    det.pnlMotivoEstorno->isVisible() ? det.edtMotivoEstorno : det.Edit3;
                razao->setFocus();
                QTest::keyClicks(razao, motivo);
                QTest::keyClick(razao, Qt::Key_Tab);
                // Called after both fields are filled and left, so the inspector sees what the
                // dialog made of them; F5 comes after it.
                if (inspeciona) inspeciona(det);
                QTest::keyClick(&det, Qt::Key_F5);
                return det.result();
            });
    }

    // The window is activated again for each key, because a dialog of an earlier step may have
    // been the active one.
    static void tecla(TF_ImpressaoEtiquetas& e, Qt::Key k, Qt::KeyboardModifiers m = {}) {
        QApplication::setActiveWindow(&e);
        QTest::keyClick(&e, k, m);
    }

    // Grows through the whole test. A test with several rounds has to clear it if a text of an
    // earlier round could satisfy a later check.
    std::vector<QString> padroes;
};

class EstornosNosBancos : public test::OnSuiteBackends<Estornos> {};
VESKA_ON_SUITE_BACKENDS(EstornosNosBancos);

// F11, the box typed and a reason: the box leaves production and everything it held is free;
// the message follows what the database did, at once or waiting for approval.
TEST_P(EstornosNosBancos, F11ReversesATypedBoxAndFreesWhatItHeld) {
    // With the setting at 1 the box is marked as reversed at once and no request is stored. With 0
    // the box keeps ESTORNO 0 and one request waits for approval.
    struct Caso {
        int workflow;
        const char* estorno;
        const char* solicitacoes;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{1, "1", "0", "Estorno de Etiqueta realizado com sucesso!"},
                          Caso{0, "0", "1", "Estorno encaminhado para aprovação!"}}) {
        SCOPED_TRACE(c.mensagem);
        // From here to the clear of `padroes` the round's starting state is set. The second round
        // would otherwise find the box already reversed and the automated record detached, with
        // its message filled in.
        sql("UPDATE VESKA.CONFIG_VESKA SET UTILIZA_WF_PRODUCAO = " + std::to_string(c.workflow));
        sql("UPDATE VESKA_PCP.LINHA_PRODUCAO SET UTILIZA_ESTEIRA_AUTOMATIZADA = 1");
        sql("UPDATE VESKA_PCP.LOTE_ENTRADA SET ESTORNO = 0");
        sql("UPDATE VESKA_PCP.PRODUCAO_AUTOMATICA SET ID_LOTE_ENTRADA = 550, MENSAGEM_ERRO = NULL");
        sql("DELETE FROM VESKA_PCP.SOLICITACAO_ESTORNO");
        padroes.clear();
        QString detalhe;
        informaEtiqueta(kCaixa, "1", [&](TF_ImpressaoEtiquetasDetalhe& d) {
            detalhe = d.Label10->text() + " " + d.lblMotivoEstorno->text();
        });
        // Taken inside the callback, while the station window exists: after the reversal the
        // station must be back in production mode with its button usable.
        bool emEspera = false;
        entra("supervisor", 1, [&](TF_ImpressaoEtiquetas& e) {
            tecla(e, Qt::Key_F11);
            emEspera = !e.estado.Estorno && e.estado.producao && e.B_Producao->isEnabled();
        });
        // Reason code 1 was typed; the dialog shows its description next to the box number.
        EXPECT_EQ(detalhe.toStdString(), std::string(kCaixa) + " Peso incorreto");
        EXPECT_TRUE(disse(c.mensagem)) << textos();
        EXPECT_TRUE(emEspera);
        EXPECT_EQ(valor("SELECT ESTORNO FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 550"),
                  c.estorno);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.SOLICITACAO_ESTORNO"), c.solicitacoes);
        // Holds in both rounds: the box gives up its links even when the reversal is still waiting
        // for approval and ESTORNO is 0.
        EXPECT_EQ(vinculos(), "0000");
        // The automated record itself stays, without its box and with the reason in its message.
        // The space after the ">" is part of the expected text.
        EXPECT_EQ(valor("SELECT MENSAGEM_ERRO FROM VESKA_PCP.PRODUCAO_AUTOMATICA"),
                  "REGISTRO ESTORNADO - < Peso incorreto > ");
        EXPECT_THAT(erros, IsEmpty());
        // Ends this round's session before the rows are put back and the next round logs in.
        login.reset();
        // The shelf slot and the internal label keep their rows, so an UPDATE links them to the
        // box again. The process record is inserted anew under another id, and the automated
        // record is linked at the top of the loop.
        sql("UPDATE VESKA_PCP.ITEM_PRATELEIRA SET ID_LOTE_ENTRADA = 550");
        sql("UPDATE VESKA_PCP.ETIQUETA_INTERNA SET ID_LOTE_ENTRADA = 550");
        sql("INSERT INTO VESKA_PCP.PROCESSO_FABRICACAO (ID_PROCESSO_FABRICACAO, ID_LOTE_ENTRADA, "
            "ID_PROCESSO) VALUES (551, 550, 1)");
    }
}

// Whether a reversal takes effect at once is the database's decision: the message follows the
// entry, even when the suite's workflow setting says otherwise.
TEST_F(Estornos, TheReversalMessageFollowsTheEntryNotTheSetting) {
    // The same value that gives an immediate reversal in the F11 test. The replaced routine
    // returns an empty value and leaves the box alone, so a message taken from the setting would
    // wrongly announce success.
    sql("UPDATE VESKA.CONFIG_VESKA SET UTILIZA_WF_PRODUCAO = 1");
    // A database whose routine keeps every reversal for approval.
    db::Session::defaultSession()
        .connection("Data_Base")
        ->registerRoutine(
            "VESKA_PCP.PKG_LOTE_ENTRADA.ESTORNA_LOTE_ENTRADA",
            [](db::Connection&, const std::vector<db::Variant>&) { return db::Variant(); });
    informaEtiqueta(kCaixa, "1");
    entra("supervisor", 1, [&](TF_ImpressaoEtiquetas& e) { tecla(e, Qt::Key_F11); });
    EXPECT_TRUE(disse("Estorno encaminhado para aprovação!")) << textos();
    EXPECT_FALSE(disse("Estorno de Etiqueta realizado com sucesso!"));
    EXPECT_EQ(valor("SELECT ESTORNO FROM VESKA_PCP.LOTE_ENTRADA"), "0");
}

// A box of a closed pallet that holds more boxes asks first; No leaves the box as it was.
TEST_F(Estornos, ABoxOfAClosedPalletAsksBeforeItIsReversed) {
    sql("INSERT INTO VESKA_PCP.PALLET (ID_PALLET, SEQUENCIAL_PRODUTO, SITUACAO) "
        "VALUES (550, 1, 'C')");
    // Needs no WHERE while box 550 is the only one; box 551 is inserted next with its pallet
    // already set.
    sql("UPDATE VESKA_PCP.LOTE_ENTRADA SET ID_PALLET = 550");
    sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
        "PRODUCAO, ID_TABELA_PCP, ID_PALLET) VALUES (551, '000000551001', 1, 1, 1, 550)");
    const QString pergunta =
        "Atenção! Essa etiqueta pertence ao Pallet 550 já finalizado, caso "
        "confirme a operação uma nova Etiqueta de Pallet será impressa!";
    Impressora impressora;
    // No comes first because it leaves the box unreversed, so the Yes round starts from the same
    // state.
    for (const int resposta : {ui::No, ui::Yes}) {
        dialogos.get()->answer(ui::DialogMatch{"QMessageBox", {}, "Pallet 550"}, resposta);
        informaEtiqueta(kCaixa, "2");
        entra("supervisor", 1, [&](TF_ImpressaoEtiquetas& e) {
            // The test printer's port is added at the end of the login window's list and selected
            // by the last index. This must happen before F11, which may print.
            e.login().ComboBox1->addItem(impressora.porta());
            e.login().ComboBox1->setCurrentIndex(e.login().ComboBox1->count() - 1);
            tecla(e, Qt::Key_F11);
            // Yes prints the closed pallet's label again.
            if (resposta == ui::Yes) {
                // The label arrives over a connection after the key press has returned, so the
                // event loop has to run until the text is there.
                EXPECT_TRUE(
                    QTest::qWaitFor([&] { return impressora.recebido.contains("PALLET 550"); }));
            }
        });
        login.reset();
        EXPECT_EQ(valor("SELECT ESTORNO FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 550"),
                  resposta == ui::Yes ? "1" : "0");
    }
    // The queued answer matched just "Pallet 550"; here the whole wording of the question is
    // checked.
    EXPECT_TRUE(mostrou(pergunta)) << textos();
    EXPECT_THAT(erros, IsEmpty());
}

// Rights: the operator's 'U' leaves F11 off; without a reading form no reversal starts; the
// second copy and the reprint need the employee's rights.
TEST_F(Estornos, RightsRefuseReversalsAndReprints) {
    conectaComo("OPERADOR", "operador");
    sql("UPDATE VESKA_PCP.PARAMETRO_USUARIO_ESTORNO SET FORMA_LEITURA = NULL "
        "WHERE USUARIO = 'OPERADOR'");
    // The question is answered with Yes and the password is the right one, so a refusal below
    // comes from the missing rights and not from the answers.
    dialogos.get()->answer(ui::DialogMatch{"QMessageBox", {}, "Deseja estornar"}, ui::Yes);
    confirmaSenha("OPERADOR", "operador");
    bool f11Desligado = false;
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        // Read before the keys, as the state the operator finds on entering.
        f11Desligado = !e.btnEstorno->isEnabled();
        tecla(e, Qt::Key_F11);
        tecla(e, Qt::Key_F11, Qt::AltModifier);
        tecla(e, Qt::Key_F10);
    });
    EXPECT_TRUE(f11Desligado);
    // Covers F11 and F10 alike, since both would open this dialog.
    EXPECT_FALSE(mostrouJanela("TF_ImpressaoEtiquetasDetalhe"));
    EXPECT_TRUE(
        mostrou("ATENÇÃO: É necessário configurar a permissão de Estorno Produção para o "
                "usuário"))
        << textos();
    EXPECT_TRUE(disse("Usuário sem permissão para emitir segunda via de etiqueta!")) << textos();
    EXPECT_EQ(valor("SELECT ESTORNO FROM VESKA_PCP.LOTE_ENTRADA"), "0");
    EXPECT_EQ(vinculos(), "1111");
}

// Alt+F11 on the newest box of this terminal (a box of the station, not of the automated
// line): with the company's reason it is reversed; a routine that refuses the reason leaves
// the box with everything it held.
TEST_P(EstornosNosBancos, TheLastLabelsReversalIsAllOrNothing) {
    // Takes the last digit of `vinculos` to 0, so an untouched box reads "1110" in this test.
    sql("DELETE FROM VESKA_PCP.PRODUCAO_AUTOMATICA");
    // The refused reason runs first: it must leave the box whole, and the accepted one then
    // reverses that same box without any repair in between.
    for (const char* motivo : {"999", "3"}) {
        SCOPED_TRACE(motivo);
        sql(std::string("UPDATE VESKA_PCP.PARAMETROS SET ID_MOTIVO_ESTORNO = ") + motivo);
        // The age limit for a last label is five seconds, so the label is dated anew in each
        // round, just before the session starts.
        sql("UPDATE VESKA_PCP.LOTE_ENTRADA SET DATA_ETIQUETA = SYSDATE");
        dialogos.get()->answer(ui::DialogMatch{"QMessageBox", {}, "Deseja estornar"}, ui::Yes);
        entra("supervisor", 1, [&](TF_ImpressaoEtiquetas& e) {
            e.BuscaResumoProducao("SUPERVISOR", 1);
            tecla(e, Qt::Key_F11, Qt::AltModifier);
        });
        login.reset();
        const bool falha = std::string(motivo) == "999";
        EXPECT_EQ(valor("SELECT ESTORNO FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 550"),
                  falha ? "0" : "1")
            << textos();
        EXPECT_EQ(vinculos(), falha ? "1110" : "0000");
        // `erros` accumulates over the rounds: the refused reason adds one error and the accepted
        // one adds none, so the size is 1 both times.
        EXPECT_EQ(erros.size(), 1u);
    }
    // Stops the test before `front()` is called on an empty list. ORA-02291 is Oracle's error for
    // a missing parent key: reason 999 does not exist.
    ASSERT_FALSE(erros.empty());
    EXPECT_THAT(erros.front(), ::testing::HasSubstr("ORA-02291"));
}

// A last label older than the company's limit is refused with its own message.
TEST_P(EstornosNosBancos, ALastLabelOlderThanTheLimitIsNotReversed) {
    // Six seconds as a fraction of a day, one above the limit of five. The time the login takes
    // only makes the label older, so the result does not depend on the speed of the run.
    sql("UPDATE VESKA_PCP.LOTE_ENTRADA SET DATA_ETIQUETA = SYSDATE - 6 / 86400");
    dialogos.get()->answer(ui::DialogMatch{"QMessageBox", {}, "Deseja estornar"}, ui::Yes);
    entra("supervisor", 1, [&](TF_ImpressaoEtiquetas& e) {
        e.BuscaResumoProducao("SUPERVISOR", 1);
        tecla(e, Qt::Key_F11, Qt::AltModifier);
    });
    EXPECT_TRUE(mostrou("A mesma ultrapassou o limite de 5 segundos parametrizados.")) << textos();
    EXPECT_EQ(valor("SELECT ESTORNO FROM VESKA_PCP.LOTE_ENTRADA"), "0");
    EXPECT_EQ(vinculos(), "1111");
    EXPECT_THAT(erros, IsEmpty());
}

// F10: a second copy is marked on the box and counted; when its print fails the mark goes.
TEST_F(Estornos, ASecondCopyIsMarkedAndUndoneWhenItsPrintFails) {
    Impressora impressora;
    // Listening makes the system hand out a free port, and closing leaves nothing behind it, so
    // printing there fails. The number is read before the close, because a closed server reports
    // port 0.
    QTcpServer fechada;
    fechada.listen(QHostAddress::LocalHost);
    const QString portaFechada = QString("tcp://127.0.0.1:%1").arg(fechada.serverPort());
    fechada.close();
    for (const QString& porta : {impressora.porta(), portaFechada}) {
        SCOPED_TRACE(porta.toStdString());
        const bool imprime = porta == impressora.porta();
        confirmaSenha();
        informaEtiqueta(kCaixa, "1");
        bool terminou = false;
        entra("supervisor", 1, [&](TF_ImpressaoEtiquetas& e) {
            e.login().ComboBox1->addItem(porta);
            e.login().ComboBox1->setCurrentIndex(e.login().ComboBox1->count() - 1);
            tecla(e, Qt::Key_F10);
            // Printing goes on after F10 returns. The pointer is tested first because it stays
            // null until a label is started, and the wait is inside the callback because `estado`
            // belongs to the station window.
            terminou = QTest::qWaitFor(
                [&] {
                    return e.estado.v_gera_etiqueta &&
                           e.estado.v_gera_etiqueta->processoTerminado();
                },
                10000);
        });
        login.reset();
        ASSERT_TRUE(terminou) << textos();
        EXPECT_EQ(valor("SELECT SEGUNDA_VIA FROM VESKA_PCP.LOTE_ENTRADA WHERE "
                        "ID_LOTE_ENTRADA = 550"),
                  imprime ? "1" : "0");
        if (imprime) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return impressora.recebido.contains(kCaixa); }));
            // Without this the box would enter the second round already marked, and the limit of
            // one copy would stop it before the failing print.
            sql("UPDATE VESKA_PCP.LOTE_ENTRADA SET SEGUNDA_VIA = 0");
        }
    }
    // One row for each round: a failed print takes the mark off the box but keeps its entry in the
    // count.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.SEGUNDA_VIA WHERE ID_LOTE_ENTRADA = 550 "
                    "AND ID_MOTIVO_SEGUNDA_VIA = 1 AND ESTACAO = 'ESTACAO-LINHA'"),
              "2");
    EXPECT_THAT(erros, IsEmpty());
}

// The limit of second copies: reached on a box already marked, nothing prints.
TEST_F(Estornos, TheSecondCopyLimitStopsAMarkedBox) {
    // Both the mark and the counted copy are needed. The previous test shows that a counted copy
    // on an unmarked box does not block the next one.
    sql("UPDATE VESKA_PCP.LOTE_ENTRADA SET SEGUNDA_VIA = 1");
    sql("INSERT INTO VESKA_PCP.SEGUNDA_VIA (ID_LOTE_ENTRADA, ID_MOTIVO_SEGUNDA_VIA) VALUES (550, "
        "1)");
    confirmaSenha();
    informaEtiqueta(kCaixa, "2");
    bool semEtiqueta = false;
    entra("supervisor", 1, [&](TF_ImpressaoEtiquetas& e) {
        tecla(e, Qt::Key_F10);
        // A null pointer means that no label was even started, which is stronger than finding
        // nothing at a printer.
        semEtiqueta = e.estado.v_gera_etiqueta == nullptr;
    });
    EXPECT_TRUE(disse(QString("A quantidade permitida de 2° Via para etiqueta \"") + kCaixa +
                      "\" foi atingida. Limite: 1"))
        << textos();
    EXPECT_TRUE(semEtiqueta);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.SEGUNDA_VIA"), "1");
}

// F8 reprints this terminal's newest box; the copy names its box and terminal.
TEST_F(Estornos, F8ReprintsTheNewestBoxOfThisTerminal) {
    Impressora impressora;
    // Box 550 is dated one hour back (1/24 of a day) and box 552 of another terminal is newer. A
    // search that ignored the terminal would reprint 552.
    sql("UPDATE VESKA_PCP.LOTE_ENTRADA SET DATA_ETIQUETA = SYSDATE - 1 / 24");
    sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
        "PRODUCAO, ID_TABELA_PCP, ID_LINHA_PRODUCAO, NOME_TERMINAL, DATA_ETIQUETA) VALUES "
        "(552, '000000552001', 1, 1, 1, 1, 'OUTRA-ESTACAO', SYSDATE)");
    confirmaSenha();
    bool terminou = false;
    entra("supervisor", 1, [&](TF_ImpressaoEtiquetas& e) {
        e.login().ComboBox1->addItem(impressora.porta());
        e.login().ComboBox1->setCurrentIndex(e.login().ComboBox1->count() - 1);
        tecla(e, Qt::Key_F8);
        terminou = QTest::qWaitFor(
            [&] {
                return e.estado.v_gera_etiqueta && e.estado.v_gera_etiqueta->processoTerminado();
            },
            10000);
    });
    ASSERT_TRUE(terminou) << textos();
    EXPECT_TRUE(QTest::qWaitFor([&] { return impressora.recebido.contains(kCaixa); }));
    // Box and station joined into one value: box 550, copied at ESTACAO-LINHA.
    EXPECT_EQ(valor("SELECT ID_LOTE_ENTRADA || ESTACAO FROM VESKA_PCP.SEGUNDA_VIA"),
              "550ESTACAO-LINHA");
    EXPECT_THAT(erros, IsEmpty());
}

// A reader that types: a barcode of a known length is cut by its layout (the box number,
// with the plant code when the company prints it) and found; text of any other length is
// looked up as typed. The station's own label language stays.
TEST_P(EstornosNosBancos, ABarcodeIsReadThroughTheDetailDialog) {
    sql("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET TIPO_LEITOR = 'L' WHERE ESTACAO = 'ESTACAO-LINHA'");
    // The item gets language 3 while the station is set to 1 below, so a reversal that took over
    // the item's language would show.
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET ID_IDIOMA = 3 WHERE ID_ITEM_TABELA_PCP = 1");
    // Box 553 has the nine digits of box 550 without the plant code.
    sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
        "PRODUCAO, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, ID_PARAMETRO_LOTE) VALUES "
        "(553, '000000550', 1, 1, 1, 1, 1)");
    struct Caso {
        int imprimeEmpresa;
        QString lido;
        const char* caixa;
        const char* estornada;
    };
    // 5 + 6 + 12 + 6 = 29 digits, with the box at positions 12 to 23. With the plant code printed
    // all twelve are used, 000000550001, which is box 550; without it the first nine, 000000550,
    // which is box 553.
    const QString barras = QString("01001") + "012500" + kCaixa + "151226";
    for (const Caso& c : {Caso{1, barras, kCaixa, "550"}, Caso{0, barras, "000000550", "553"},
                          Caso{1, kCaixa, kCaixa, "550"}}) {
        SCOPED_TRACE(c.lido.toStdString() + " " + std::to_string(c.imprimeEmpresa));
        // Clears every box, so that the query for ESTORNO = 1 at the end of the round finds the
        // one reversed in it.
        sql("UPDATE VESKA_PCP.LOTE_ENTRADA SET ESTORNO = 0");
        sql("UPDATE VESKA_PCP.PARAMETRO_NUMERO_ETIQUETA SET IMPRIME_EMPRESA = " +
            std::to_string(c.imprimeEmpresa));
        QString lido, numeroSerie;
        bool ok = false;
        informaEtiqueta(c.lido, "1", [&](TF_ImpressaoEtiquetasDetalhe& d) {
            // After Tab the field holds the number cut from the barcode, no longer the text as
            // typed.
            lido = d.Edit1->text();
            numeroSerie = d.Label10->text();
            ok = d.SpeedButton2->isEnabled();
        });
        // Starts at a value that is no valid result, so the check fails if the callback does not
        // run.
        double idioma = -1;
        entra("supervisor", 1, [&](TF_ImpressaoEtiquetas& e) {
            e.estado.idioma_padrao = 1;
            tecla(e, Qt::Key_F11);
            idioma = e.estado.idioma_padrao;
        });
        login.reset();
        EXPECT_EQ(lido.toStdString(), c.caixa) << textos();
        EXPECT_EQ(numeroSerie.toStdString(), c.caixa);
        EXPECT_TRUE(ok);
        EXPECT_EQ(idioma, 1);
        EXPECT_EQ(valor("SELECT ID_LOTE_ENTRADA FROM VESKA_PCP.LOTE_ENTRADA WHERE ESTORNO = 1"),
                  c.estornada);
    }
    EXPECT_THAT(erros, IsEmpty());
}

// A serial barcode reader: the dialog opens the workstation's reader port in "Leitor" mode
// and a barcode arriving on the line fills the box number and enables OK.
TEST_F(Estornos, ASerialReaderFillsTheDetailDialog) {
    QTemporaryDir pastaExecucao;
    // Set before the settings folder is asked for and the station starts. Being declared after the
    // temporary folder, it is destroyed before it.
    test::VariavelAmbiente execucao{"XDG_RUNTIME_DIR", pastaExecucao.path().toStdString()};
    test::PtyPair leitor;
    const QString arquivo = QString::fromStdString(devices::PastaConfiguracao()) + "PORT.INI";
    {
        // The inner block matters: QSettings writes its file at the latest when it is destroyed,
        // so the mapping is on disk before the station reads it.
        QSettings ini(arquivo, QSettings::IniFormat);
        ini.setValue("Mapa/COM20", QString::fromStdString(leitor.device()));
    }
    // PORTA_LEITOR has to match the key written to PORT.INI, which leads COM20 to the test's end
    // of the pseudo-terminal.
    sql("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET TIPO_LEITOR = 'S', PORTA_LEITOR = 'COM20', "
        "BITS_SEGUNDOS_LEITOR = 9600, BITS_DADOS_LEITOR = 8, BITS_PARADA_LEITOR = 1 "
        "WHERE ESTACAO = 'ESTACAO-LINHA'");
    bool leitorEscolhido = false, preenchido = false;
    // `informaEtiqueta` does not fit here: the box comes from the port and Edit1 is read-only in
    // this mode.
    dialogos.get()->answer(
        ui::DialogMatch{"TF_ImpressaoEtiquetasDetalhe", {}, {}}, [&](QDialog* d) {
            auto& det = *static_cast<TF_ImpressaoEtiquetasDetalhe*>(d);
            leitorEscolhido = det.AdrockRadioButton1->isChecked() && det.Edit1->isReadOnly();
            // The same 29 digits as in the typed barcode, ended by CR LF as a reader sends them.
            leitor.send(std::string("01001012500") + kCaixa + "151226\r\n");
            // Runs the event loop so that the bytes can be received and looked up; OK becoming
            // enabled is the sign that the box was found.
            preenchido = QTest::qWaitFor([&] { return det.SpeedButton2->isEnabled(); }, 5000);
            QApplication::setActiveWindow(&det);
            det.edtMotivoEstorno->setFocus();
            QTest::keyClicks(det.edtMotivoEstorno, "2");
            // Sent with the reason field still in focus, without the Tab that `informaEtiqueta`
            // uses, so F5 also has to accept a reason that was not left first.
            QTest::keyClick(&det, Qt::Key_F5);
            return det.result();
        });
    entra("supervisor", 1, [&](TF_ImpressaoEtiquetas& e) { tecla(e, Qt::Key_F11); });
    EXPECT_TRUE(leitorEscolhido);
    EXPECT_TRUE(preenchido) << textos();
    EXPECT_EQ(valor("SELECT ESTORNO FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 550"), "1");
    EXPECT_THAT(erros, IsEmpty());
}

}  // namespace
}  // namespace veska::station
