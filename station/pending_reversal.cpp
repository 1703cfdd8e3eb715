// temporary: defined by another branch
#include "station/station_window.h"

namespace veska::station {

void TF_ImpressaoEtiquetas::habilitarPallet(int) {}
void TF_ImpressaoEtiquetas::ImprimeEtiquetaPallet(double) {}

}  // namespace veska::station
