// The station's label checks and readings in an operator's session: the internal labels of
// a box, the pre-label reading, the order label, the reader's null characters and the
// translated stop window.
#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "devices/settings_folder.h"
#include "host/standard_message.h"
#include "label_printer.h"
#include "labels/label_engine.h"
#include "platform/ui/language.h"
#include "station/label_check_window.h"
#include "station/login_window.h"
#include "station/prelabel_reading_dialog.h"
#include "station/station_window.h"
#include "station_fixture.h"
#include "stops/stop_control_window.h"
#include "tests/devices/port_test_support.h"

namespace veska::station {
namespace {

// The internal labels of item 700 (product 7001) of the demo: item, product, number.
std::string interna(const char* numero, const char* item = "0000000700",
                    const char* produto = "00007001") {
    return std::string(item) + produto + numero;
}

class LabelCheckTest : public StationTest {
  protected:
    LabelCheckTest() { ouvePadroes(); }

    // Keeps the text of every standard message.
    void ouvePadroes() {
        dialogos.get()->answer(ui::DialogMatch{"TF_MensagemPadrao", {}, {}}, [this](QDialog* d) {
            padroes.push_back(qobject_cast<host::TF_MensagemPadrao*>(d)->lblMsg->text());
            ouvePadroes();
            return static_cast<int>(QDialog::Accepted);
        });
    }

    // Line `linha` on the loopback printer, F1, then `passos`.
    void naProducao(int linha, const std::function<void(TF_ImpressaoEtiquetas&)>& passos) {
        entra("operador", linha, [&](TF_ImpressaoEtiquetas& e) {
            e.login().ComboBox1->addItem(impressora.porta());
            e.login().ComboBox1->setCurrentIndex(e.login().ComboBox1->count() - 1);
            QApplication::setActiveWindow(&e);
            QTest::keyClick(&e, Qt::Key_F1);
            passos(e);
        });
    }

    static void digita(TF_ImpressaoEtiquetas& e, const QString& produto) {
        e.Edit2->setFocus();
        e.Edit2->setText(produto);
        e.BitBtn3->setFocus();  // leaving the box accepts the product
    }

    // The operator reads `codigo` into `edit` and presses Enter.
    static void le(QLineEdit* edit, const std::string& codigo) {
        QApplication::setActiveWindow(edit->window());
        edit->setFocus();
        edit->setText(QString::fromStdString(codigo));
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The next window of class `T` is worked by `sessao`, which gives its modal result.
    template <typename T>
    void naJanela(const char* classe, std::function<int(T&)> sessao) {
        dialogos.get()->answer(ui::DialogMatch{classe, {}, {}},
                               [sessao](QDialog* d) { return sessao(*static_cast<T*>(d)); });
    }

    // Confirms a box of `liquido` kg net and waits for its entry and its label.
    bool confirma(TF_ImpressaoEtiquetas& e, const QString& liquido) {
        const std::string antes = valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA");
        e.estado.peso_minimo = 0;
        e.estado.peso_maximo = 100;
        e.lblPesoLiq->setText(liquido);
        e.BitBtn3->setEnabled(true);
        e.BitBtn3Click();
        return QTest::qWaitFor(
            [&] {
                return valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA") != antes &&
                       e.estado.v_gera_etiqueta && e.estado.v_gera_etiqueta->processoTerminado();
            },
            10000);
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

// Accepting product 7001 opens the check: each refused code leaves the labels read as they
// were, the two accepted ones become the box's pieces and the box records itself on them.
TEST_F(LabelCheckTest, InternalLabelsReadBecomeTheBoxPiecesAndAreLinkedToIt) {
    sql("UPDATE VESKA_PCP.ETIQUETA_INTERNA SET ID_LOTE_ENTRADA = 900 "
        "WHERE ID_ETIQUETA_INTERNA = 704");
    sql("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA) "
        "VALUES (900, '000000123')");
    struct Leitura {
        std::string codigo;
        const char* recusa;  // nullptr: accepted
    };
    const Leitura leituras[] = {
        {interna("0001"), nullptr},
        {interna("0001"), "Etiqueta já Lida!"},
        {interna("001"), "Código de Barras Inválido, deverá possuir 22 posições!"},
        {interna("00001"), "Código de Barras Inválido, deverá possuir 22 posições!"},
        {interna("0001", "0000000700", "00003001"),
         "Etiqueta pertence ao produto (00003001), diferente do produto da produção!"},
        {interna("0001", "0000000100"),
         "Etiqueta Lida não pertence a ordem de Produção Selecionada !"},
        {interna("0099"), "Etiqueta Interna não encontrada!"},
        {interna("0005"), "Etiqueta interna já foi lida já na montagem da caixa ( 000000123)!"},
        {interna("0002"), nullptr},
    };
    QStringList lidas;
    naJanela<TF_ImpressaoEtiquetaConferencia>(
        "TF_ImpressaoEtiquetaConferencia", [&](TF_ImpressaoEtiquetaConferencia& w) {
            for (const Leitura& l : leituras) {
                const std::size_t antes = padroes.size();
                le(w.edtCodBarManual, l.codigo);
                EXPECT_TRUE(w.edtCodBarManual->text().isEmpty()) << l.codigo;
                if (!l.recusa) {
                    EXPECT_EQ(padroes.size(), antes) << l.codigo << " " << textos();
                    continue;
                }
                EXPECT_EQ(padroes.size(), antes + 1) << l.codigo;
                if (padroes.size() > antes) {
                    EXPECT_EQ(padroes.back(), l.recusa) << l.codigo;
                }
            }
            lidas << w.lblLidas->text();
            QTest::keyClick(w.edtCodBarManual, Qt::Key_F5);
            return w.result();
        });
    bool gravou = false;
    naProducao(1, [&](TF_ImpressaoEtiquetas& e) {
        digita(e, "7001");
        lidas << QString::number(e.AdrockSpinEdit1->value());
        EXPECT_TRUE(e.AdrockSpinEdit1->isReadOnly());
        ASSERT_EQ(e.estado.etiquetaInterna.size(), 2u);
        EXPECT_EQ(e.estado.etiquetaInterna[1].ID, 701);
        gravou = confirma(e, "12.000");
    });
    EXPECT_EQ(lidas, (QStringList{"002", "2"}));
    ASSERT_TRUE(gravou) << textos();
    const std::string caixa = valor(
        "SELECT MAX(ID_LOTE_ENTRADA) FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA <> 900");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.ETIQUETA_INTERNA WHERE ID_LOTE_ENTRADA = " +
                    caixa + " AND ID_ETIQUETA_INTERNA IN (700, 701)"),
              "2");
    EXPECT_EQ(
        valor("SELECT COUNT(*) FROM VESKA_PCP.ETIQUETA_INTERNA WHERE ID_LOTE_ENTRADA = " + caixa),
        "2");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

}  // namespace
}  // namespace veska::station
