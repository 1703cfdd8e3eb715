#pragma once

#include "platform/db/query.h"

// The statements of the production stop window.
namespace veska::stops::sql {

extern const char* const kControleParadaProducao;  // the workstation's open stops
extern const db::UpdateSql kUpdControleParadaProducao;
extern const char* const kCategoriaParada;
extern const char* const kCategoriaParadaMotivo;
extern const char* const kParametros;
extern const char* const kPesquisaOPAtivaSaidaProducao;
extern const char* const kNomeAlias;  // the workstation's display name in the company

}  // namespace veska::stops::sql
