/*
 * Plays the Aplipack server against the real link over a local TCP connection. Each test writes
 * raw messages to the accepted socket and reads the resulting PLC string or refusal through
 * proximaCaixa, with pre-labels and lines answered from fixed values. The link reports its state
 * through a callback into a list guarded by a mutex. SetUp leaves the link connected, so a test
 * can send at once.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

#include "automation/aplipack_link.h"
#include "link_test_support.h"

namespace veska::automation {
namespace {

using namespace std::chrono_literals;
using test::proximaCaixa;

// Positions: 2-8 id, 10-15 product, 16-19 " 05 " (pieces), 20-24 grams.
QByteArray mensagem(const char* id, const char* produto = "001001", const char* gramas = "20345") {
    // With the defaults and id X000007 this is "AX000007 001001 05 20345Z", 25 characters; the
    // positions above count from 1.
    return QByteArray("A") + id + " " + produto + " 05 " + gramas + "Z";
}

// The Aplipack server: the test's side of the link, accepting one connection at a time.
class Aplipack : public ::testing::Test {
  protected:
    QTcpServer servidor;
    std::unique_ptr<QTcpSocket> conexao;
    test::ConsultasFixas consultas;
    std::unique_ptr<LinkAplipack> link;
    std::vector<QString> status;
    std::mutex statusMutex;

    void SetUp() override {
        ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
        consultas.adiciona("X000007", 123, 12);
        consultas.adiciona("X000008", 124, 12);
        consultas.adiciona("X000009", 125, 99);
        // adiciona also marks the line as active, so 99 is taken out again: X000009 is a known
        // pre-label on an inactive line.
        consultas.linhasAtivas.erase(99);
        // Short back-off times keep a reconnection well within the 5 seconds that aceita waits.
        ConfiguracaoAplipack c{.servidor = "127.0.0.1",
                               .porta = servidor.serverPort(),
                               .reconexao = io::Backoff(50ms, 200ms)};
        link = std::make_unique<LinkAplipack>(c, [this](const QString& t) {
            std::lock_guard lock(statusMutex);
            status.push_back(t);
        });
        ASSERT_EQ(link->abrir(), QString());
        aceita();
    }
    void aceita() {
        ASSERT_TRUE(servidor.waitForNewConnection(5000));
        conexao.reset(servidor.nextPendingConnection());
        // Qt makes the socket a child of the server, which would delete it too; without a parent
        // the unique_ptr is its only owner.
        conexao->setParent(nullptr);
    }
    void envia(const QByteArray& bytes) {
        conexao->write(bytes);
        // write only fills the socket's buffer, and no event loop runs here to empty it.
        ASSERT_TRUE(conexao->waitForBytesWritten(5000));
    }
    bool statusMostrou(const QString& inicio) {
        std::lock_guard lock(statusMutex);
        return std::any_of(status.begin(), status.end(),
                           [&](const QString& t) { return t.startsWith(inicio); });
    }
};

// The id is exchanged for the pre-label's number, X000007 for 123, padded to ten digits from
// offset 9, where the other tests read it with mid(9, 10). The product grows from six digits to
// nine, and the line is checked exactly once.
TEST_F(Aplipack, MessageBecomesThePlcStringOfItsPreLabel) {
    envia(mensagem("X000007"));
    const RetornoLeitura r = proximaCaixa(*link, consultas);
    EXPECT_EQ(r.stringPlc,
              "000001001"
              "0000000123"
              "R1"
              " 05 "
              "20345g");
    EXPECT_TRUE(r.erro.isEmpty());
    EXPECT_EQ(consultas.linhasVerificadas, std::vector<int>{12});
    EXPECT_TRUE(statusMostrou("Validando Retorno Server Aplipack..."));
    EXPECT_TRUE(statusMostrou("ERP Disponível - Aguardando Retorno Server Aplipack..."));
}

TEST_F(Aplipack, RefusedMessagesGiveTheirErrors) {
    const struct {
        QByteArray mensagem;
        QString erro;
    } casos[] = {
        {mensagem("       "), "ERROR_0001: Não leitura de pré-etiqueta na balança"},
        {mensagem("X000007", "001001", "00000"), "ERROR_0002: Não leitura de peso na balança"},
        {mensagem("X000007", "001001", "     "), "ERROR_0002: Não leitura de peso na balança"},
        {mensagem("Y000001"), "ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)"},
        {mensagem("X000009"),
         "ERROR_0014: Linha de produção não está ativa ou não pertence a "
         "linha automática"},
    };
    // No message equals the one before it; the link would skip an immediate repeat and the wait
    // would end empty.
    for (const auto& c : casos) {
        envia(c.mensagem);
        const RetornoLeitura r = proximaCaixa(*link, consultas);
        EXPECT_EQ(r.erro, c.erro) << c.mensagem.constData();
        EXPECT_TRUE(r.stringPlc.isEmpty()) << c.mensagem.constData();
    }
}

TEST_F(Aplipack, AShortMessageIsRefusedOnceAndNotTakenAgainUntilAnotherArrives) {
    envia("x\r\n");
    const RetornoLeitura r = proximaCaixa(*link, consultas);
    EXPECT_EQ(r.erro,
              "ERROR_0019: Layout de etiqueta com diferença no tamanho de caracteres "
              "permitidos.: x");
    EXPECT_EQ(r.stringPlc, "00000000000000000000000000000g");
    // The same text as the refused one, so nothing may come out within the 600 ms.
    envia("x");  // ended by the quiet that follows it
    EXPECT_TRUE(proximaCaixa(*link, consultas, 600ms).erro.isEmpty());
    // Three messages in one write, without separators: the link has to split them and drop the
    // repeated one, giving 123 and then 124.
    envia(mensagem("X000007") + mensagem("X000007") + mensagem("X000008"));
    EXPECT_EQ(proximaCaixa(*link, consultas).stringPlc.mid(9, 10), "0000000123");
    EXPECT_EQ(proximaCaixa(*link, consultas).stringPlc.mid(9, 10), "0000000124");
}

// Nothing is read from the link until both boxes are sent, so it must itself keep the first across
// the drop and deliver the two in order.
TEST_F(Aplipack, ADroppedConnectionReconnectsAndLosesNoBox) {
    envia(mensagem("X000007"));
    conexao->disconnectFromHost();  // the box went out just before the drop
    conexao.reset();
    aceita();  // the link is back after its back-off
    envia(mensagem("X000008"));
    EXPECT_EQ(proximaCaixa(*link, consultas).stringPlc.mid(9, 10), "0000000123");
    EXPECT_EQ(proximaCaixa(*link, consultas).stringPlc.mid(9, 10), "0000000124");
    EXPECT_TRUE(statusMostrou("Conexão com o Server Aplipack perdida"));
}

TEST_F(Aplipack, AnAbsentServerIsTriedAgainAndShownInTheStatus) {
    // Taken before close, after which the server no longer reports its port.
    const quint16 porta = servidor.serverPort();
    // The fixture's link goes before the server does, so it can neither add the failure status
    // awaited below nor take the new connection.
    link.reset();
    servidor.close();
    conexao.reset();
    LinkAplipack semServidor(
        {.servidor = "127.0.0.1", .porta = porta, .reconexao = io::Backoff(50ms, 100ms)},
        [this](const QString& t) {
            std::lock_guard lock(statusMutex);
            status.push_back(t);
        });
    // Opening succeeds even with nobody listening; the failed connection shows only in the status.
    ASSERT_EQ(semServidor.abrir(), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusMostrou("Não foi possível abrir"); }, 5000));
    // The same port as before, since the link keeps trying that one.
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, porta));
    aceita();
    envia(mensagem("X000008"));
    EXPECT_EQ(proximaCaixa(semServidor, consultas).stringPlc.mid(9, 10), "0000000124");
}

}  // namespace
}  // namespace veska::automation
