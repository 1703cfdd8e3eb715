#pragma once

// The statements of the station window that open it and choose its scale.
namespace veska::station::sql {

extern const char* const kParametros;
extern const char* const kBalancas;
extern const char* const kListaBalanca;
extern const char* const kParametroNumeroEtiqueta;
extern const char* const kUsuario;

}  // namespace veska::station::sql
