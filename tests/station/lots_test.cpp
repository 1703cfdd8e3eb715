// Lots at the station, as an operator works them: the production lot changed by hand under
// a release login, the slaughter lots listed for each box, and the lots found per user.
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include "platform/ui/language.h"
#include "station/login_window.h"
#include "station/lot_dialog.h"
#include "station/messages.h"
#include "station/release_login.h"
#include "station/slaughter_lot_grid.h"
#include "station/station_window.h"
#include "station_fixture.h"

namespace veska::station {
namespace {

class Lotes : public StationTest {
  protected:
    explicit Lotes(db::dialect::Target banco = db::dialect::Target::Sqlite) : StationTest(banco) {
        anotaMensagens();
        db::Query empresa;  // the host's company of the session, as its start-up sets it
        empresa.setSql("BEGIN VESKA.PKG_VESKA.SET_EMPRESA(:empresa); END;");
        empresa.setFloat("empresa", 1);
        empresa.exec();
    }

    // Every station and standard message is noted and closed with OK.
    void anotaMensagens() {
        dialogos.get()->answer(ui::DialogMatch{"TF_MensagemPadrao", {}, {}}, [this](QDialog* d) {
            mensagens.push_back(
                qobject_cast<host::TF_MensagemPadrao*>(d)->lblMsg->text().toStdString());
            anotaMensagens();
            return static_cast<int>(QDialog::Accepted);
        });
        dialogos.get()->answer(
            ui::DialogMatch{"TF_ImpressaoEtiquetasMensagem", {}, {}}, [this](QDialog* d) {
                mensagens.push_back(qobject_cast<host::TF_ImpressaoEtiquetasMensagem*>(d)
                                        ->Label1->text()
                                        .toStdString());
                anotaMensagens();
                return static_cast<int>(QDialog::Accepted);
            });
    }

    // Line `linha` on the loopback printer, F1 and product `produto` typed and accepted.
    void naProducao(int linha, const char* produto,
                    const std::function<void(TF_ImpressaoEtiquetas&)>& passos) {
        entra("operador", linha, [&](TF_ImpressaoEtiquetas& e) {
            e.login().ComboBox1->addItem(impressora.porta());
            e.login().ComboBox1->setCurrentIndex(e.login().ComboBox1->count() - 1);
            QApplication::setActiveWindow(&e);
            QTest::keyClick(&e, Qt::Key_F1);
            e.Edit2->setFocus();
            e.Edit2->setText(produto);
            e.BitBtn3->setFocus();  // leaving the box accepts the product
            passos(e);
        });
    }

    // The release login of `usuario`, answered with `senha`.
    void liberaPor(const char* usuario, const char* senha) {
        dialogos.get()->answer(ui::DialogMatch{"TF_LoginLiberacaoPesagemDesossa", {}, {}},
                               [=](QDialog* d) {
                                   auto* l = static_cast<TF_LoginLiberacaoPesagemDesossa*>(d);
                                   l->Edit1->setText(usuario);
                                   l->Edit2->setText(senha);
                                   l->SpeedButton2->click();
                                   return l->result();
                               });
    }

    // The lot dialog: `numero` typed, the edit left, then OK or Cancel.
    void informaLote(const char* numero, bool ok, bool definitivo = false) {
        dialogos.get()->answer(ui::DialogMatch{"TF_ImpressaoEtiquetasAlteraLote", {}, {}},
                               [this, numero, ok, definitivo](QDialog* d) {
                                   auto* l = static_cast<TF_ImpressaoEtiquetasAlteraLote*>(d);
                                   QApplication::setActiveWindow(l);
                                   l->Edit1->setFocus();
                                   l->Edit1->setText(numero);
                                   l->CheckBox1->setChecked(definitivo);
                                   l->CheckBox1->setFocus();  // leaving the edit checks it
                                   descricaoNoDialogo = l->Label16->text();
                                   (ok ? l->SpeedButton2 : l->SpeedButton1)->click();
                                   return l->result();
                               });
    }

