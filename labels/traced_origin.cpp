#include "labels/traced_origin.h"

#include <stdexcept>

namespace veska::labels {

std::optional<TRastreioOrigem> CarregaRastreioOrigem(const db::Variant&) {
    throw std::logic_error("CarregaRastreioOrigem: not built yet");
}

}  // namespace veska::labels
