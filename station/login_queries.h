#pragma once

// The statements of the station's login window.
namespace veska::station::sql {

extern const char* const kDireitos;
extern const char* const kLinha;
extern const char* const kLinhaPadrao;
extern const char* const kProcesso;
extern const char* const kDireitosUsuarioEstorno;
extern const char* const kProducaoPorLocal;
extern const char* const kLocalProducao;
extern const char* const kGravaPortaImpressora;
extern const char* const kOrdemProducaoAtiva;

}  // namespace veska::station::sql
