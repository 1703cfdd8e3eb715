#pragma once

#include <string>

#include "platform/io/serial_port.h"

// Shared by the port operations of ports.cpp and port_detection.cpp.
namespace veska::devices::detail {

// The port map of the workstation: the settings file of the settings folder.
io::PortMap mapaPortas();
// A warning box with an OK button.
void aviso(const std::string& texto);

}  // namespace veska::devices::detail
