#pragma once

#include <string>

// The statements of the station window that open it and choose its scale.
namespace veska::station::sql {

extern const char* const kParametros;
extern const std::string kBalancas;
extern const std::string kListaBalanca;
extern const char* const kParametroNumeroEtiqueta;
extern const char* const kUsuario;

}  // namespace veska::station::sql
