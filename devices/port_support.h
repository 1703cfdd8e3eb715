#pragma once

#include <string>

#include "platform/io/serial_port.h"

// Shared by the port operations of ports.cpp and port_detection.cpp.
namespace veska::devices::detail {

// PORT.INI of the settings folder; empty, after a warning, when the folder is refused.
QString arquivoPortas();
// The port map of the workstation: the [Mapa] of PORT.INI, or the default devices when the
// settings folder is refused (after a warning).
io::PortMap mapaPortas();
bool portaExiste(const io::PortMap& mapa, const std::string& nome);
// SondaPorta with the port map read once by the caller.
std::string sondaPorta(io::SerialPort& porta, const std::string& nome, const io::PortMap& mapa);
// A warning box with an OK button.
void aviso(const std::string& texto);

}  // namespace veska::devices::detail
