/*
 * Runs LinkLeitorBalanca with a reader and a scale on pseudo-terminals, or with the scale on a TCP
 * socket. A label reading ended by CR is sent to the reader; proximaCaixa checks it against
 * consultas and, if it is accepted, waits for a weight during a time window and appends it to the
 * reading. That call blocks, so tests that send a weight inside the window run it on another
 * thread and take the status "Lendo Peso..." as the sign that the window is open.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <future>

#include "automation/reader_scale_link.h"
#include "link_test_support.h"
#include "tests/devices/port_test_support.h"
#include "tests/support/wait.h"

namespace veska::automation {
namespace {

using namespace std::chrono_literals;
using test::proximaCaixa;

// Product 1001, pre-label 123, temperature R, line type 1, 5 pieces.
const QString kLeitura =
    "000001001"
    "0000000123"
    "R10050";

// The scale's frames: STX, six digits with three decimals, ETX.
std::string quadro(const char* digitos) {
    // quadro("012345") is eight bytes and stands for 12.345, which the link appends to the reading
    // as 12345g.
    return std::string("\x02") + digitos + "\x03";
}

class LeitorEBalanca : public ::testing::Test {
  protected:
    test::PtyPair leitor;
    test::PtyPair balanca;
    test::ConsultasFixas consultas;
    std::vector<QString> status;
    // Guards status: the link reports from the thread that runs proximaCaixa, while the test looks
    // for a text from its own.
    std::mutex statusMutex;
    // Declared last, so it is destroyed first, while the list and the mutex its callback uses
    // still exist.
    std::unique_ptr<LinkLeitorBalanca> link;

    void SetUp() override {
        consultas.adiciona("", 123, 14);
        consultas.adiciona("", 124, 99);
        consultas.linhasAtivas.erase(99);
    }
    static ConfiguracaoLeitorBalanca configuracao(const std::string& leitorPorta) {
        ConfiguracaoLeitorBalanca c;
        auto& p = c.parametroPeriferico;
        p.Parametrizado = true;
        p.PortaComunicacaoLeitor = leitorPorta;
        p.BitsSegundosLeitor = 9600;
        p.BitsDadosLeitor = 8;
        p.BitsParadaLeitor = 1;
        p.StringFimLeitor = "\r";
        p.TipoRotinaBalanca = "G";
        p.balancaComunicacao = "S";
        p.BitsSegundos = 9600;
        p.BitsDados = 8;
        p.BitsParada = 1;
        p.CaracterInicio = 2;
        p.CaracterFim = 3;
        p.PosicoesInicioPeso = 2;  // after the STX the packet keeps
        // With the STX in position 1, the six characters from position 2 are the digits: 012345,
        // or 12.345 with three decimals.
        p.TamanhoString = 6;
        p.NumeroDecimais = 3;
        return c;
    }
    void abre(ConfiguracaoLeitorBalanca c) {
        link = std::make_unique<LinkLeitorBalanca>(std::move(c), [this](const QString& t) {
            std::lock_guard lock(statusMutex);
            status.push_back(t);
        });
        ASSERT_EQ(link->abrir(), QStringList());
    }
    void abreSerial() {
        auto c = configuracao(leitor.device());
        c.portaBalanca = QString::fromStdString(balanca.device());
        abre(std::move(c));
    }
    bool statusMostrou(const QString& texto) {
        std::lock_guard lock(statusMutex);
        return std::find(status.begin(), status.end(), texto) != status.end();
    }
    // The scale's frame has reached the link when a 0 ms window reads it.
    void le(const std::string& texto) const { leitor.send(texto + "\r"); }
};

TEST_F(LeitorEBalanca, BoxReadIsWeighedAndTheWindowsLastReadingCounts) {
    abreSerial();
    // This weight is there before the box. The one sent inside the window must replace it.
    balanca.send(quadro("010000"));
    consultas.limiteMs = 1500;
    auto caixa = std::async(std::launch::async, [&] { return proximaCaixa(*link, consultas); });
    le(kLeitura.toStdString());
    // Without this wait the second frame could arrive before the window opens, and the test would
    // not show that readings inside it count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusMostrou("Lendo Peso..."); }, 5000));
    balanca.send(quadro("012345"));
    const RetornoLeitura r = caixa.get();
    EXPECT_EQ(r.stringPlc, kLeitura + "12345g");
    EXPECT_TRUE(r.erro.isEmpty());
    // The line checked is that of the pre-label read, and it is checked once.
    EXPECT_EQ(consultas.linhasVerificadas, std::vector<int>{14});
}

TEST_F(LeitorEBalanca, RefusedReadingsKeepWhatWasReadAndReadingsOfAnotherLengthAreZeros) {
    abreSerial();
    // Returned in place of a reading that is not 25 characters long.
    const QString zeros = "00000000000000000000000000000g";
    // Readings of 24 and 26 characters fail on their length and lose their text. The other three
    // have the right length and fail on the pre-label: zero, unknown, or of an inactive line. They
    // keep the reading, without a weight.
    const struct {
        QString leitura;
        QString erro;
        QString stringPlc;
    } casos[] = {
        {kLeitura.left(24),
         "ERROR_0019: Layout de etiqueta com diferença no tamanho de caracteres permitidos.: " +
             kLeitura.left(24),
         zeros},
        {kLeitura + "X",
         "ERROR_0019: Layout de etiqueta com diferença no tamanho de caracteres permitidos.: " +
             kLeitura + "X",
         zeros},
        {"000001001"
         "0000000000"
         "R10050",
         "ERROR_0001: Não leitura de pré-etiqueta na balança",
         "000001001"
         "0000000000"
         "R10050"},
        {"000001001"
         "0000000777"
         "R10050",
         "ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)",
         "000001001"
         "0000000777"
         "R10050"},
        {"000001001"
         "0000000124"
         "R10050",
         "ERROR_0014: Linha de produção não está ativa ou não pertence a linha automática",
         "000001001"
         "0000000124"
         "R10050"},
    };
    // All cases go through one open link, so each also shows that the link still takes readings
    // after a refusal.
    for (const auto& c : casos) {
        le(c.leitura.toStdString());
        const RetornoLeitura r = proximaCaixa(*link, consultas);
        EXPECT_EQ(r.erro, c.erro) << c.leitura.toStdString();
        EXPECT_EQ(r.stringPlc, c.stringPlc) << c.leitura.toStdString();
    }
    EXPECT_FALSE(statusMostrou("Lendo Peso..."));  // no box was weighed
}

TEST_F(LeitorEBalanca, AWindowWithoutScaleTextIsError0002AfterItsTime) {
    abreSerial();
    consultas.limiteMs = 300;
    le(kLeitura.toStdString());
    // Taken before the call, so the time measured covers the whole 300 ms window.
    const auto inicio = std::chrono::steady_clock::now();
    const RetornoLeitura r = proximaCaixa(*link, consultas);
    EXPECT_GE(std::chrono::steady_clock::now() - inicio, 300ms);
    EXPECT_EQ(r.erro, "ERROR_0002: Não leitura de peso na balança");
    EXPECT_EQ(r.stringPlc, kLeitura);
}

TEST_F(LeitorEBalanca, AWindowOfNoTimeReadsTheScaleOnce) {
    abreSerial();
    consultas.limiteMs = 0;
    balanca.send(quadro("020500"));
    // Each box is answered at once; once the frame has crossed the scale's thread, its
    // weight is the box's.
    RetornoLeitura r;
    // Each attempt needs a new label, because the previous box has been answered and is gone.
    // Attempts made before the frame arrives come back with an error and are repeated.
    ASSERT_TRUE(test::eventually(
        [&] {
            le(kLeitura.toStdString());
            const auto inicio = std::chrono::steady_clock::now();
            r = proximaCaixa(*link, consultas);
            // A limit of 0 must mean a single look at the scale, not a wait without end.
            EXPECT_LT(std::chrono::steady_clock::now() - inicio, 1s);
            return r.erro.isEmpty();
        },
        "a box with the scale's weight"));
    EXPECT_EQ(r.stringPlc, kLeitura + "20500g");
}

TEST_F(LeitorEBalanca, ANetworkScaleIsCutIntoFramesAsItsBytesArrive) {
    QTcpServer escala;
    // Must listen before the link opens, since the link is the one that connects.
    ASSERT_TRUE(escala.listen(QHostAddress::LocalHost));
    auto c = configuracao(leitor.device());
    auto& p = c.parametroPeriferico;
    p.balancaComunicacao = "I";
    p.balancaIP = "127.0.0.1";
    p.balancaIpPorta = escala.serverPort();
    p.TamanhoBuffer = 6;
    p.PosicoesInicioPeso = 1;  // a network frame comes without its start character
    abre(std::move(c));
    ASSERT_TRUE(escala.waitForNewConnection(5000));
    // The socket belongs to the server and is deleted with it.
    QTcpSocket* s = escala.nextPendingConnection();
    consultas.limiteMs = 1500;
    auto caixa = std::async(std::launch::async, [&] { return proximaCaixa(*link, consultas); });
    le(kLeitura.toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusMostrou("Lendo Peso..."); }, 5000));
    // The literal is split because a hex escape takes every hex digit that follows, so the 01
    // would become part of it.
    s->write(
        "\x02"
        "01");
    ASSERT_TRUE(s->waitForBytesWritten(5000));
    // Completes the first frame to 018250, hence 18250g, and starts another. The unfinished 01
    // after the second STX must not count as a weight.
    s->write(
        "8250\x02"
        "01");
    ASSERT_TRUE(s->waitForBytesWritten(5000));
    EXPECT_EQ(caixa.get().stringPlc, kLeitura + "18250g");
}

}  // namespace
}  // namespace veska::automation
