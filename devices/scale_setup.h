#pragma once

#include "devices/device_parameters.h"
#include "devices/scale.h"
#include "devices/weighing_state.h"

namespace veska::devices {

// The configurable decoder set up from a workstation's parameters, as the station does for
// its scale.
TBalanca balancaDaEstacao(const TParametrizacaoPeriferico& p);
// The scale settings the readers use, copied from the workstation's parameters.
ScaleReaderSettings leituraDaEstacao(const TParametrizacaoPeriferico& p);

}  // namespace veska::devices
