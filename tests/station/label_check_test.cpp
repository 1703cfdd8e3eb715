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
    explicit LabelCheckTest(db::dialect::Target banco = db::dialect::Target::Sqlite)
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
        QApplication::setActiveWindow(&e);
        e.Edit2->setFocus();
        e.Edit2->setText(produto);
        e.Edit2->clearFocus();  // leaving the box accepts the product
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
        e.estado.peso_minimo = 0;
        e.estado.peso_maximo = 100;
        return StationTest::confirma(e, liquido);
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

class LabelCheckNosBancos : public test::OnSuiteBackends<LabelCheckTest> {};
VESKA_ON_SUITE_BACKENDS(LabelCheckNosBancos);

// Accepting product 7001 opens the check: each refused code leaves the labels read as they
// were, the two accepted ones become the box's pieces and the box records itself on them.
TEST_P(LabelCheckNosBancos, InternalLabelsReadBecomeTheBoxPiecesAndAreLinkedToIt) {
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

// Leaving the check drops the labels read: its cancel button asks first and sets the pieces
// to 0; the Esc key closes at once and leaves the pieces as they were.
TEST_F(LabelCheckTest, LeavingTheCheckDropsTheLabelsRead) {
    dialogos.get()->answer(ui::DialogMatch{"QMessageBox", {}, "cancela todas as etiqueta"},
                           ui::Yes);
    for (const bool botao : {true, false}) {
        naJanela<TF_ImpressaoEtiquetaConferencia>(
            "TF_ImpressaoEtiquetaConferencia", [&](TF_ImpressaoEtiquetaConferencia& w) {
                le(w.edtCodBarManual, interna("0001"));
                if (botao)
                    w.SpeedButton1->click();
                else
                    QTest::keyClick(w.edtCodBarManual, Qt::Key_Escape);
                EXPECT_FALSE(w.isVisible()) << botao;
                return w.result();
            });
        int pecas = -1;
        std::size_t lidas = 9;
        naProducao(1, [&](TF_ImpressaoEtiquetas& e) {
            digita(e, "7001");
            pecas = e.AdrockSpinEdit1->value();
            lidas = e.estado.etiquetaInterna.size() + e.qEtq.recordCount();
        });
        EXPECT_EQ(pecas, botao ? 0 : 1) << botao;
        EXPECT_EQ(lidas, 0u) << botao;
    }
    EXPECT_TRUE(mostrou("Essa operação cancela todas as etiqueta lidas, deseja continuar?"));
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// A box the engine refuses keeps its labels free: the next box, of a product without
// internal labels, takes none of them.
TEST_F(LabelCheckTest, ARefusedBoxHandsItsLabelsToNoOtherBox) {
    naJanela<TF_ImpressaoEtiquetaConferencia>("TF_ImpressaoEtiquetaConferencia",
                                              [&](TF_ImpressaoEtiquetaConferencia& w) {
                                                  for (const char* numero : {"0001", "0002"})
                                                      le(w.edtCodBarManual, interna(numero));
                                                  QTest::keyClick(w.edtCodBarManual, Qt::Key_F5);
                                                  return w.result();
                                              });
    bool recusou = false;
    bool gravou = false;
    naProducao(1, [&](TF_ImpressaoEtiquetas& e) {
        digita(e, "7001");
        ASSERT_EQ(e.estado.etiquetaInterna.size(), 2u);
        e.estado.peso_maximo = 100;
        e.lblPesoLiq->setText("150.000");  // above the product's weight range
        e.BitBtn3->setEnabled(true);
        e.BitBtn3Click();
        recusou = QTest::qWaitFor(
            [&] {
                return e.estado.v_gera_etiqueta && e.estado.v_gera_etiqueta->processoTerminado();
            },
            10000);
        digita(e, "1001");
        gravou = confirma(e, "12.000");
    });
    ASSERT_TRUE(recusou);
    ASSERT_TRUE(gravou) << textos();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA"), "1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.ETIQUETA_INTERNA "
                    "WHERE ID_LOTE_ENTRADA IS NOT NULL"),
              "0");
}

