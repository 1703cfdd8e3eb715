#pragma once

#include <optional>
#include <string>

#include "platform/db/variant.h"

namespace veska::labels {

// A traced receiving item: what was received and what has been produced from it.
struct TRastreioOrigem {
    double idOrdemRecebimento = 0;
    db::TDateTime dataRecebimento;
    double idRastreioOrigem = 0;
    double pesoRecepcionado = 0;
    double pesoProduzido = 0;
    double saldoProduzir = 0;
    std::string unidadeMedida;
};

// Loads the traced receiving item on "Data_Base"; nothing when it does not exist or is
// ignored. A failing statement raises db::DatabaseError.
std::optional<TRastreioOrigem> CarregaRastreioOrigem(const db::Variant& idRastreioOrigem);

}  // namespace veska::labels
