#pragma once

#include <QString>
#include <string>

// The workstation's settings folder: "MIRABENT" in the account's own run-time folder
// ($XDG_RUNTIME_DIR, else ~/.veska), never in a folder that other accounts share: its
// PORT.INI maps port names to devices, so whoever can write it decides where weights come from.
namespace veska::devices {

// The settings folder with a trailing separator, created with mode 0700 when missing.
std::string PastaConfiguracao();
// "PORT.INI" of the settings folder when it may be used: the folder, and the file when there
// is one, belong to this account and no other account can write them. Otherwise empty, and
// `recusa` (when given) gets the warning for the operator. Creates nothing.
QString ArquivoPortas(std::string* recusa = nullptr);

}  // namespace veska::devices
