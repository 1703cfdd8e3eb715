// temporary: defined by another branch
#include "station/station_window.h"

namespace veska::station {

void TF_ImpressaoEtiquetas::AbreRastreabilidade(const db::Variant&, const std::string&) {}

}  // namespace veska::station
