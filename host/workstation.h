#pragma once

#include <string>

namespace veska::host {

// The workstation's name as the suite records it: the remote-desktop client's name when
// it is usable, else the computer's own name; upper case.
std::string NomeTerminal();
// The folder for temporary files, with its trailing separator.
std::string PastaTemporaria();

}  // namespace veska::host
