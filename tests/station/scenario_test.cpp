// The operator's session on the demo plant, end to end: real windows offscreen, the Toledo
// scale simulator on a pseudo-terminal and the printer simulator on loopback.
#include <gmock/gmock.h>

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <vector>

#include "app/station_scenario.h"
#include "host/standard_message.h"
#include "platform/io/ansi_text.h"
#include "station/login_window.h"
#include "station/station_window.h"
#include "station_fixture.h"

namespace veska::station {
namespace {

// The demo's box label (layout 1 at 203 dpi), filled as the label engine fills it.
const char* const kEtiqueta =
    "^XA\n^CI27\n^PW812\n^LL1218\n"
    "^FO40,40^A0N,44,44^FDCUPIM BOVINO RESFRIADO^FS\n"
    "^FO40,100^A0N,28,28^FDProduto: 4501^FS\n"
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
    "^XZ";

class Cenario : public StationTest {
  protected:
    Cenario() {
        conectaComo("SUPERVISOR", "supervisor");
        dialogos.get()->answer(ui::DialogMatch{"TF_MensagemPadrao", {}, {}}, [this](QDialog* d) {
            const QString texto = qobject_cast<host::TF_MensagemPadrao*>(d)->lblMsg->text();
            if (sessao) sessao->noteMessage(texto);
            return static_cast<int>(QDialog::Accepted);
        });
    }

    // The production day of the demo's company: its day starts at 06:00.
    std::string diaProducao(const char* coluna) const {
        return "(" + std::string(coluna) +
               " = TRUNC(SYSDATE) - DECODE(SIGN(TO_NUMBER(TO_CHAR(SYSDATE, 'HH24MI')) - 600), "
               "-1, 1, 0))";
    }

    std::vector<std::vector<std::string>> caixas() const {
        std::vector<std::vector<std::string>> linhas;
        for (const auto& linha :
             suite.db()
                 .select("SELECT TO_CHAR(PESO, 'FM99990.000'), TO_CHAR(TARA_TOTAL, 'FM0.000'), "
                         "ID_TABELA_PCP, ID_ITEM_TABELA_PCP, ID_PARAMETRO_LOTE, NUMERO_CAIXA, "
                         "NVL(QUANTIDADE, 0), CODIGO_SIF, TO_CHAR(DATA_PRODUCAO, 'DD/MM/YYYY'), "
                         "TO_CHAR(DATA_VALIDADE, 'DD/MM/YYYY'), "
                         "DECODE(SIGN(DATA_VALIDADE - DATA_PRODUCAO - 30), 0, 'ok', 'off'), "
                         "DECODE(" +
                         diaProducao("DATA_PRODUCAO") +
                         ", 1, 'ok', 'off') "
                         "FROM VESKA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA")
                 .rows) {
            std::vector<std::string> textos;
            for (const auto& v : linha) textos.push_back(v.toString());
            linhas.push_back(textos);
        }
        return linhas;
    }

    QTemporaryDir pasta;
    test::VariavelAmbiente execucao{"XDG_RUNTIME_DIR", pasta.path().toStdString()};
    test::VariavelAmbiente cenario{"ClientName", "ESTACAO-CENARIO"};
    app::OperatorSession* sessao = nullptr;
};

// Login; F1; the product's GTIN-13 from the keyboard reader; a stable weight prints by itself;
// an oscillating box prints once stable; a box left on the scale does not print again; emptying
// the scale re-arms; a standard-weight box; a box over its item's weight range is refused with
// the engine's message; the item closes at its three boxes and the next box goes to the next
// order.
TEST_F(Cenario, AnOperatorsSessionRecordsAndLabelsEachBox) {
    app::Simulators dispositivos(VESKA_SIM_PATH, pasta.path() + "/dispositivos", 50);
    app::mapPort("COM17", dispositivos.scaleDevice());
    app::ScenarioResult resultado;
    QStringList mensagens;
    entra("supervisor", 450, [&](TF_ImpressaoEtiquetas& e) {
        e.login().ComboBox1->addItem(dispositivos.printerPort());
        e.login().ComboBox1->setCurrentIndex(e.login().ComboBox1->count() - 1);
        app::OperatorSession operador(e, dispositivos);
        sessao = &operador;
        resultado = app::runScenario(operador, {"7891000045015", "4501"});
        sessao = nullptr;
        mensagens = operador.messages();
    });
    EXPECT_TRUE(resultado.failedStep.isEmpty())
        << "stopped at: " << resultado.failedStep.toStdString()
        << "; messages: " << mensagens.join(" | ").toStdString();
    EXPECT_EQ(resultado.labels, 4);
    EXPECT_EQ(resultado.refused, 1);
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(mensagens[0], "Peso inválido!\rDeve estar entre 5.000 Kg e 20.000 Kg");

    // Weights, tares, orders, items, lot and dates of the four boxes; the refused one left
    // nothing.
    const auto linhas = caixas();
    ASSERT_EQ(linhas.size(), 4u);
    const char* const pesos[] = {"11.545", "10.400", "10.000", "12.200"};
    const char* const ordens[] = {"450", "450", "450", "451"};
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas[i];
        EXPECT_EQ(l[0], pesos[i]) << "box " << i + 1;
        EXPECT_EQ(l[1], "0.800") << "box " << i + 1;
        EXPECT_EQ(l[2], ordens[i]) << "box " << i + 1;
        EXPECT_EQ(l[3], ordens[i]) << "box " << i + 1;  // each order has its one item
        EXPECT_EQ(l[4], "1") << "box " << i + 1;
        EXPECT_EQ(l[10], "ok") << "box " << i + 1 << ": 30 days of shelf life";
        EXPECT_EQ(l[11], "ok") << "box " << i + 1 << ": the production day";
        // Nine digits of the box sequence, one after the other, and the line's plant code.
        ASSERT_EQ(l[5].size(), 12u) << l[5];
        EXPECT_EQ(l[5].substr(9), "450");
        EXPECT_EQ(std::stoll(l[5].substr(0, 9)), std::stoll(linhas[0][5].substr(0, 9)) + i);
    }
    EXPECT_EQ(
        valor("SELECT SITUACAO FROM VESKA_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 450"),
        "C");
    EXPECT_EQ(valor("SELECT SITUACAO FROM VESKA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 450"), "I");

    // The labels the printer kept, byte for byte: every field comes from the box's row.
    ASSERT_EQ(dispositivos.jobs().size(), linhas.size());
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas[i];
        const auto virgula = [](std::string peso) {
            return QString::fromStdString(peso).replace('.', ',');
        };
        const double bruto = std::stod(l[0]) + std::stod(l[1]);
        const QString esperado = QString::fromUtf8(kEtiqueta).arg(
            virgula(l[0]), virgula(QString::number(bruto, 'f', 3).toStdString()),
            QString::fromStdString(l[6]), QString::fromStdString(l[8]),
            QString::fromStdString(l[9]), QString::fromStdString(l[7]),
            QString::fromStdString(l[5]));
        EXPECT_EQ(dispositivos.label(i), io::toAnsi(esperado)) << "label " << i + 1;
    }
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

}  // namespace
}  // namespace veska::station
