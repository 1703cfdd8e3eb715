#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The workstation's print-port file ".\PORT.INI" of the process's current folder (not the
// settings folder's PORT.INI of the devices): one line "[PORTA] " followed by the port text.
namespace veska::devices {

inline constexpr const char* kArquivoPortaImpressao = "PORT.INI";

// The port texts offered in the port boxes; any other text may be typed.
QStringList PortasImpressaoOferecidas();
// The file's first line from its eighth character, trimmed; nothing when there is no file.
std::optional<QString> LePortaImpressao(const QString& arquivo = kArquivoPortaImpressao);
// Replaces the file with "[PORTA] " and the port, without a line end.
void GravaPortaImpressao(const QString& porta, const QString& arquivo = kArquivoPortaImpressao);

}  // namespace veska::devices
