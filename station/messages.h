#pragma once

#include <QString>

namespace veska::station {

// The plain message boxes of the station's windows.
void aviso(const QString& texto);
void erro(const QString& texto);

}  // namespace veska::station