    std::string textos() const {
        std::string t = ::testing::PrintToString(mensagens);
        for (const auto& d : dialogos.get()->shown())
            t += " | " + d.className.toStdString() + ":" + d.text.toStdString();
        return t;
    }

    // Types one slaughter-lot row: its sequence, Enter, its pieces, Enter.
    static void digitaLote(TF_ImpressaoEtiquetas& e, const char* sequencia, const char* pecas) {
        GradeLoteAbate& g = *e.gradeLoteAbate;
        QTest::keyClicks(g.dbeNumeroLote, sequencia);
        QTest::keyClick(g.dbeNumeroLote, Qt::Key_Return);
        QTest::keyClicks(g.dbeQuantidadePecas, pecas);
        QTest::keyClick(g.dbeQuantidadePecas, Qt::Key_Return);
    }

    static std::vector<std::string> linhasDaGrade(const TF_ImpressaoEtiquetas& e) {
        std::vector<std::string> linhas;
        for (const auto& l : e.lotesAbate.grade)
            linhas.push_back(l.sequencia.toString() + ":" + std::to_string(l.quantidadePeca));
        return linhas;
    }

    Impressora impressora;
    std::vector<std::string> mensagens;
    QString descricaoNoDialogo;
};

class LotesNosBancos : public test::OnSuiteBackends<Lotes> {};
VESKA_ON_SUITE_BACKENDS(LotesNosBancos);

// The operator changes the lot for the next boxes after the supervisor's release login; the
// boxes go out on that lot until "<F9>&Voltar Lote", which asks nothing. A cancelled dialog
// leaves the lot as it was, although the number typed was valid.
TEST_F(Lotes, TheOperatorsLotHoldsUntilTurnedBackAndACancelledDialogKeepsTheLot) {
    struct Visto {
        QString lote, descricao, botao;
        double parametro = 0;
    };
    std::vector<Visto> vistos;
    bool gravou = false;
    const auto ve = [&](TF_ImpressaoEtiquetas& e) {
        vistos.push_back(
            {e.Label22->text(), e.Label16->text(), e.B_Lote->text(), e.estado.parametro_lote});
    };
    naProducao(1, "1001", [&](TF_ImpressaoEtiquetas& e) {
        ve(e);
        liberaPor("supervisor", "supervisor");
        informaLote("752", false);
        QTest::keyClick(&e, Qt::Key_F9, Qt::AltModifier);
        ve(e);
        liberaPor("supervisor", "supervisor");
        informaLote("752", true);
        QTest::keyClick(&e, Qt::Key_F9, Qt::AltModifier);
        ve(e);
        EXPECT_EQ(e.Label22->styleSheet(), "color: red;");
        gravou = confirma(e, "10.000");
        QTest::keyClick(&e, Qt::Key_F9, Qt::AltModifier);  // back, without dialogs
        ve(e);
    });
    ASSERT_EQ(vistos.size(), 4u);
    EXPECT_EQ(vistos[0].lote, "1");
    EXPECT_EQ(descricaoNoDialogo, "Desossa: cortes especiais");
    EXPECT_EQ(vistos[1].lote, "1") << "cancelled";
    EXPECT_EQ(vistos[1].parametro, 1) << "cancelled";
    EXPECT_EQ(vistos[1].descricao, vistos[0].descricao) << "cancelled";
    EXPECT_EQ(vistos[2].lote, "752");
    EXPECT_EQ(vistos[2].descricao, "Desossa: cortes especiais");
    EXPECT_EQ(vistos[2].botao, "<F9>&Voltar Lote");
    EXPECT_EQ(vistos[2].parametro, 752);
    ASSERT_TRUE(gravou) << textos();
    EXPECT_EQ(ultima("ID_PARAMETRO_LOTE"), "752");
    EXPECT_EQ(vistos[3].lote, "1");
    EXPECT_EQ(vistos[3].botao, "<F9>&Lote");
    int liberacoes = 0;
    for (const auto& d : dialogos.get()->shown())
        liberacoes += d.className.endsWith("TF_LoginLiberacaoPesagemDesossa");
    EXPECT_EQ(liberacoes, 2);
    EXPECT_FALSE(mostrouJanela("TF_ImpressaoEtiquetasMensagem"));
    EXPECT_THAT(mensagens, ::testing::IsEmpty());
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// Who may change the lot: a release login by a user without the right, or a wrong password,
// refuses the change; a definitive change is stored on the order item and leaves the station
// on the automatic lot, which then finds it there.
TEST_F(Lotes, TheReleaseLoginDecidesAndADefinitiveLotGoesToTheOrderItem) {
    suite.addUser("EQUIPE_1", "equipe");
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        QApplication::setActiveWindow(&e);
        QTest::keyClick(&e, Qt::Key_F1);
        // No order yet: the lot applies to the next boxes, the station stays automatic.
        liberaPor("supervisor", "supervisor");
        informaLote("752", true, true);
        QTest::keyClick(&e, Qt::Key_F9, Qt::AltModifier);
        EXPECT_EQ(e.Label22->text(), "752");
        EXPECT_FALSE(e.estado.gerandoCaixaEmLoteEspecificadoPeloUsuario);
        QApplication::setActiveWindow(&e);  // back from the dialog
        e.Edit2->setFocus();
        e.Edit2->setText("1001");
        e.BitBtn3->setFocus();
        EXPECT_EQ(e.Label22->text(), "1") << "the item's lot";
        liberaPor("equipe_1", "equipe");
        QTest::keyClick(&e, Qt::Key_F9, Qt::AltModifier);
        liberaPor("supervisor", "errada");
        QTest::keyClick(&e, Qt::Key_F9, Qt::AltModifier);
        EXPECT_EQ(e.Label22->text(), "1");
        liberaPor("supervisor", "supervisor");
        informaLote("752", true, true);
        QTest::keyClick(&e, Qt::Key_F9, Qt::AltModifier);
        EXPECT_EQ(e.Label22->text(), "752");
        EXPECT_FALSE(e.estado.gerandoCaixaEmLoteEspecificadoPeloUsuario);
        EXPECT_EQ(e.B_Lote->text(), "<Alt+F9>&Lote");
        e.BuscaLote();
        EXPECT_EQ(e.Label22->text(), "752");
    });
    EXPECT_EQ(valor("SELECT ID_PARAMETRO_LOTE FROM VESKA_PCP.ITEM_TABELA_PCP "
                    "WHERE ID_ITEM_TABELA_PCP = 1"),
              "752");
    int dialogosDeLote = 0;
    for (const auto& d : dialogos.get()->shown())
        dialogosDeLote += d.className.endsWith("TF_ImpressaoEtiquetasAlteraLote");
    EXPECT_EQ(dialogosDeLote, 2);
    EXPECT_THAT(mensagens,
                ::testing::ElementsAre("O Lote não pode ser definitivo porque ainda não foi "
                                       "localizada a Ordem de Produção!",
                                       "O usuário \"EQUIPE_1\" não possui permissão para alterar "
                                       "o lote!"));
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A box of an order that prints slaughter lots: two lots typed in the grid make its pieces,
// which the entry, its links to the lots and the printed label carry.
TEST_P(LotesNosBancos, TwoSlaughterLotsMakeTheBoxsPieces) {
    bool gravou = false;
    int pecas = -1, pecasPropostas = -1;
    bool resumo = false;
    std::vector<std::string> grade, proposta;
    naProducao(750, "7501", [&](TF_ImpressaoEtiquetas& e) {
        ASSERT_TRUE(e.pnlLoteAbate->isVisibleTo(&e));
        ASSERT_TRUE(e.AdrockSpinEdit1->isReadOnly());
        e.Edit2->setFocus();
        QTest::keyClick(&e, Qt::Key_F3);
        EXPECT_FALSE(e.BitBtn3->isEnabled()) << "the weights wait for the lots";
        digitaLote(e, "1", "3");
        digitaLote(e, "2", "4");
        pecas = e.AdrockSpinEdit1->value();
        QTest::keyClick(&e, Qt::Key_F5);
        EXPECT_FALSE(e.b_confirmaLote->isEnabled());
        grade = linhasDaGrade(e);
        gravou = confirma(e, "10.000");
        // The summary beside the boxes shows the new box's lots, newest link first.
        resumo = QTest::qWaitFor([&] { return e.DBCtrlGrid2->rowCount() == 2; }, 5000) &&
                 e.DBCtrlGrid2->item(0, 0)->text() == "1202" &&
                 e.DBCtrlGrid2->item(0, 1)->text() == "4" &&
                 e.DBCtrlGrid2->item(1, 0)->text() == "1201";
        // The grid of the order emptied again: entering it proposes the last box's lots.
        e.PreparaLoteAbate(750);
        e.Edit2->setFocus();
        QTest::keyClick(&e, Qt::Key_F3);
        proposta = linhasDaGrade(e);
        pecasPropostas = e.AdrockSpinEdit1->value();
    });
    EXPECT_EQ(pecas, 7);
    EXPECT_THAT(grade, ::testing::ElementsAre("1:3", "2:4", ":0"));
    EXPECT_TRUE(resumo);
    EXPECT_THAT(proposta, ::testing::ElementsAre("1:3", "2:4"));
    EXPECT_EQ(pecasPropostas, 7);
    ASSERT_TRUE(gravou) << textos();
    EXPECT_EQ(ultima("QUANTIDADE"), "7");
    std::vector<std::string> vinculos;
    for (const auto& l : suite.db()
                             .select("SELECT ID_LOTE_ABATE, QUANTIDADE_PECA FROM "
                                     "VESKA_PCP.LOTE_ENTRADA_LOTE_ABATE ORDER BY 1")
                             .rows)
        vinculos.push_back(l.at(0).toString() + ":" + l.at(1).toString());
    EXPECT_THAT(vinculos, ::testing::ElementsAre("750:3", "751:4"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return impressora.recebido.contains(
                "Pe\xe7"
                "as: 7");
        },
        5000))
        << impressora.recebido.toStdString();
    EXPECT_THAT(mensagens, ::testing::IsEmpty());
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A lot that is not raw material of the order is refused and stays unposted, with the focus
// back on its number; the row with pieces "0" posts unchecked and adds nothing; an edited
// row replaces its old count in the pieces box.
TEST_F(Lotes, ALotOutsideTheOrdersRawMaterialIsRefused) {
    std::vector<std::string> depoisDaRecusa, grade;
    int pecasDepoisDaRecusa = -1;
    bool focoNoLote = false;
    QList<int> pecasAoEditar;
    naProducao(750, "7501", [&](TF_ImpressaoEtiquetas& e) {
        GradeLoteAbate& g = *e.gradeLoteAbate;
        e.Edit2->setFocus();
        QTest::keyClick(&e, Qt::Key_F3);
        digitaLote(e, "3", "2");
        depoisDaRecusa = linhasDaGrade(e);
        pecasDepoisDaRecusa = e.AdrockSpinEdit1->value();
        focoNoLote = g.dbeNumeroLote->hasFocus();
        // No pieces from lot 3, then: the row posts unchecked.
        g.dbeQuantidadePecas->setFocus();
        g.dbeQuantidadePecas->selectAll();
        QTest::keyClicks(g.dbeQuantidadePecas, "0");
        QTest::keyClick(g.dbeQuantidadePecas, Qt::Key_Return);
        digitaLote(e, "1", "5");
        digitaLote(e, "2", "4");
        QTest::keyClick(g.dbeNumeroLote, Qt::Key_Up);  // the new row is dropped: on lot 1
        e.AdrockSpinEdit1->setValue(3);
        QSignalSpy pecas(e.AdrockSpinEdit1, &QSpinBox::valueChanged);
        g.dbeQuantidadePecas->setFocus();
        g.dbeQuantidadePecas->selectAll();
        QTest::keyClicks(g.dbeQuantidadePecas, "7");
        QTest::keyClick(g.dbeQuantidadePecas, Qt::Key_Down);
        for (const auto& valor : pecas) pecasAoEditar << valor.at(0).toInt();
        grade = linhasDaGrade(e);
    });
    EXPECT_THAT(mensagens,
                ::testing::ElementsAre("Lote de Abate 3 não informado na Matéria-Prima da OP!"));
    EXPECT_THAT(depoisDaRecusa, ::testing::IsEmpty());
    EXPECT_EQ(pecasDepoisDaRecusa, 0);
    EXPECT_TRUE(focoNoLote);
    // 5 replaced by 7 in a box showing 3, then the grid's sum.
    EXPECT_THAT(pecasAoEditar, ::testing::ElementsAre(7, 11));
    EXPECT_THAT(grade, ::testing::ElementsAre("3:0", "1:7", "2:4"));
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A line that asks the sales order's destination: an order without one follows the domestic
// destination.
TEST_F(Lotes, TheDomesticDestinationDecidesForAnOrderWithoutOne) {
    sql("UPDATE VESKA_PCP.LINHA_PRODUCAO SET LOTE_ABATE_ETIQUETA_OP_DESTINO = 1 "
        "WHERE ID_LINHA_PRODUCAO = 750");
    for (int testeira : {0, 1}) {
        sql("UPDATE VESKA_PEC.DESTINO_ABATE SET LOTE_ABATE_TESTEIRA = " + std::to_string(testeira) +
            " WHERE ID_DESTINO_ABATE = 300");
        bool painel = !testeira;
        naProducao(750, "7501",
                   [&](TF_ImpressaoEtiquetas& e) { painel = e.pnlLoteAbate->isVisibleTo(&e); });
        EXPECT_EQ(painel, testeira == 1) << testeira;
    }
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The lots a user may produce under are found by the user's own name: "EQUIPE_1" does not
// get the lot of "EQUIPEX1", which a pattern would match.
TEST_F(Lotes, TheLotOfAUserIsFoundByTheExactName) {
    suite.addUser("EQUIPE_1", "equipe");
    conectaComo("EQUIPE_1", "equipe");
    QString lote;
    entra("equipe", 1, [&](TF_ImpressaoEtiquetas& e) {
        QApplication::setActiveWindow(&e);
        QTest::keyClick(&e, Qt::Key_F1);
        lote = e.Label22->text();
    });
    EXPECT_EQ(lote, "754");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The lot dialog and the lot messages follow the language.
TEST_F(Lotes, TheLotTextsFollowTheLanguage) {
    TF_ImpressaoEtiquetasAlteraLote dialogo(nullptr, "P", "PR");
    const auto textos = [&] {
        return QStringList{
            dialogo.windowTitle(), dialogo.CheckBox1->text(),
            traduz("O usuário \"%1\" não possui permissão para alterar o lote!").arg("X")};
    };
    ui::LanguageDispatcher idioma;
    idioma.setActiveLanguage(3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(textos(), (QStringList{"Enter the Lot", "Change Permanently",
                                     "The user \"X\" is not allowed to change the lot!"}));
    idioma.setActiveLanguage(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(textos(), (QStringList{"Informe o Lote", "Alterar Definitivo",
                                     "O usuário \"X\" não possui permissão para alterar o lote!"}));
}

}  // namespace
}  // namespace veska::station
