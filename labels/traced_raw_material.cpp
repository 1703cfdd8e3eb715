#include "labels/traced_raw_material.h"

#include <stdexcept>

namespace veska::labels {

std::optional<double> quantidadePcRestante(const std::string&, double, const std::string&) {
    throw std::logic_error("quantidadePcRestante: not built yet");
}

}  // namespace veska::labels
