#pragma once

#include <QPainter>

#include "zpl_field.h"

namespace veska::labels::zpl {

// Paints a graphic field: ^GB box (width, height, border thickness, colour, rounding 0-8),
// ^GC circle (diameter, thickness, colour), ^GD diagonal line (width, height, thickness,
// colour, 'R' rising to the right or 'L'). A border as thick as half the box fills it.
void drawGraphic(QPainter& painter, const Field& field);

}  // namespace veska::labels::zpl
