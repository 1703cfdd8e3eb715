#pragma once

namespace veska::station {

class TF_ImpressaoEtiquetas;

// Creates the station's production stop window and fills the station's stop steps: F12,
// the start of the control at show and its move to another line, and the order of each
// accepted product.
void instalaControleParadas(TF_ImpressaoEtiquetas& estacao);

}  // namespace veska::station
