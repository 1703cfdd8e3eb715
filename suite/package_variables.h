#pragma once

#include "platform/db/connection.h"

namespace veska::suite {

// The suite's package variables: session state, one value per connection.
inline constexpr const char* kEmpresa = "VESKA.PKG_VESKA.V_EMPRESA";
inline constexpr const char* kCancelandoImpressao =
    "VESKA_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO";
inline constexpr const char* kMotivoNaoImpressao =
    "VESKA_PCP.PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO";

// Declares them with their initial values on one connection, whatever its engine (a
// server keeps them in the session, where its own routines read them).
void declarePackageVariables(db::Connection& connection);

}  // namespace veska::suite
