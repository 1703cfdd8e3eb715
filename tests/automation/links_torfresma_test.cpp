/*
 * Opens a LinkTorfresma on a port chosen by the system and plays the conveyor with plain sockets
 * on the loopback. Messages go in through envia, boxes come out through proximaCaixa, and what is
 * given to responder is read back as raw bytes, so the tests see both the framing and the code
 * page on the wire.
 */
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <memory>

#include "automation/torfresma_link.h"
#include "link_test_support.h"
#include "platform/io/ansi_text.h"

namespace veska::automation {
namespace {

using namespace std::chrono_literals;
using test::proximaCaixa;

const QByteArray kCaixa1 = "0000010010000000123R1 05 20345g";
const QByteArray kCaixa2 = "0000010020000000124R1 04 18000g";

// A conveyor that connects to the link from `origem` on the loopback.
std::unique_ptr<QTcpSocket> esteira(quint16 porta, const char* origem = "127.0.0.1") {
    auto s = std::make_unique<QTcpSocket>();
    // Binding before connecting fixes the source address that the link sees.
    s->bind(QHostAddress(QString::fromLatin1(origem)));
    s->connectToHost(QHostAddress::LocalHost, porta);
    return s->waitForConnected(5000) ? std::move(s) : nullptr;
}

void envia(QTcpSocket& s, const QByteArray& bytes) {
    s.write(bytes);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(s.waitForBytesWritten(5000));
}

// Collects until the expected size is there or 5 s pass without data. A short or overlong answer
// is returned as it is, and the caller's comparison fails on it.
QByteArray resposta(QTcpSocket& s, qsizetype tamanho) {
    QByteArray bytes;
    while (bytes.size() < tamanho && s.waitForReadyRead(5000)) bytes += s.readAll();
    return bytes;
}

class Torfresma : public ::testing::Test {
  protected:
    test::ConsultasFixas consultas;
    std::vector<QString> status;
    std::mutex statusMutex;
    // Declared last, so it is destroyed before the list and the mutex its callback uses.
    std::unique_ptr<LinkTorfresma> link;

    void abre(const QString& endereco = {}) {
        link = std::make_unique<LinkTorfresma>(
            ConfiguracaoTorfresma{.porta = 0, .enderecoEsteira = endereco, .somenteLocal = false},
            [this](const QString& t) {
                std::lock_guard lock(statusMutex);
                status.push_back(t);
            });
        ASSERT_EQ(link->abrir(), QString());
        ASSERT_NE(link->porta(), 0);
    }
};

TEST_F(Torfresma, BoxInAndItsAnswerOutOnTheConnectionItCameFromInTheWireCodePage) {
    abre();
    auto a = esteira(link->porta());
    auto b = esteira(link->porta());
    ASSERT_TRUE(a && b);
    // The second connection sends first, and each box is taken before the next is sent, so it is
    // certain which box came from where.
    envia(*b, kCaixa2);
    const RetornoLeitura primeira = proximaCaixa(*link, consultas);
    envia(*a, kCaixa1);
    const RetornoLeitura segunda = proximaCaixa(*link, consultas);
    ASSERT_EQ(primeira.stringPlc, QString::fromLatin1(kCaixa2));
    ASSERT_EQ(segunda.stringPlc, QString::fromLatin1(kCaixa1));
    EXPECT_TRUE(primeira.erro.isEmpty());

    // Answered in the opposite order to the boxes' arrival, so answers handed out in order of
    // arrival would reach the wrong sockets.
    link->responder(segunda, QStringLiteral("200: Transação OK"));
    link->responder(primeira, QStringLiteral("400: ERROR_0004: Código não gerado"));
    // 17 bytes, because ç and ã take one byte each on the wire; in UTF-8 they would make it 19.
    EXPECT_EQ(resposta(*a, 17), QByteArray("200: Transa\xe7\xe3o OK"));
    // The literal is split after \xf3 because the d that follows is a hex digit and would be taken
    // into the escape.
    EXPECT_EQ(resposta(*b, 34), QByteArray("400: ERROR_0004: C\xf3"
                                           "digo n\xe3o gerado"));
    EXPECT_FALSE(a->waitForReadyRead(200));  // nothing for the other box
}

TEST_F(Torfresma, SplitAndJoinedMessagesGiveOneBoxEachAndARepeatIsIgnored) {
    abre();
    auto s = esteira(link->porta());
    ASSERT_TRUE(s);
    envia(*s, kCaixa1.left(10));
    // Holds the rest of the first box, a line end that must not give an empty box, the repeat and
    // the second box.
    envia(*s, kCaixa1.mid(10) + "\r\n" + kCaixa1 + kCaixa2);  // the repeat is ignored
    EXPECT_EQ(proximaCaixa(*link, consultas).stringPlc, QString::fromLatin1(kCaixa1));
    EXPECT_EQ(proximaCaixa(*link, consultas).stringPlc, QString::fromLatin1(kCaixa2));
    envia(*s, kCaixa1);  // no longer the last one taken
    EXPECT_EQ(proximaCaixa(*link, consultas).stringPlc, QString::fromLatin1(kCaixa1));
}

TEST_F(Torfresma, APeerFromAnotherAddressThanTheConveyorsIsRefused) {
    abre(QStringLiteral("127.0.0.1"));
    auto estranho = esteira(link->porta(), "127.0.0.2");
    if (estranho) {  // accepted by the kernel, then closed by the link
        estranho->write(kCaixa2);
        estranho->waitForBytesWritten(1000);
        // The link may have closed the connection already, and waitForDisconnected returns false
        // on a socket that is no longer connected, so the state is looked at first.
        EXPECT_TRUE(estranho->state() == QAbstractSocket::UnconnectedState ||
                    estranho->waitForDisconnected(5000));
    }
    auto conhecida = esteira(link->porta());
    ASSERT_TRUE(conhecida);
    envia(*conhecida, kCaixa1);
    EXPECT_EQ(proximaCaixa(*link, consultas).stringPlc, QString::fromLatin1(kCaixa1));
    // The box sent by the refused peer must not turn up after the conveyor's own.
    EXPECT_TRUE(proximaCaixa(*link, consultas, 300ms).stringPlc.isEmpty());
    std::lock_guard lock(statusMutex);
    EXPECT_NE(
        std::find(status.begin(), status.end(), QStringLiteral("Conexão recusada: 127.0.0.2")),
        status.end());
}

TEST_F(Torfresma, APortInUseIsReportedAsTheSetUpWarning) {
    abre();
    ConfiguracaoTorfresma ocupada;
    // The first link still holds this port, so the second cannot listen on it. abrir reports that
    // as text, where an empty string means success.
    ocupada.porta = link->porta();
    LinkTorfresma outro(ocupada, {});
    EXPECT_TRUE(outro.abrir().startsWith("Não foi possível abrir a porta de comunicação \""));
}

}  // namespace
}  // namespace veska::automation
