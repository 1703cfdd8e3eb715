#pragma once

#include <QPainter>
#include <QString>

#include "zpl_field.h"

namespace veska::labels::zpl {

// Paints a barcode field, its symbol encoded by libzint: ^BC Code 128, ^BE EAN-13, ^B2
// Interleaved 2 of 5, ^B3 Code 39, ^BQ QR Code, ^BX Data Matrix; each module is drawn as
// whole dots. Returns the reason when the data cannot be encoded (nothing is painted then).
QString drawBarcode(QPainter& painter, const Field& field, const QString& data);

}  // namespace veska::labels::zpl
