/*
 * Turns the bytes of a scale into text lines, over a serial port or a network link. Station holds
 * both transports together with the weighing state, the view and the readers; start() opens just
 * one transport, chosen by the parameters. Arriving data goes through read() to the reader method
 * for that transport, which reports its results by calling ConsoleView. read() then empties the
 * view at once and emits what it held, so nothing carries over to the next packet.
 */
#include "app/scale_watch.h"

#include <optional>

#include "devices/ports.h"
#include "devices/scale_readers.h"
#include "devices/scale_setup.h"
#include "platform/io/network_link.h"
#include "platform/io/packet_framer.h"
#include "platform/io/serial_port.h"

namespace veska::app {
namespace {

using devices::TParametrizacaoPeriferico;

// The station's screen reduced to what a reading did: the weight shown and whether the
// reading was refused (ready light off), collected over one packet.
class ConsoleView : public devices::WeighingView {
  public:
    // A later weight in the same packet replaces an earlier one, so a packet gives one line at
    // most.
    void exibePeso(double peso, std::string_view) override { shown_ = peso; }
    void rearmaPesagem(double) override {}
    void aceitaLeitura() override {}
    void recusaLeitura() override { refused_ = true; }
    void confirmaPesagem() override {}
    void mostraErro(const std::string& mensagem) override { error_ = mensagem; }

    // The line of the weight shown since the last call, if any.
    std::optional<QString> takeLine() {
        std::optional<QString> line;
        if (shown_) line = weightLine(*shown_, !refused_);
        shown_.reset();
        // Cleared even when no weight was shown; otherwise a refusal would mark the next packet's
        // weight as unstable.
        refused_ = false;
        return line;
    }
    std::optional<std::string> takeError() { return std::exchange(error_, std::nullopt); }

  private:
    std::optional<double> shown_;
    bool refused_ = false;
    std::optional<std::string> error_;
};

// A station with a product on it, weighing on the workstation's scale.
devices::WeighingState weighingState(const TParametrizacaoPeriferico& p) {
    devices::WeighingState s;
    s.pesagemAtiva = true;
    s.Nova_Pesagem = true;
    s.parametrizado = true;
    s.descricaoProduto = "PRODUTO";
    s.detalhesProdutoAbertos = true;
    s.parametroPeriferico = devices::leituraDaEstacao(p);
    s.balanca = devices::balancaDaEstacao(p);
    return s;
}

// A start or end character of the parameters; none when its code is 0.
QByteArray mark(std::int32_t code) {
    // Code 2 gives the single byte 0x02, while code 0 gives an empty array and not a zero byte.
    return code ? QByteArray(1, static_cast<char>(code)) : QByteArray();
}

bool networkScale(const TParametrizacaoPeriferico& p) {
    return p.balancaComunicacao == "I";
}

}  // namespace

QString weightLine(double kg, bool stable) {
    return QString::number(kg, 'f', 3) + (stable ? " kg estável" : " kg oscilando");
}

struct ScaleWatch::Station {
    explicit Station(const TParametrizacaoPeriferico& p)
        : state(weighingState(p)), readers(state, view) {}

    // state and view stand before readers because members are built in this order and readers is
    // constructed from both.
    devices::WeighingState state;
    ConsoleView view;
    devices::ScaleReaders readers;
    io::SerialPort port;
    io::PacketFramer framer;
    io::NetworkLink link;
};

ScaleWatch::ScaleWatch(const TParametrizacaoPeriferico& parametros, QObject* parent)
    : QObject(parent), parametros_(parametros), station_(std::make_unique<Station>(parametros)) {
    Station& s = *station_;
    // Serial data arrives here already cut into packets by the framer; network data below goes to
    // its reader in whatever chunks the link delivers.
    connect(&s.framer, &io::PacketFramer::packet, this, [this](const QByteArray& packet) {
        read(&devices::ScaleReaders::ComDataPacketBalancaPacket, packet);
    });
    connect(&s.link, &io::NetworkLink::dataReceived, this, [this](const QByteArray& bytes) {
        read(&devices::ScaleReaders::ssClientBalancaRead, bytes);
    });
    connect(&s.port, &io::SerialPort::lost, this, &ScaleWatch::failed);
    connect(&s.link, &io::NetworkLink::failed, this, &ScaleWatch::failed);
}

// Defined here, where Station is complete, because unique_ptr needs the full type to delete it.
ScaleWatch::~ScaleWatch() = default;

bool ScaleWatch::start() {
    Station& s = *station_;
    if (networkScale(parametros_)) {
        devices::ConfiguraPortaBalanca(&s.link, parametros_);  // only starts connecting
        return s.link.isConnecting() || s.link.isActive();
    }
    // The serial readers take whole packets, start and end characters included.
    s.framer.setPort(&s.port);
    s.framer.setStartString(mark(parametros_.CaracterInicio));
    s.framer.setStopString(mark(parametros_.CaracterFim));
    s.framer.setIncludeStrings(true);
    // The port is opened last, so the first bytes already meet a configured framer.
    return devices::ConfiguraPortaBalanca(&s.port, parametros_);
}

QString ScaleWatch::address() const {
    if (!networkScale(parametros_)) return QString::fromStdString(parametros_.PortaComunicacao);
    return QString::fromStdString(parametros_.balancaIP) + ":" +
           QString::number(parametros_.balancaIpPorta);
}

// The member pointer lets both transports share this path. The string_view borrows the bytes and
// is valid only during the call.
void ScaleWatch::read(void (devices::ScaleReaders::*reader)(std::string_view),
                      const QByteArray& bytes) {
    Station& s = *station_;
    (s.readers.*
     reader)(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // One packet can give an error, a line, both or neither; the error goes out first.
    if (const auto error = s.view.takeError()) Q_EMIT readerError(QString::fromStdString(*error));
    if (const auto line = s.view.takeLine()) Q_EMIT weightShown(*line);
}

}  // namespace veska::app
