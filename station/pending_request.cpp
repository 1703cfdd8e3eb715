// temporary: defined by another branch
#include "station/station_window.h"

namespace veska::station {

void TF_ImpressaoEtiquetas::ConfiguraDataImpressao() {}
void TF_ImpressaoEtiquetas::AdrockSpinEdit1Exit() {}

}  // namespace veska::station
