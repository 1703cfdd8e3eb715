/*
 * Combines a pre-label reader and a scale into one source of boxes. Each device runs in its own
 * link: reader frames wait in a queue, while scale frames overwrite one another in a latest-value
 * holder. lerRetorno takes a reading, checks it against the database and, if it is accepted,
 * weighs the box and appends the grams to the PLC string. abrir must come before reading, and
 * desconectar ends both links.
 */
#include "reader_scale_link.h"

#include <cmath>
#include <condition_variable>
#include <mutex>

#include "devices/ports.h"
#include "devices/scale_setup.h"
#include "platform/db/variant.h"
#include "platform/io/ansi_text.h"
#include "platform/io/serial_worker.h"
#include "platform/io/tcp_client_worker.h"

namespace veska::automation {

using namespace std::chrono_literals;

namespace {

constexpr qsizetype kTamanhoLeitura = 25;

// Code 0 means no mark and gives an empty array, not a NUL byte.
QByteArray caracter(std::int32_t codigo) {
    return codigo == 0 ? QByteArray() : QByteArray(1, static_cast<char>(codigo));
}

QByteArray ansi(const std::string& texto) {
    return io::toAnsi(QString::fromStdString(texto));
}

// Waits `ms` unless a stop comes first.
void espera(std::stop_token stop, int ms) {
    if (ms <= 0) return;
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock lock(m);
    // Nobody notifies this local condition variable and its predicate stays false, so a spurious
    // wake-up cannot shorten the pause: it ends by time or by the stop token.
    cv.wait_for(lock, stop, std::chrono::milliseconds(ms), [] { return false; });
}

}  // namespace

LinkLeitorBalanca::LinkLeitorBalanca(ConfiguracaoLeitorBalanca configuracao, StatusLink status)
    : config_(std::move(configuracao)), status_(std::move(status)) {
    const auto& p = config_.parametroPeriferico;
    // objBalanca decodes weights during weighing, and cortador_ cuts packets in the network
    // callback. As two objects, neither disturbs the other's partly read data.
    if (p.TipoRotinaBalanca == "G") objBalanca = devices::balancaDaEstacao(p);
    cortador_ = devices::balancaDaEstacao(p);
    io::SerialWorkerSettings leitor{.serial = devices::ConfiguracaoSerialLeitor(p),
                                    .map = config_.mapa,
                                    .start = ansi(p.StringInicioLeitor),
                                    .stop = ansi(p.StringFimLeitor),
                                    .includeMarks = false};
    leitor_ = std::make_unique<io::LinkThread>(
        std::make_unique<io::SerialWorker>(std::move(leitor), io::sinkOf(leituras_)));
    criaBalanca();
}

LinkLeitorBalanca::~LinkLeitorBalanca() {
    // The scale callbacks capture this, so both links are stopped before the members they write to
    // are destroyed.
    desconectar();
}

// The scale's packets are decoded as the station decodes them: with their start and stop
// characters. Only the last one counts.
void LinkLeitorBalanca::criaBalanca() {
    const auto& p = config_.parametroPeriferico;
    auto guarda = [this](io::Frame f) {
        ultimaBalanca_.set(std::move(f));
        return true;
    };
    if (p.balancaComunicacao == "I") {
        io::TcpClientSettings rede;
        rede.host = QString::fromStdString(p.balancaIP);
        rede.port = p.balancaIpPorta;
        // Each network read arrives as a frame of its own, and cortador_ then finds the scale's
        // text in it; an empty result stores nothing and leaves the previous reading in place.
        rede.framing.perRead = true;
        balanca_ = std::make_unique<io::LinkThread>(
            std::make_unique<io::TcpClientWorker>(std::move(rede), [this, guarda](io::Frame f) {
                const std::string quadro =
                    cortador_.geraStringLeitura(std::string_view(f.bytes.data(), f.bytes.size()));
                if (!quadro.empty()) guarda({QByteArray::fromStdString(quadro), 0, f.arrived});
                return true;
            }));
        return;
    }
    io::SerialSettings serial = devices::ConfiguracaoSerialBalanca(p);
    // The port comes from the checked configuration and replaces the one in the station's serial
    // settings.
    serial.port = config_.portaBalanca;
    balanca_ = std::make_unique<io::LinkThread>(std::make_unique<io::SerialWorker>(
        io::SerialWorkerSettings{.serial = serial,
                                 .map = config_.mapa,
                                 .start = caracter(p.CaracterInicio),
                                 .stop = caracter(p.CaracterFim),
                                 .includeMarks = true},
        guarda));
}

QStringList LinkLeitorBalanca::abrir() {
    QStringList avisos;
    const auto& p = config_.parametroPeriferico;
    // start() returns an empty text on success. A reader that fails does not keep the scale from
    // being started, so one call can report both.
    if (!leitor_->start().isEmpty())
        avisos << QString::fromStdString(devices::TextoPortaIndisponivel(p.PortaComunicacaoLeitor));
    const QString erroBalanca = balanca_->start();
    if (!erroBalanca.isEmpty())
        avisos << (p.balancaComunicacao == "I"
                       ? avisoPortaNaoAberta(erroBalanca)
                       : QString::fromStdString(
                             devices::TextoPortaIndisponivel(config_.portaBalanca.toStdString())));
    return avisos;
}

void LinkLeitorBalanca::mostra(const QString& texto) const {
    if (status_) status_(texto);
}

void LinkLeitorBalanca::aguardando() {
    mostra(QStringLiteral("ERP Disponível - Aguardando..."));
}

void LinkLeitorBalanca::sincronizar() {
    mostra(QStringLiteral("Lendo Peso..."));
}

void LinkLeitorBalanca::desconectar() {
    // Cleared first, so that LeituraGenerica ignores frames from here on.
    pesagemAtiva = false;
    leitor_->stop();
    balanca_->stop();
}

// Every reading is a new box: a repeated pre-label is read again. A reading of 25
// characters is the start of the PLC string, which is kept in the result also when the box
// is refused after it.
RetornoLeitura LinkLeitorBalanca::lerRetorno(std::stop_token stop, ConsultasLeitura& consultas) {
    auto frame = leituras_.pop(stop, 250ms);
    if (!frame) return {};
    const QString leitura = io::fromAnsi(frame->bytes).trimmed();
    if (leitura.isEmpty()) return {};
    // A reading of the wrong length is recorded as the fixed string of 29 zeros and a 'g', and its
    // real text goes into the error.
    if (leitura.size() != kTamanhoLeitura) return {kStringPlcInvalida, erroTamanho(leitura)};
    RetornoLeitura caixa{leitura, {}};
    // Takes offsets 9 to 18: in a reading that starts "ABCDEFGHI0000012345" the id is 12345. The
    // checks run from plain text to database lookups, and weighing comes last so that a refused
    // box does not occupy the scale.
    const QString id = leitura.mid(9, 10).trimmed();
    if (id.isEmpty() || id == QStringLiteral("0000000000")) {
        caixa.erro = erros::kSemPreEtiqueta;
    } else if (const auto pre = consultas.preEtiquetaPorId(id.toLongLong()); !pre) {
        caixa.erro = erros::kCaixaNaoExiste;
    } else if (!consultas.verificaLinha(pre->idLinhaProducao)) {
        caixa.erro = erros::kLinhaInativa;
    } else {
        pesa(stop, consultas.limitePesagemMs(), caixa);
    }
    return caixa;
}

void LinkLeitorBalanca::pesa(std::stop_token stop, int limiteMs, RetornoLeitura& caixa) {
    // Must be set before the window opens, because LeituraGenerica discards frames while it is
    // off.
    pesagemAtiva = true;
    sincronizar();
    const auto kg = janelaPesagem(stop, limiteMs);
    pesagemAtiva = false;
    // The weight in kilograms is rounded to whole grams, so 12.345 appends "12345g"; truncating
    // could lose a gram to binary fractions. Without a weight the string stays at the 25
    // characters read.
    if (kg)
        caixa.stringPlc += QString::number(std::llround(*kg * 1000)) + QLatin1Char('g');
    else
        caixa.erro = erros::kSemPeso;
    limpaPortas();
}

// The scale is read at least once, then each new frame until the window's time is up; the
// last reading counts. A frame received before the window is the scale's current text too.
std::optional<double> LinkLeitorBalanca::janelaPesagem(std::stop_token stop, int limiteMs) {
    // The deadline is fixed once on the steady clock, so changes to the system time do not stretch
    // or cut the window.
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(limiteMs);
    std::optional<double> ultima;
    quint64 vista = 0;
    do {
        auto [frame, numero] = ultimaBalanca_.get();
        // In a do-while loop continue jumps to the condition, so having no new frame leads to the
        // wait below and not to a busy loop.
        if (!frame || numero == vista) continue;
        vista = numero;
        if (config_.parametroPeriferico.balancaComunicacao == "I")
            objBalanca.setUltimaLeituraBalanca(db::TDateTime::now());
        // A frame without a weight leaves the earlier one standing: 12.340, then an unreadable
        // frame, then 12.345 ends as 12.345.
        if (auto kg = LeituraGenerica(stop, frame->bytes)) ultima = kg;
    } while (!stop.stop_requested() && ultimaBalanca_.waitNewer(vista, stop, fim));
    return ultima;
}

std::optional<double> LinkLeitorBalanca::LeituraGenerica(std::stop_token stop,
                                                         const QByteArray& vString) {
    if (!pesagemAtiva || vString.trimmed().isEmpty()) return std::nullopt;
    // This pause uses up window time but is not cut short by the deadline, so weighing can end
    // later than the limit by about this much.
    espera(stop, config_.parametroPeriferico.TempoEspera);
    objBalanca.processarString(std::string_view(vString.data(), vString.size()));
    return objBalanca.Peso();
}

// Only the scale's port: what waits on the reader's is the next box.
void LinkLeitorBalanca::limpaPortas() {
    // The cast gives null for a network scale, which has no serial port to clear. The clearing is
    // posted to the link, since the port belongs to its worker.
    if (auto* serial = qobject_cast<io::SerialWorker*>(&balanca_->worker()))
        balanca_->post([serial] { serial->clear(); });
}

}  // namespace veska::automation
