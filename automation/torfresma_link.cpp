/*
 * Receives boxes from the conveyor over TCP and returns the answers. The server worker runs on the
 * link thread and puts each complete string in the queue; the reading thread takes it out through
 * the queue source, and its answer is posted back to the link thread for sending.
 */
#include "torfresma_link.h"

#include "platform/io/ansi_text.h"
#include "platform/io/tcp_server_worker.h"

namespace veska::automation {

namespace {

// A PLC string ends with the "g" after its weight, never before position 26.
io::TcpServerSettings servidor(const ConfiguracaoTorfresma& c) {
    io::TcpServerSettings s;
    s.address = c.somenteLocal ? QHostAddress(QHostAddress::LocalHost) : QHostAddress::Any;
    s.port = c.porta;
    s.allowedPeer = c.enderecoEsteira;
    s.framing = {.fixedLength = 0, .endMark = 'g', .endMarkFrom = 26};
    return s;
}

}  // namespace

// Members are built in declaration order: the queue must exist before the worker that fills it.
// The thread owns the worker; servidor_ only points to it.
LinkTorfresma::LinkTorfresma(ConfiguracaoTorfresma configuracao, StatusLink status)
    : status_(std::move(status)),
      servidor_(new io::TcpServerWorker(servidor(configuracao), fila_)),
      thread_(std::unique_ptr<io::LinkWorker>(servidor_)),
      fonte_(
          fila_,
          [this](quint64 origem, const QString& texto) {
              // The bytes are made before posting because texto is a reference that may be gone
              // when the link thread runs the job.
              thread_.post(
                  [this, origem, bytes = io::toAnsi(texto)] { servidor_->send(origem, bytes); });
          },
          status_) {
    QObject::connect(servidor_, &io::TcpServerWorker::peerRefused, [this](const QString& a) {
        if (status_) status_(QStringLiteral("Conexão recusada: ") + a);
    });
}

LinkTorfresma::~LinkTorfresma() {
    // Stops the worker before the queue and the source it works with are destroyed.
    thread_.stop();
}

QString LinkTorfresma::abrir() {
    const QString erro = thread_.start();
    return erro.isEmpty() ? QString() : avisoPortaNaoAberta(erro);
}

quint16 LinkTorfresma::porta() const {
    return servidor_->port();
}

RetornoLeitura LinkTorfresma::lerRetorno(std::stop_token stop, ConsultasLeitura& consultas) {
    return fonte_.lerRetorno(std::move(stop), consultas);
}

void LinkTorfresma::responder(const RetornoLeitura& caixa, const QString& resposta) {
    fonte_.responder(caixa, resposta);
}

void LinkTorfresma::desconectar() {
    thread_.stop();
}

}  // namespace veska::automation
