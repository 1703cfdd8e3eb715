#include <stdexcept>

#include "labels/label_engine.h"

namespace veska::labels {

std::string TGeraEtiquetaTesteira::GeraNumeroCaixa() {
    throw std::logic_error("GeraNumeroCaixa: not built yet");
}

}  // namespace veska::labels
