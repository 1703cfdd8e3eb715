/*
 * Declares the login's SQL statements. The two joined from pieces are std::string objects filled
 * at program start; the others are plain literals.
 */
#pragma once

#include <string>

// The statements of the station's login window.
namespace veska::station::sql {

extern const char* const kDireitos;
extern const std::string kLinha;
extern const std::string kLinhaPadrao;
extern const char* const kProcesso;
extern const char* const kDireitosUsuarioEstorno;
extern const char* const kProducaoPorLocal;
extern const char* const kLocalProducao;
extern const char* const kGravaPortaImpressora;
extern const char* const kOrdemProducaoAtiva;

}  // namespace veska::station::sql
