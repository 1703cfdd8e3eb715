#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>

#include "zpl_field.h"

// What every kind of field shares when it is painted: the transform that places its box and
// the ink it is painted with.
namespace veska::labels::zpl {

// Moves the painter so that the field's box, `size` in its own unturned coordinates, lands
// where its placement says. `typesetAnchor` is the point of the box that ^FT puts on the
// origin (a text's baseline start, a barcode's bottom-left corner).
void placeField(QPainter& painter, const Placement& placement, QSizeF size, QPointF typesetAnchor);

// Black ink, or white for ^GB's "W"; a reversed field (^FR) inverts what lies beneath it.
void setInk(QPainter& painter, bool reverse, bool white = false);
QColor inkColor(const QPainter& painter);

}  // namespace veska::labels::zpl
