#pragma once

#include <QString>

namespace veska::station {

// A text of the station's windows in the chosen language.
QString traduz(const char* texto);

// A question with Yes and No; true on Yes.
bool pergunta(const QString& texto);

// The plain message boxes of the station's windows.
void aviso(const QString& texto);
void erro(const QString& texto);

}  // namespace veska::station
