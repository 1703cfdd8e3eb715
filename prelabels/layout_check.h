#pragma once

#include <QString>
#include <optional>

#include "labels/label_request.h"

namespace veska::db {
class Query;
}

namespace veska::prelabels {

// A pre-label request for the layout: printed only, nothing recorded or checked, one label,
// to the window's port. The caller fills the box number and pieces.
labels::TEtiqueta pedidoPreEtiqueta(const db::Query& layout, const QString& porta);

// Opens `Q_Layout` for the layout id; false, after the operator was told, when the layout is
// missing or inactive.
bool layoutAtivo(db::Query& Q_Layout, const db::Variant& idLayout);

// Asks the operator whether to send the chosen labels to the printer.
bool confirmaEnvioImpressora();

}  // namespace veska::prelabels
