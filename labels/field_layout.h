#pragma once

#include "labels/layout_exp.h"

namespace veska::labels {

class TGeraEtiquetaTesteira;

// Prints the engine's current label through a field-based layout: each record of the layout
// becomes a line formatted inside the database from the data statement's rows, written to a
// label file and sent to the printer, or, when a field holds hexadecimal UTF-16 text, sent
// as one UTF-8 text. A label that is not printed undoes the production entry with its
// reason, except a failed text send, which is only told. True when printed.
bool ImprimeLayoutCampos(TGeraEtiquetaTesteira& motor, const LayoutExp& layout, double idLayout);

}  // namespace veska::labels
