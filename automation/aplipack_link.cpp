/*
 * Takes box messages from the Aplipack server over TCP and turns the accepted ones into PLC
 * strings. The TCP worker puts frames in the queue; lerRetorno takes them out on the caller's
 * thread, drops empty and repeated ones and passes the rest to converte, which looks the
 * identifier up through the caller's queries. Connection events bypass the queue and go to the
 * status callback as text.
 */
#include "aplipack_link.h"

#include "platform/io/ansi_text.h"
#include "platform/io/tcp_client_worker.h"

namespace veska::automation {

using namespace std::chrono_literals;

namespace {

// Sets both the framing of the TCP stream and the length that converte demands, so that the two
// cannot drift apart.
constexpr qsizetype kTamanhoMensagem = 25;

io::TcpClientSettings cliente(const ConfiguracaoAplipack& c) {
    io::TcpClientSettings s;
    s.host = c.servidor;
    s.port = c.porta;
    s.framing = {.fixedLength = kTamanhoMensagem, .endMark = 0, .endMarkFrom = 0};
    s.backoff = c.reconexao;
    return s;
}

// Rounds up, so that a wait below a second does not show as 0: 1 ms gives 1, 1500 ms gives 2 and
// 2000 ms gives 2.
QString segundos(int ms) {
    return QString::number((ms + 999) / 1000);
}

}  // namespace

LinkAplipack::LinkAplipack(ConfiguracaoAplipack configuracao, StatusLink status)
    : status_(std::move(status)),
      cliente_(new io::TcpClientWorker(cliente(configuracao), io::sinkOf(fila_))),
      thread_(std::unique_ptr<io::LinkWorker>(cliente_)) {
    // The handlers have no context object, so Qt runs them in whichever thread emits the signal;
    // the status callback must be able to take calls from there.
    QObject::connect(cliente_, &io::TcpClientWorker::connected, [this] { aguardando(); });
    QObject::connect(cliente_, &io::TcpClientWorker::attemptFailed,
                     [this](const QString& motivo, int esperaMs) {
                         mostra(avisoPortaNaoAberta(motivo) + "\" - nova tentativa em " +
                                segundos(esperaMs) + " s");
                     });
    QObject::connect(cliente_, &io::TcpClientWorker::disconnected,
                     [this](const QString& motivo, int esperaMs) {
                         mostra("Conexão com o Server Aplipack perdida (" + motivo +
                                ") - nova tentativa em " + segundos(esperaMs) + " s");
                     });
}

LinkAplipack::~LinkAplipack() {
    // Stopped before the members go, because the worker's sink and handlers use fila_ and status_.
    thread_.stop();
}

QString LinkAplipack::abrir() {
    const QString erro = thread_.start();
    return erro.isEmpty() ? QString() : avisoPortaNaoAberta(erro);
}

void LinkAplipack::mostra(const QString& texto) const {
    if (status_) status_(texto);
}

void LinkAplipack::aguardando() {
    mostra(QStringLiteral("ERP Disponível - Aguardando Retorno Server Aplipack..."));
}

void LinkAplipack::sincronizar() {
    mostra(QStringLiteral("Executando Processo..."));
}

void LinkAplipack::desconectar() {
    thread_.stop();
}

// A short wait, so that the thread's loop sees a stop request between waits. A message
// identical to the last one taken is ignored, also when it was refused.
RetornoLeitura LinkAplipack::lerRetorno(std::stop_token stop, ConsultasLeitura& consultas) {
    auto frame = fila_.pop(stop, 250ms);
    if (!frame) return {};
    const QString mensagem = io::fromAnsi(frame->bytes).trimmed();
    if (mensagem.isEmpty() || mensagem == vControleValor) return {};
    mostra(QStringLiteral("Validando Retorno Server Aplipack..."));
    vControleValor = mensagem;
    return converte(mensagem, consultas);
}

// Positions, 1-based: 2-8 the pre-label's alphanumeric id, 10-15 the product code, 16-19
// copied to the PLC string's 22-25 (pieces in 17-18), 20-24 the weight in grams.
RetornoLeitura LinkAplipack::converte(const QString& mensagem, ConsultasLeitura& consultas) const {
    if (mensagem.size() != kTamanhoMensagem) return {kStringPlcInvalida, erroTamanho(mensagem)};
    const QString idAlfa = mensagem.mid(1, 7).trimmed();
    const QString peso = mensagem.mid(19, 5).trimmed();
    if (idAlfa.isEmpty()) return {{}, erros::kSemPreEtiqueta};
    if (peso.isEmpty() || peso == QStringLiteral("00000")) return {{}, erros::kSemPeso};
    const auto pre = consultas.preEtiquetaPorAlfa(idAlfa);
    if (!pre) return {{}, erros::kCaixaNaoExiste};
    if (!consultas.verificaLinha(pre->idLinhaProducao)) return {{}, erros::kLinhaInativa};
    // The conversion drops leading zeros before the padding: "001234" becomes 1234 and is then
    // filled up to nine digits. A code that is not a number counts as 0.
    const QString produto = QString::number(mensagem.mid(9, 6).trimmed().toLongLong());
    // Nine, ten and two characters come first, 21 in all, so that the copied four land on 22-25
    // and a full five-digit weight on 26-30, before the "g".
    return {CompletarZeros(produto, 9) + CompletarZeros(QString::number(pre->idPreEtiqueta), 10) +
                QStringLiteral("R1") + mensagem.mid(15, 4) + peso + QLatin1Char('g'),
            {}};
}

}  // namespace veska::automation