// A serial reader that pads its code with null characters: they are dropped and the code is
// taken.
TEST_F(LabelCheckTest, NullCharactersFromTheReaderAreDropped) {
    test::PtyPair leitor;
    const QTemporaryDir pasta;
    const test::VariavelAmbiente runtime{"XDG_RUNTIME_DIR", pasta.path().toStdString()};
    {
        QSettings ini(QString::fromStdString(devices::PastaConfiguracao()) + "PORT.INI",
                      QSettings::IniFormat);
        ini.setValue("Mapa/COM17", QString::fromStdString(leitor.device()));
    }
    sql("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET TIPO_LEITOR = 'S', PORTA_LEITOR = 'COM17', "
        "STRING_INICIO_LEITOR = '<', STRING_FIM_LEITOR = '>', BITS_SEGUNDOS_LEITOR = 9600, "
        "BITS_DADOS_LEITOR = 8, BITS_PARADA_LEITOR = 1, PARIDADE_LEITOR = 'NENHUM', "
        "CONTROLE_FLUXO_LEITOR = 'NENHUM' WHERE ID_PARAMETRO_BALANCA = 7");
    std::string comNulos = "<=";
    for (char c : interna("0003")) comNulos += std::string{c, '\0'};
    comNulos += ">";
    int lidas = -1;
    naJanela<TF_ImpressaoEtiquetaConferencia>(
        "TF_ImpressaoEtiquetaConferencia", [&](TF_ImpressaoEtiquetaConferencia& w) {
            leitor.send(comNulos);
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.lblLidas->text() == "001"; }, 5000))
                << textos();
            QTest::keyClick(w.edtCodBarManual, Qt::Key_F5);
            return w.result();
        });
    naProducao(1, [&](TF_ImpressaoEtiquetas& e) {
        digita(e, "7001");
        lidas = static_cast<int>(e.estado.etiquetaInterna.size());
        if (lidas == 1) {
            EXPECT_EQ(e.estado.etiquetaInterna[0].ID, 702);
        }
    });
    EXPECT_THAT(padroes, ::testing::IsEmpty());
    EXPECT_EQ(lidas, 1);
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

class PreLabelTest : public LabelCheckTest {
  protected:
    using LabelCheckTest::LabelCheckTest;

    // F9 on line 3 with the pre-label dialog worked by `sessao`; `naEstacao` then sees the
    // station.
    void leComF9(const std::function<void(TF_LeituraPreEtiqueta&)>& sessao,
                 const std::function<void(TF_ImpressaoEtiquetas&)>& naEstacao) {
        naJanela<TF_LeituraPreEtiqueta>("TF_LeituraPreEtiqueta",
                                        [sessao](TF_LeituraPreEtiqueta& d) {
                                            sessao(d);
                                            return d.result();
                                        });
        naProducao(3, [&](TF_ImpressaoEtiquetas& e) {
            QTest::keyClick(&e, Qt::Key_F9);
            naEstacao(e);
        });
    }
};

class PreLabelNosBancos : public test::OnSuiteBackends<PreLabelTest> {};
VESKA_ON_SUITE_BACKENDS(PreLabelNosBancos);

