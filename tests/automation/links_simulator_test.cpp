/*
 * Runs the simulator program as a separate process and takes its boxes through the three conveyor
 * links. SetUp stores the pre-labels both in the database the program reads and in the consultas
 * the links ask. For Torfresma the link listens and must be open before the program starts; for
 * Aplipack and Asuan the program listens on a port chosen beforehand, so the link may have to try
 * more than once. Each test then waits for the program to end and checks the summary it printed.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <set>

#include "automation/aplipack_link.h"
#include "automation/asuan_link.h"
#include "automation/torfresma_link.h"
#include "link_test_support.h"
#include "platform/db/query.h"
#include "platform/io/loopback_port.h"
#include "tests/support/suite_fixture.h"
#include "tests/support/wait.h"

namespace veska::automation {
namespace {

using namespace std::chrono_literals;

// Three pre-labels of the demo's Torfresma and Aplipack lines (13 and 12) for product 1.
class Simulador : public ::testing::Test {
  protected:
    test::SuiteFixture suite{{.demoPlant = true}};
    test::ConsultasFixas consultas;
    // Declared last, so a program still running is killed before the suite and its database go.
    QProcess sim;

    void SetUp() override {
        for (int i = 0; i < 3; ++i)
            for (int linha : {12, 13}) {
                const int id = 900 + linha * 10 + i;
                db::Query q;
                q.setSql(
                    "INSERT INTO VESKA_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA,"
                    " SEQUENCIAL_PRODUTO, ID_LINHA_PRODUCAO, QUANTIDADE_PECAS, ID_ALFA)"
                    " VALUES (:id, 1, :linha, 4, :alfa)");
                q.setInteger("id", id);
                q.setInteger("linha", linha);
                q.setString("alfa", "K00" + std::to_string(id));
                q.exec();
                consultas.adiciona(QString("K00%1").arg(id), id, linha);
            }
    }
    void inicia(const char* fornecedor, int linha, quint16 porta) {
        // With 34, one box in three is refused on purpose, which the summaries below rely on.
        sim.start(VESKA_SIM_PATH,
                  {"conveyor", fornecedor, "--database", QString::fromStdString(suite.path()),
                   "--line", QString::number(linha), "--rate", "6000", "--refuse", "34",
                   "--address", "127.0.0.1:" + QString::number(porta)});
        ASSERT_TRUE(sim.waitForStarted(5000));
    }
    // Waits for the program's end, so call it only after all boxes were taken and answered. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    QString saida() {
        EXPECT_TRUE(sim.waitForFinished(20000));
        return QString::fromUtf8(sim.readAllStandardOutput());
    }
};

TEST_F(Simulador, TorfresmaBoxesAreAnsweredAndCountedWithTheirLatency) {
    // Port 0 lets the system choose; link.porta() then tells the program where to connect.
    LinkTorfresma link({.porta = 0, .enderecoEsteira = {}, .somenteLocal = true}, {});
    ASSERT_EQ(link.abrir(), QString());
    inicia("torfresma", 13, link.porta());
    std::vector<QString> recebidas;
    for (int i = 0; i < 3; ++i) {
        const RetornoLeitura r = test::proximaCaixa(link, consultas, 10s);
        ASSERT_FALSE(r.stringPlc.isEmpty()) << sim.readAllStandardError().toStdString();
        recebidas.push_back(r.stringPlc);
        // The pre-label is the ten characters after the nine of the product: 0000001030 gives
        // 1030. The box refused on purpose has one that consultas does not know.
        const bool existe =
            consultas.preEtiquetaPorId(r.stringPlc.mid(9, 10).toLongLong()).has_value();
        link.responder(r, existe ? QStringLiteral("200: Transação OK")
                                 : QStringLiteral("400: ERROR_0004: Código não gerado no "
                                                  "encaixotamento (Caixa não existe)"));
    }
    EXPECT_EQ(recebidas[0], QString("0000010010000001030R1004020150g"));
    const QString texto = saida();
    // The latency differs from run to run, so only its form is checked.
    EXPECT_TRUE(texto.contains(QRegularExpression(
        "box 1 0000010010000001030R1004020150g -> 200: Transação OK [0-9.]+ ms")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("-> 400: ERROR_0004")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(
        "conveyor torfresma: 3 boxes, 1 refused on purpose: 2 accepted, 1 refused, 0 unanswered"))
        << texto.toStdString();
}

TEST_F(Simulador, AplipackMessagesBecomeThePreLabelsPlcStrings) {
    const quint16 porta = io::freeLoopbackPort();
    inicia("aplipack", 12, porta);
    // The program may not be listening yet when the link opens. A first delay of 50 ms keeps the
    // next attempts quick.
    LinkAplipack link({.servidor = "127.0.0.1", .porta = porta, .reconexao = io::Backoff(50ms)},
                      {});
    ASSERT_EQ(link.abrir(), QString());
    std::vector<RetornoLeitura> caixas;
    for (int i = 0; i < 3; ++i) caixas.push_back(test::proximaCaixa(link, consultas, 10s));
    // Pre-label 1020 with its 4 pieces and the weight 20150, in the same layout as a Torfresma
    // message.
    EXPECT_EQ(caixas[0].stringPlc,
              "000001001"
              "0000001020"
              "R10040"
              "20150g");
    EXPECT_EQ(caixas[1].stringPlc,
              "000001001"
              "0000001021"
              "R10040"
              "20150g");
    EXPECT_EQ(caixas[2].erro, "ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)");
    EXPECT_TRUE(saida().contains("conveyor aplipack: 3 boxes sent, 1 refused on purpose"));
}

TEST_F(Simulador, AnAsuanBoxIsDoneOnceTheWorkstationTookItAndWaitsAgain) {
    const quint16 porta = io::freeLoopbackPort();
    db::Query q;
    // The row names the program's port, so it is written once the port is known and before the
    // link is prepared.
    q.setSql(
        "INSERT INTO VESKA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA,"
        " ESTACAO, PLC_TAG_SERVER, PLC_TAG_IDENTIFICADOR, PLC_TAG_READ_ITEM1,"
        " PLC_TAG_WRITE_ITEM1) VALUES (949, 1, 'LINHA-ASUAN', :servidor,"
        " 'PLC.Identificador', 'PLC.Dados', 'PLC.Escrita')");
    q.setString("servidor", "Veska.PLC@127.0.0.1:" + std::to_string(porta));
    q.exec();
    inicia("asuan", 13, porta);
    PreparoAsuan p;
    // Preparing the link fails while the program is not listening yet, so it is repeated until a
    // link comes back.
    ASSERT_TRUE(test::eventually(
        [&] {
            p = PrepararAsuan(VESKA_OPC_LIBRARY_PATH, 1, "LINHA-ASUAN");
            return p.link != nullptr;
        },
        "the simulator's PLC"));
    for (int i = 0; i < 3; ++i) {
        // Each box needs the pair: aguardando before it is taken and sincronizar after.
        p.link->aguardando();
        const RetornoLeitura r = test::proximaCaixa(*p.link, consultas, 10s);
        ASSERT_FALSE(r.stringPlc.isEmpty());
        p.link->sincronizar();
    }
    // The third box is done only when the workstation waits again. Without this call the program
    // would still have a box open when saida waits for its end.
    p.link->aguardando();
    const QString texto = saida();
    // This is the box refused on purpose: no pre-label 9000000002 was inserted. The link hands it
    // over all the same, and with no reply code it counts as handled, not as refused.
    EXPECT_TRUE(
        texto.contains(QRegularExpression("box 3 0000010019000000002R1004020150g -> "
                                          "done [0-9.]+ ms")))
        << texto.toStdString();
    EXPECT_TRUE(
        texto.contains("conveyor asuan: 3 boxes, 1 refused on purpose: 0 accepted, 0 "
                       "refused, 0 unanswered, 3 handled (no reply code)"))
        << texto.toStdString();
}

}  // namespace
}  // namespace veska::automation
