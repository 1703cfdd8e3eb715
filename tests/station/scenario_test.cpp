// The operator's session on the demo plant, end to end: real windows offscreen, the Toledo
// scale simulator on a pseudo-terminal and the printer simulator on loopback.
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <vector>

#include "app/station_scenario.h"
#include "host/standard_message.h"
#include "host/station_message.h"
#include "platform/io/ansi_text.h"
#include "station/login_window.h"
#include "station/station_window.h"
#include "station_fixture.h"

namespace veska::station {
namespace {

// The demo's box label (layout 1 at 203 dpi), filled as the label engine fills it.
const char* const kEtiqueta =
    "^XA\n^CI27\n^PW812\n^LL1218\n"
    "^FO40,40^A0N,44,44^FD%8^FS\n"
    "^FO40,100^A0N,28,28^FDProduto: %9^FS\n"
    "^FO40,150^GB732,3,3^FS\n"
    "^FO40,180^A0N,32,32^FDPeso líquido: %1 kg^FS\n"
    "^FO40,225^A0N,32,32^FDPeso bruto: %2 kg^FS\n"
    "^FO40,270^A0N,28,28^FDPeças: %3^FS\n"
    "^FO40,320^A0N,28,28^FDProdução: %4^FS\n"
    "^FO40,360^A0N,28,28^FDValidade: %5^FS\n"
    "^FO40,400^A0N,28,28^FDLote: 1^FS\n"
    "^FO40,440^A0N,28,28^FDSIF: %6^FS\n"
    "^FO60,520^BY3^BCN,160,N,N,N^FD%7^FS\n"
    "^FO60,700^A0N,40,40^FDCaixa %7^FS\n"
    "^XZ\r\n";

// A recorded box as the session expects it.
struct Caixa {
    const char* peso;
    const char* ordem;
    const char* item;
    const char* produto;
    const char* descricao;
};

class Cenario : public StationTest {
  protected:
    // Every message the operator is shown reaches the session, as the windows would.
    explicit Cenario(db::dialect::Target banco = db::dialect::Target::Sqlite) : StationTest(banco) {
        conectaComo("SUPERVISOR", "supervisor");
        // The session may have read the window already while it was being shown.
        const auto nota = [this](const QString& texto, QDialog* janela = nullptr) {
            if (sessao) sessao->noteMessage(texto, janela);
            return static_cast<int>(QDialog::Accepted);
        };
        // An answer serves one window: enough of them for every message of the session.
        for (int i = 0; i < 20; ++i) {
            dialogos.get()->answer(
                ui::DialogMatch{"TF_MensagemPadrao", {}, {}}, [nota](QDialog* d) {
                    return nota(qobject_cast<host::TF_MensagemPadrao*>(d)->lblMsg->text(), d);
                });
            dialogos.get()->answer(
                ui::DialogMatch{"TF_ImpressaoEtiquetasMensagem", {}, {}}, [nota](QDialog* d) {
                    return nota(
                        qobject_cast<host::TF_ImpressaoEtiquetasMensagem*>(d)->Label1->text(), d);
                });
            dialogos.get()->answer(ui::DialogMatch{"QMessageBox", {}, {}}, [this, nota](QDialog*) {
                nota(dialogos.get()->shown().back().text);
                return static_cast<int>(ui::Ok);
            });
        }
    }

    // Runs the operator's session until the step `ate` (all of it when empty) at a station
    // just opened by the supervisor on line 450.
    void trabalha(const QString& ate = {}) {
        app::Simulators dispositivos(VESKA_SIM_PATH, pasta.path() + "/dispositivos", 50);
        app::mapPort("COM17", dispositivos.scaleDevice());
        entra("supervisor", 450, [&](TF_ImpressaoEtiquetas& e) {
            e.login().ComboBox1->addItem(dispositivos.printerPort());
            e.login().ComboBox1->setCurrentIndex(e.login().ComboBox1->count() - 1);
            app::OperatorSession operador(e, dispositivos);
            sessao = &operador;
            resultado = app::runScenario(
                operador, {{"7891000045015", "4501"}, {"7891000045022", "4502"}}, ate);
            sessao = nullptr;
            mensagens = operador.messages();
        });
        for (std::size_t i = 0; i < dispositivos.jobs().size(); ++i)
            etiquetas.push_back(dispositivos.label(i));
    }

    std::vector<std::vector<std::string>> caixas() const {
        std::vector<std::vector<std::string>> linhas;
        for (const auto& linha :
             suite.db()
                 .select("SELECT TO_CHAR(PESO, 'FM99990.000'), TO_CHAR(TARA_TOTAL, 'FM0.000'), "
                         "ID_TABELA_PCP, ID_ITEM_TABELA_PCP, ID_PARAMETRO_LOTE, NUMERO_CAIXA, "
                         "NVL(QUANTIDADE, 0), CODIGO_SIF, TO_CHAR(DATA_PRODUCAO, 'DD/MM/YYYY'), "
                         "TO_CHAR(DATA_VALIDADE, 'DD/MM/YYYY') "
                         "FROM VESKA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA")
                 .rows) {
            std::vector<std::string> textos;
            for (const auto& v : linha) textos.push_back(v.toString());
            linhas.push_back(textos);
        }
        return linhas;
    }

