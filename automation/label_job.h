#pragma once

#include <string>

#include "labels/label_request.h"

namespace veska::automation {

// Runs a label request on the label engine and waits for its job: it wakes as soon as the
// job ends and looks again at least every 100 ms. The engine's operator messages are
// recorded, never shown; `falha` gets them (one per line) when the label did not print.
// True when the label printed.
bool executaEtiqueta(labels::TEtiqueta etiqueta, std::string& falha);

}  // namespace veska::automation
