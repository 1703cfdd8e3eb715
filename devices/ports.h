#pragma once

#include <string>

#include "device_parameters.h"
#include "platform/io/serial_port.h"
#include "settings_folder.h"

class QObject;

namespace veska::io {
class PacketFramer;
class NetworkLink;
}  // namespace veska::io

// Opening, checking, closing and finding the serial ports and network links of a
// workstation's scale and barcode reader. Port names ("COM3") reach their devices through
// the port map of the settings file (platform/io/serial_port.h).
namespace veska::devices {

// Opens the scale's port (an io::SerialPort) or starts its network connection (an
// io::NetworkLink; then the result is false and VerificaConexaoBalanca tells). Missing or
// busy ports and unknown components are reported in warning boxes.
bool ConfiguraPortaBalanca(QObject* componente, const TParametrizacaoPeriferico& parametros);
// Opens the first barcode reader's port; the framer then delivers what arrives between the
// reader's start and end texts.
bool ConfiguraPortaLeitor(io::SerialPort& porta, io::PacketFramer& pacote,
                          const TParametrizacaoPeriferico& parametros);
// The serial settings of the first barcode reader and of the scale from the record, for a
// port that a link opens on a thread of its own.
io::SerialSettings ConfiguracaoSerialLeitor(const TParametrizacaoPeriferico& p);
io::SerialSettings ConfiguracaoSerialBalanca(const TParametrizacaoPeriferico& p);
// "Porta de Comunicação parametrizada ... não existe ou está indisponível."
std::string TextoPortaIndisponivel(const std::string& porta);
// Gives a starting network connection a moment to come up; a warning when it did not.
bool VerificaConexaoBalanca(io::NetworkLink& conexao);
// Closes a serial port (saving its settings first) or a network link; errors are ignored.
void FechaDispositivo(QObject* componente);
// Saves the port's settings in `arquivo` of `pasta` (empty: the settings folder, unless it
// is refused).
void GravaConfiguracaoPorta(const io::SerialPort& porta, const std::string& pasta,
                            const std::string& arquivo);
// True when the named port exists and no program holds it open.
bool PortaExiste(const std::string& nome);
// Opens the port on `nome` and returns the first bytes that arrive within a few reads;
// empty when nothing came or the port could not be opened. The port stays on `nome`.
std::string SondaPorta(io::SerialPort& porta, const std::string& nome);
// With detection on: finds the port the scale is sending on, COM1 to COM20 when the
// current one is silent, and stores it for the scale item when it changed.
void DetectaPortaBalanca(const TParametrizacaoPeriferico& parametros, io::SerialPort& porta);
void GravaPortaBalanca(const TParametrizacaoPeriferico& parametros, const std::string& nome);

}  // namespace veska::devices