    // The boxes recorded, in order, with their labels byte for byte: every field of the demo's
    // layout comes from the box.
    void confereCaixas(const std::vector<Caixa>& esperadas) const {
        // The company's production day starts at 06:00; products keep 30 days.
        const std::string dia =
            "TRUNC(SYSDATE) - DECODE(SIGN(TO_NUMBER(TO_CHAR(SYSDATE, 'HH24MI')) - 600), -1, 1, 0)";
        const std::string producao = valor("SELECT TO_CHAR(" + dia + ", 'DD/MM/YYYY') FROM DUAL");
        const std::string validade =
            valor("SELECT TO_CHAR(" + dia + " + 30, 'DD/MM/YYYY') FROM DUAL");
        const auto linhas = caixas();
        ASSERT_EQ(linhas.size(), esperadas.size());
        ASSERT_EQ(etiquetas.size(), linhas.size());
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const auto& l = linhas[i];
            const Caixa& c = esperadas[i];
            SCOPED_TRACE("box " + std::to_string(i + 1));
            EXPECT_EQ(l[0], c.peso);
            EXPECT_EQ(l[1], "0.800");
            EXPECT_EQ(l[2], c.ordem);
            EXPECT_EQ(l[3], c.item);
            EXPECT_EQ(l[4], "1");
            EXPECT_EQ(l[8], producao);
            EXPECT_EQ(l[9], validade);
            // Nine digits of the box sequence (a refused box used one too), and the line's plant
            // code.
            ASSERT_EQ(l[5].size(), 12u) << l[5];
            EXPECT_EQ(l[5].substr(9), "450");
            if (i > 0) {
                EXPECT_GT(l[5], linhas[i - 1][5]);
            }
            const auto virgula = [](double kg) {
                return QString::number(kg, 'f', 3).replace('.', ',');
            };
            const QString esperado = QString::fromUtf8(kEtiqueta).arg(
                virgula(std::stod(l[0])), virgula(std::stod(l[0]) + std::stod(l[1])),
                QString::fromStdString(l[6]), QString::fromStdString(l[8]),
                QString::fromStdString(l[9]), QString::fromStdString(l[7]),
                QString::fromStdString(l[5]), QString::fromUtf8(c.descricao),
                QString::fromUtf8(c.produto));
            EXPECT_TRUE(etiquetas[i] == io::toAnsi(esperado))
                << "kept:\n"
                << io::fromAnsi(etiquetas[i]).toStdString() << "\nexpected:\n"
                << esperado.toStdString();
        }
    }

    QTemporaryDir pasta;
    test::VariavelAmbiente execucao{"XDG_RUNTIME_DIR", pasta.path().toStdString()};
    test::VariavelAmbiente cenario{"ClientName", "ESTACAO-CENARIO"};
    app::OperatorSession* sessao = nullptr;
    app::ScenarioResult resultado;
    QStringList mensagens;
    std::vector<QByteArray> etiquetas;
};

class CenarioNosBancos : public test::OnSuiteBackends<Cenario> {};
VESKA_ON_SUITE_BACKENDS(CenarioNosBancos);

const Caixa kCupim1{"11.545", "450", "450", "4501", "CUPIM BOVINO RESFRIADO"};
const Caixa kCupim2{"10.400", "450", "450", "4501", "CUPIM BOVINO RESFRIADO"};
const Caixa kAcem{"10.000", "451", "452", "4502", "ACEM BOVINO RESFRIADO"};
const Caixa kCupim3{"12.200", "450", "450", "4501", "CUPIM BOVINO RESFRIADO"};

// Login; F1; the product's GTIN-13 from the keyboard reader; a stable weight prints by itself;
// an oscillating box prints once stable; a box left on the scale does not print again; emptying
// the scale re-arms; a box of the standard-weight product; a box over its item's weight range
// is refused with the engine's message; the item's third box; the box weighed after it closes
// the item and is refused as concluded.
TEST_F(Cenario, AnOperatorsSessionRecordsAndLabelsEachBoxUpToTheConcludedItem) {
    trabalha(app::kItemConcludedStep);
    EXPECT_TRUE(resultado.failedStep.isEmpty())
        << "stopped at: " << resultado.failedStep.toStdString();
    EXPECT_EQ(resultado.labels, 4);
    EXPECT_EQ(resultado.refusals.join(" | ").toStdString(),
              "Peso inválido!\rDeve estar entre 5.000 Kg e 20.000 Kg | Item já concluído!")
        << "every message: " << mensagens.join(" | ").toStdString();
    confereCaixas({kCupim1, kCupim2, kAcem, kCupim3});
    EXPECT_EQ(
        valor("SELECT SITUACAO FROM VESKA_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 450"),
        "C");
    // Its order has no other item: the closing block closes it.
    EXPECT_EQ(valor("SELECT SITUACAO FROM VESKA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 450"), "I");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

// The whole session: once the item is concluded, its order closes and every box is refused as
// concluded until the product is scanned again; then the box goes to the next order's item.
// Each refusal shows its message once.
TEST_P(CenarioNosBancos, AfterTheConcludedItemTheBoxGoesToTheNextOrder) {
    trabalha();
    EXPECT_TRUE(resultado.failedStep.isEmpty())
        << "stopped at: " << resultado.failedStep.toStdString() << "; "
        << mensagens.join(" | ").toStdString();
    EXPECT_EQ(resultado.labels, 5);
    EXPECT_EQ(resultado.refusals.join(" | ").toStdString(),
              "Peso inválido!\rDeve estar entre 5.000 Kg e 20.000 Kg | Item já concluído! | "
              "Item já concluído!");
    EXPECT_EQ(mensagens.join(" | ").toStdString(), resultado.refusals.join(" | ").toStdString());
    confereCaixas({kCupim1, kCupim2, kAcem, kCupim3,
                   Caixa{"11.700", "451", "451", "4501", "CUPIM BOVINO RESFRIADO"}});
    EXPECT_EQ(valor("SELECT SITUACAO FROM VESKA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 450"), "I");
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

}  // namespace
}  // namespace veska::station
