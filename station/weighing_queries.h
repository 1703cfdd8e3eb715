#pragma once

namespace veska::station::sql {

// Statements of the station's weighing, confirmation and production lot.
extern const char* const kBuscaLote;
extern const char* const kBuscaLoteOP;
extern const char* const kParametroLote;
extern const char* const kDiasLimiteProducao;

}  // namespace veska::station::sql
