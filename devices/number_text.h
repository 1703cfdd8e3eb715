#pragma once

#include <string>

namespace veska::devices {

// The characters "0" to "9" of a text, in order.
std::string SomenteDigitos(const std::string& texto);

// A number written with "," as the decimal separator and "." between thousands
// ("1.234,5"), whatever the process-wide number format says; a text that is not such a
// number gives the default.
double TextoParaNumero(const std::string& texto, double padrao);

}  // namespace veska::devices
