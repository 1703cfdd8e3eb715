#pragma once

namespace veska::station::lotes {

// Statements of the operator's lot change and of the slaughter-lot grid.
extern const char* const kValidaLote;
extern const char* const kFuncionario;
extern const char* const kFuncionarioLiberacao;
extern const char* const kLoteDefinitivo;
extern const char* const kParametroLoteDialogo;
extern const char* const kLoteAbateOrdemProducao;
extern const char* const kUltimoLoteInformado;
extern const char* const kResumoLote;
extern const char* const kDestinoLoteAbate;

}  // namespace veska::station::lotes