// A pre-weighed product's pre-label fills the product, the pieces and the pre-label of the
// box, and the dialog confirms itself; an alphanumeric id is found as data, quote and all.
TEST_P(PreLabelNosBancos, APreWeighedProductsPreLabelFillsTheBox) {
    sql("UPDATE VESKA_VEN.PRODUTO SET UTILIZA_PRE_PESAGEM = 1 WHERE SEQUENCIAL_PRODUTO = 100");
    sql("UPDATE VESKA_PCP.PRE_ETIQUETA SET ID_ALFA = 'AB''0701' WHERE ID_PRE_ETIQUETA = 701");
    struct Caso {
        int alfanumerico;
        std::string codigo;
        double id;
        int pecas;
    };
    for (const Caso& c :
         {Caso{0, "0000030010000000700", 700, 6}, Caso{1, "00000000000AB'07010", 701, 4}}) {
        sql("UPDATE VESKA_PCP.LINHA_PRODUCAO SET PRE_ETIQUETA_IDALFANUMERICO = " +
            std::to_string(c.alfanumerico) + " WHERE ID_LINHA_PRODUCAO = 3");
        bool confirmou = false;
        leComF9(
            [&](TF_LeituraPreEtiqueta& d) {
                le(d.edtEtiqueta, c.codigo);
                confirmou = d.result() == QDialog::Accepted;
            },
            [&](TF_ImpressaoEtiquetas& e) {
                EXPECT_EQ(e.Edit2->text(), "3001") << c.codigo;
                EXPECT_EQ(e.estado.vPreEtiquetasID, c.id) << c.codigo;
                EXPECT_EQ(e.estado.vPreEtiquetasEtiqueta, c.codigo);
                EXPECT_EQ(e.AdrockSpinEdit1->value(), c.pecas) << c.codigo;
                EXPECT_TRUE(e.AdrockSpinEdit1->isReadOnly());
                EXPECT_TRUE(e.Edit2->isReadOnly());
            });
        EXPECT_TRUE(confirmou) << c.codigo << " " << textos();
    }
    EXPECT_THAT(padroes, ::testing::IsEmpty());
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// Refused pre-labels keep the dialog open with the focus in the code: one that does not
// exist, a sample not yet collected, one of another line's order (after the product box took its
// product), one whose box was made; a product that is not pre-weighed on a line without quantity
// labels never gets its pieces. Cancel leaves the box without a pre-label.
TEST_F(PreLabelTest, RefusedPreLabelsKeepTheDialogOpen) {
    sql("INSERT INTO VESKA_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, ID_PRE_ETIQUETA, "
        "ID_LOTE_ENTRADA) VALUES (700, 701, 900)");
    // A sample pre-label not yet recorded by the sample collection.
    sql("UPDATE VESKA_PCP.PARAMETROS SET UTILIZA_COLETA_AMOSTRA_LOTE = 1");
    sql("INSERT INTO VESKA_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, SEQUENCIAL_PRODUTO, "
        "ID_LINHA_PRODUCAO, PECAS, ID_TABELA_PCP, AMOSTRA) VALUES (703, 100, 3, 6, 3, 'S')");
    struct Caso {
        std::string codigo;
        const char* recusa;
    };
    const Caso casos[] = {
        {"0000030010000000799",
         "ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)"},
        {"0000030010000000703",
         "Operação não permitida! Essa etiqueta ainda não foi apontada no Controle de Coleta de "
         "Amostra!"},
        {"0000030010000000702", "Operação não permitida! Pré Etiqueta pertente a OP 1"},
        {"0000030010000000701",
         "ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)"},
        {"0000030010000000700", "A leitura da etiqueta de quantidade de peças não foi realizada."},
    };
    QStringList produtos;
    leComF9(
        [&](TF_LeituraPreEtiqueta& d) {
            auto* produto = d.parentWidget()->findChild<QLineEdit*>("Edit2");
            for (const Caso& c : casos) {
                const std::size_t antes = padroes.size();
                le(d.edtEtiqueta, c.codigo);
                EXPECT_TRUE(d.isVisible()) << c.codigo;
                EXPECT_EQ(d.focusWidget(), d.edtEtiqueta) << c.codigo;
                ASSERT_EQ(padroes.size(), antes + 1) << c.codigo << " " << textos();
                EXPECT_EQ(padroes.back(), c.recusa);
                produtos << produto->text();
            }
            EXPECT_FALSE(d.btnConfirmar->isEnabled());
            d.btnCancelar->click();
        },
        [&](TF_ImpressaoEtiquetas& e) {
            EXPECT_EQ(e.estado.vPreEtiquetasID, 0);
            EXPECT_FALSE(e.estado.vAumomatizarLeituraPreEtiquetaSaidaProducao);
            EXPECT_FALSE(e.Edit2->isReadOnly());
        });
    EXPECT_EQ(produtos, (QStringList{"", "", "3001", "3001", "3001"}));
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// An "OP" label selects the order its item's output was weighed for and that order's
// product; a label of an order id alone selects that order; a label that finds no order
// locks the entry.
TEST_F(LabelCheckTest, AnOrderLabelSelectsItsOrderAndProduct) {
    // Entering the product box afterwards keeps the order chosen on a line that lets the
    // operator choose orders.
    sql("UPDATE VESKA_PCP.LINHA_PRODUCAO SET LOCALIZA_OP_SAID_PROD_CODBARRA = 1, "
        "PERMITE_SELECIONAR_OP = 1 WHERE ID_LINHA_PRODUCAO = 1");
    sql("INSERT INTO VESKA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, SITUACAO, OPERACAO, "
        "PRIORIDADE, DATA_PROGRAMACAO, ID_LINHA_PRODUCAO, CODIGO_EMPRESA, ORIGEM) "
        "VALUES (701, 'Desossa da tarde', 'A', 'PR', 3, TRUNC(SYSDATE), 1, 1, 'P')");
    sql("INSERT INTO VESKA_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, "
        "ID_TABELA_PCP, SITUACAO, DATA_INICIO) VALUES (701, 701, 'A', SYSDATE)");
    sql("INSERT INTO VESKA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "SEQUENCIAL_PRODUTO, SITUACAO, QUANTIDADE_PRODUZIR, PRIORIDADE_PRODUCAO, ID_PROCESSO, "
        "TIPO_UNIDADE_MEDIDA) VALUES (701, 701, 1, 'A', 500, 1, 1, 'P')");
    sql("UPDATE VESKA_PCP.ORDEM_PRODUCAO SET ID_TABELA_PCP = 701 WHERE ID_ORDEM_PRODUCAO = 700");
    struct Caso {
        const char* etiqueta;
        double ordem;  // 0: none found
    };
    const Caso casos[] = {{"OP0000000011001", 701}, {"1", 1}, {"999", 0}};
    naProducao(1, [&](TF_ImpressaoEtiquetas& e) {
        for (const Caso& c : casos) {
            const std::size_t antes = padroes.size();
            QTest::keyClick(&e, Qt::Key_F7);
            ASSERT_TRUE(e.edtEtiqueta->hasFocus()) << c.etiqueta;
            e.edtEtiqueta->setText(c.etiqueta);
            QTest::keyClick(e.edtEtiqueta, Qt::Key_Return);
            EXPECT_TRUE(e.edtEtiqueta->text().isEmpty()) << c.etiqueta;
            if (c.ordem == 0) {
                ASSERT_EQ(padroes.size(), antes + 1) << c.etiqueta;
                EXPECT_EQ(padroes.back(), "Ordem de Produção não Localizada para a Etiqueta Lida!");
                EXPECT_FALSE(e.Edit2->isEnabled());
                continue;
            }
            EXPECT_EQ(padroes.size(), antes) << c.etiqueta << " " << textos();
            EXPECT_EQ(e.ordemAtual(), c.ordem) << c.etiqueta;
            EXPECT_EQ(e.Edit2->text(), "1001") << c.etiqueta;
            EXPECT_TRUE(e.Edit2->hasFocus()) << c.etiqueta;
        }
    });
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The production stop window speaks the chosen language, its messages included.
TEST_F(LabelCheckTest, TheStopWindowFollowsTheLanguage) {
    stops::TF_ControleParadaProducao w(nullptr);
    const auto textos = [&] {
        return QStringList{w.windowTitle(), w.B_Logoff->text(), w.pnlTitulo->text(),
                           QCoreApplication::translate(
                               "veska", "ATENÇÃO! É obrigatório informar o motivo da parada!")};
    };
    ui::LanguageDispatcher idioma;
    idioma.setActiveLanguage(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(textos(),
              (QStringList{"Control de Parada de Producción", "&Cerrar sesión",
                           "Estación de Trabajo Parada",
                           "¡ATENCIÓN! ¡Es obligatorio informar el motivo de la parada!"}));
    idioma.setActiveLanguage(3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(textos(), (QStringList{"Production Stop Control", "&Log Off", "Workstation Stopped",
                                     "ATTENTION! The reason for the stop must be given!"}));
    idioma.setActiveLanguage(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(w.windowTitle(), "Controle Parada Produção");
}

}  // namespace
}  // namespace veska::station
