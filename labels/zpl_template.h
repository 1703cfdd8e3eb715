#pragma once

#include <string>

#include "labels/label_parameters.h"

namespace veska::labels {

class TGeraEtiquetaTesteira;

// Prints the engine's current label through a template layout: the layout's statement gets
// the request's parameters (and the request's additional ones), and each row it returns
// fills the ZPL template once. Any failure is shown to the operator; true when printed.
bool ImprimeLayoutModelo(TGeraEtiquetaTesteira& motor, const std::string& sqlLayout,
                         double idLayout);

// Fills the template of the workstation's printer resolution ("1" 203 dpi, "2" 300 dpi,
// "3" 600 dpi; empty = the workstation's, or "1") with every row of the layout's statement
// (or of `sqlSubstituto` when given) and sends one label per row to `porta`, recording the
// layout's use for each. Labels go in the printers' code page, or as UTF-8 when the template
// has a "<<UNICODE column>>" marker. Raises std::runtime_error with the operator's text on a fault
// of the layout or its parameters; database and port errors pass through.
bool ImprimeLayoutZPL(const TParametrosEtiquetaList& lista, const std::string& porta,
                      const std::string& sqlSubstituto, const std::string& resolucao,
                      double idLayout);

}  // namespace veska::labels
