#include <stdexcept>

#include "labels/label_engine.h"

namespace veska::labels {

void TGeraEtiquetaTesteira::InsereLoteEntrada() {
    throw std::logic_error("InsereLoteEntrada: not built yet");
}
void TGeraEtiquetaTesteira::VinculaLotesAbate() {
    throw std::logic_error("VinculaLotesAbate: not built yet");
}
void TGeraEtiquetaTesteira::AtualizaPrateleira() {
    throw std::logic_error("AtualizaPrateleira: not built yet");
}
void TGeraEtiquetaTesteira::DesfazLancamento(const std::string&) {
    throw std::logic_error("DesfazLancamento: not built yet");
}

}  // namespace veska::labels
