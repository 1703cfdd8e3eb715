#pragma once

#include <string>

namespace veska::ui {

// The folder of the process's executable: the host's, not the library's, when the library
// runs inside a host.
std::string executableFolder();

}  // namespace veska::ui
