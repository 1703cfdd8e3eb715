#include <stdexcept>

#include "labels/label_engine.h"

namespace veska::labels {

void TGeraEtiquetaTesteira::ValidaEtiqueta() {
    throw std::logic_error("ValidaEtiqueta: not built yet");
}

}  // namespace veska::labels
