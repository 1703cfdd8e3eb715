#pragma once

namespace veska::station {

class TF_ImpressaoEtiquetas;

// The internal-label buffer, the internal-label check, the pre-label reading and the order
// label of the station: their steps and the order-label edit's events.
void instalaLeiturasEtiquetas(TF_ImpressaoEtiquetas& estacao);
// The order-label edit's Enter and exit.
void instalaEtiquetaOrdem(TF_ImpressaoEtiquetas& estacao);

}  // namespace veska::station
