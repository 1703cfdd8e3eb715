/*
 * Turns the parameter record, or PORT.INI when the record is not parametrized, into settings for a
 * serial port or network link, and opens it. Both configuration functions first go through
 * FechaDispositivo, which saves the settings of an open port before closing it. Serial ports then
 * pass through aplica or carregaArquivo and end in abrePortaExistente, which checks the mapped
 * device before opening. A network link is only started here; VerificaConexaoBalanca later waits
 * for the outcome. Problems are shown in warning boxes through detail::aviso.
 */
#include "ports.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <array>
#include <span>

#include "platform/io/ansi_text.h"
#include "platform/io/network_link.h"
#include "platform/io/packet_framer.h"
#include "platform/io/serial_port.h"
#include "platform/ui/dialog_service.h"
#include "port_support.h"

namespace veska::devices {
namespace {

using detail::arquivoPortas;
using detail::aviso;

constexpr std::array kVelocidadesBalanca = {110,   300,   600,    1200,   2400,
                                            4800,  9600,  14400,  19200,  38400,
                                            56000, 57600, 115200, 128000, 256000};
// The reader has a shorter list than the scale: 115200 is taken for a scale but ignored for a
// reader.
constexpr std::array kVelocidadesLeitor = {2400, 4800, 9600, 14400, 19200, 38400};

// The serial settings of one device of the parameter record.
struct ParametrosSerial {
    // Refers to the string inside the parameter record, so the record must outlive this struct.
    const std::string& porta;
    std::int32_t bitsSegundos;
    std::int32_t bitsDados;
    double bitsParada;
    TParidadePeriferico paridade;
    TControleFluxo controleFluxo;
};

// Exact comparison works because 1 and 1.5 have exact binary forms. Any other value, 0 included,
// gives two stop bits.
QSerialPort::StopBits bitsParada(double bits) {
    if (bits == 1) return QSerialPort::OneStop;
    if (bits == 1.5) return QSerialPort::OneAndHalfStop;
    return QSerialPort::TwoStop;
}

QSerialPort::Parity paridade(TParidadePeriferico p) {
    switch (p) {
        case ppNenhum:
            return QSerialPort::NoParity;
        case ppPar:
            return QSerialPort::EvenParity;
        case ppImpar:
            return QSerialPort::OddParity;
        case ppMarca:
            return QSerialPort::MarkParity;
        // Space parity shares the return after the switch with any value outside the listed cases,
        // so the function always yields a parity.
        case ppEspaco:
            break;
    }
    return QSerialPort::SpaceParity;
}

QSerialPort::FlowControl controleFluxo(TControleFluxo c) {
    if (c == cfHardware) return QSerialPort::HardwareControl;
    if (c == cfSoftware) return QSerialPort::SoftwareControl;
    return QSerialPort::NoFlowControl;
}

// A baud rate or data bits outside what the device accepts leave the port's setting.
void aplica(io::SerialSettings& s, const ParametrosSerial& p, std::span<const int> velocidades) {
    // The name is copied without a check, so an empty one in the record replaces the name the
    // settings had.
    s.port = QString::fromStdString(p.porta);
    if (std::find(velocidades.begin(), velocidades.end(), p.bitsSegundos) != velocidades.end())
        s.baudRate = p.bitsSegundos;
    if (p.bitsDados >= 5 && p.bitsDados <= 8)
        s.dataBits = static_cast<QSerialPort::DataBits>(p.bitsDados);
    s.stopBits = bitsParada(p.bitsParada);
    s.parity = paridade(p.paridade);
    s.flowControl = controleFluxo(p.controleFluxo);
}

ParametrosSerial serialBalanca(const TParametrizacaoPeriferico& p) {
    return {p.PortaComunicacao, p.BitsSegundos, p.BitsDados,
            p.BitsParada,       p.Paridade,     p.ControleFluxo};
}

ParametrosSerial serialLeitor(const TParametrizacaoPeriferico& p) {
    return {p.PortaComunicacaoLeitor, p.BitsSegundosLeitor, p.BitsDadosLeitor,
            p.BitsParadaLeitor,       p.ParidadeLeitor,     p.ControleFluxoLeitor};
}

std::string textoIndisponivel(const std::string& porta) {
    return "Porta de Comunicação parametrizada \"" + porta + "\" não existe ou está indisponível.";
}

// Opens the port on its current settings when it exists; a warning otherwise.
bool abrePortaExistente(io::SerialPort& porta, const io::PortMap& mapa) {
    const std::string nome = porta.portName().toStdString();
    // Tested before opening, so that a missing or busy port gets the message with its parametrized
    // name.
    if (!detail::portaExiste(mapa, nome)) {
        aviso(textoIndisponivel(nome));
        return false;
    }
    if (!porta.open(mapa)) return false;
    porta.clear();
    return true;
}

// The serial settings from PORT.INI, when the settings folder may be used.
void carregaArquivo(const QString& arquivo, io::SerialPort& porta) {
    if (!arquivo.isEmpty()) io::loadSerialSettings(arquivo, porta.settings());
}

bool configuraSerialBalanca(io::SerialPort& porta, const TParametrizacaoPeriferico& p) {
    // Kept in a variable for both the settings and the port map: a second call could show the
    // refusal warning twice.
    const QString arquivo = arquivoPortas();
    if (p.Parametrizado)
        aplica(porta.settings(), serialBalanca(p), kVelocidadesBalanca);
    else
        carregaArquivo(arquivo, porta);
    // Without parameters the port stays closed even when the file names one: the scale's
    // port must come from the workstation's parameters.
    if (p.PortaComunicacao.empty()) return false;
    // Needed after carregaArquivo, whose file may name another port; the name in the record wins.
    porta.setPortName(QString::fromStdString(p.PortaComunicacao));
    return abrePortaExistente(porta, io::PortMap(arquivo));
}

std::string enderecoRede(const io::NetworkLink& conexao) {
    return conexao.host().toStdString() + ":" + std::to_string(conexao.port());
}

void configuraRedeBalanca(io::NetworkLink& conexao, const TParametrizacaoPeriferico& p) {
    // abort() inside close() is immediate, so no settling wait is needed before reopening.
    conexao.close();
    conexao.setHost(QString::fromStdString(p.balancaIP));
    conexao.setPort(p.balancaIpPorta);
    // Success here means only that the attempt has begun, not that the link is up.
    if (!conexao.open())
        aviso("Não foi possível abrir a porta de comunicação \"" + enderecoRede(conexao) + "\r" +
              conexao.errorString().toStdString());
}

}  // namespace

namespace detail {

QString arquivoPortas() {
    std::string recusa;
    // The reason for a refusal comes back through the argument, and only a non-empty one raises a
    // warning.
    const QString arquivo = ArquivoPortas(&recusa);
    if (!recusa.empty()) aviso(recusa);
    return arquivo;
}

io::PortMap mapaPortas() {
    return io::PortMap(arquivoPortas());
}

bool portaExiste(const io::PortMap& mapa, const std::string& nome) {
    return io::portAvailable(mapa.devicePath(QString::fromStdString(nome)));
}

void aviso(const std::string& texto) {
    ui::dialogs().messageBox(ui::MessageKind::Warning, ".:: Advertência ::.",
                             QString::fromStdString(texto), ui::Ok);
}

}  // namespace detail

bool ConfiguraPortaBalanca(QObject* componente, const TParametrizacaoPeriferico& parametros) {
    // Must come before the new settings are applied: closing an open port writes its current
    // settings to PORT.INI, and these would otherwise be the new ones. A null component passes
    // through and ends at the unknown-device warning.
    FechaDispositivo(componente);
    if (auto* porta = qobject_cast<io::SerialPort*>(componente))
        return configuraSerialBalanca(*porta, parametros);
    if (auto* conexao = qobject_cast<io::NetworkLink*>(componente)) {
        configuraRedeBalanca(*conexao, parametros);
        // False although nothing may have failed: the connection is still being made, so the
        // caller has to ask VerificaConexaoBalanca.
        return false;
    }
    aviso("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!");
    return false;
}

bool ConfiguraPortaLeitor(io::SerialPort& porta, io::PacketFramer& pacote,
                          const TParametrizacaoPeriferico& p) {
    FechaDispositivo(&porta);
    const QString arquivo = arquivoPortas();
    if (p.Parametrizado)
        aplica(porta.settings(), serialLeitor(p), kVelocidadesLeitor);
    else
        carregaArquivo(arquivo, porta);
    // The framer gets its port and both delimiters before the port opens, so the first bytes
    // already meet a complete setup.
    pacote.setPort(&porta);
    pacote.setStartString(io::toAnsi(QString::fromStdString(p.StringInicioLeitor)));
    pacote.setStopString(io::toAnsi(QString::fromStdString(p.StringFimLeitor)));
    return abrePortaExistente(porta, io::PortMap(arquivo));
}

io::SerialSettings ConfiguracaoSerialLeitor(const TParametrizacaoPeriferico& p) {
    // Starts from default settings, not from PORT.INI, so a baud rate or data bits that aplica
    // refuses leave the default value.
    io::SerialSettings s;
    aplica(s, serialLeitor(p), kVelocidadesLeitor);
    return s;
}

io::SerialSettings ConfiguracaoSerialBalanca(const TParametrizacaoPeriferico& p) {
    io::SerialSettings s;
    aplica(s, serialBalanca(p), kVelocidadesBalanca);
    return s;
}

std::string TextoPortaIndisponivel(const std::string& porta) {
    return textoIndisponivel(porta);
}

bool VerificaConexaoBalanca(io::NetworkLink& conexao) {
    if (conexao.isConnecting()) {
        // Whichever comes first ends the wait: connected, failed or 600 ms. Other events of this
        // thread are also handled meanwhile, so handlers may run before this function returns.
        // Destroying the loop drops the connections and the pending timer.
        QEventLoop espera;
        QObject::connect(&conexao, &io::NetworkLink::connected, &espera, &QEventLoop::quit);
        QObject::connect(&conexao, &io::NetworkLink::failed, &espera, &QEventLoop::quit);
        QTimer::singleShot(600, &espera, &QEventLoop::quit);
        espera.exec();
    }
    // The state of the link decides, not the signal that ended the wait; a link that was never
    // started also ends in the warning.
    if (conexao.isActive()) return true;
    aviso(textoIndisponivel(enderecoRede(conexao)));
    return false;
}

void FechaDispositivo(QObject* componente) {
    if (auto* porta = qobject_cast<io::SerialPort*>(componente)) {
        // A port already closed returns here, so its settings are not saved.
        if (!porta->isOpen()) return;
        GravaConfiguracaoPorta(*porta, "", "PORT.INI");
        porta->clear();
        porta->close();
    } else if (auto* conexao = qobject_cast<io::NetworkLink*>(componente)) {
        conexao->close();
    }
}

// Saving to a refused settings folder is skipped without a word: reading it warns already.
void GravaConfiguracaoPorta(const io::SerialPort& porta, const std::string& pasta,
                            const std::string& arquivo) {
    if (!pasta.empty()) {
        // Folder and file name are joined as they are, so `pasta` must end with a separator.
        io::storeSerialSettings(QString::fromStdString(pasta + arquivo), porta.settings());
        return;
    }
    const std::string pastaConfiguracao = PastaConfiguracao();
    // Called without the argument that receives the reason, so an empty path is the only sign of a
    // refusal.
    if (ArquivoPortas().isEmpty()) return;
    const QString destino = QString::fromStdString(pastaConfiguracao + arquivo);
    io::storeSerialSettings(destino, porta.settings());
    // Kept private, so that the next reading does not refuse it.
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

bool PortaExiste(const std::string& nome) {
    // Reads the port map on each call, which can show a warning; code that checks many ports
    // should read it once and use detail::portaExiste.
    return detail::portaExiste(detail::mapaPortas(), nome);
}

}  // namespace veska::devices
