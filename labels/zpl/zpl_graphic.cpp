/*
 * Turns a graphic command's parameters into filled paths on the label. drawGraphic works out the
 * shape's size, has placeField move the painter there, sets the ink and only then paints, so the
 * shape functions draw from (0, 0) and take their colour from the painter's brush. Borders are
 * filled areas between two paths, not pen strokes, which keeps them inside the stated size.
 */
#include "zpl_graphic.h"

#include <QPainterPath>
#include <algorithm>

#include "zpl_commands.h"
#include "zpl_paint.h"

namespace veska::labels::zpl {
namespace {

constexpr int kMaxDots = 32000;

// The area between an outer shape and the same shape shrunk by the thickness.
void fillRing(QPainter& painter, const QPainterPath& outer, const QPainterPath& inner) {
    QPainterPath ring = outer;
    ring.addPath(inner);  // odd-even fill leaves the inside empty
    ring.setFillRule(Qt::OddEvenFill);
    painter.fillPath(ring, inkColor(painter));
}

void box(QPainter& painter, const Params& p) {
    const int thickness = p.integer(2, 1, 1, kMaxDots);
    // A side shorter than the border grows to it: width 1 with thickness 4 gives a bar 4 dots
    // wide.
    const int w = std::max(thickness, p.integer(0, thickness, 1, kMaxDots));
    const int h = std::max(thickness, p.integer(1, thickness, 1, kMaxDots));
    // Rounding counts in eighths of half the shorter side: 100 by 60 dots with rounding 4 gives 4
    // / 8 * 60 / 2 = 15 dots.
    const qreal radius = p.integer(4, 0, 0, 8) / 8.0 * std::min(w, h) / 2;
    QPainterPath outer, inner;
    outer.addRoundedRect(0, 0, w, h, radius, radius);
    const int innerW = w - 2 * thickness, innerH = h - 2 * thickness;
    // Without room inside, the inner path stays empty and the ring fills solid: height 20 with
    // thickness 10 leaves 0.
    if (innerW > 0 && innerH > 0) {
        // The inner corners lose the border's thickness, so the border stays even round the curve;
        // they turn square once it reaches the radius.
        const qreal innerRadius = std::max<qreal>(0, radius - thickness);
        inner.addRoundedRect(thickness, thickness, innerW, innerH, innerRadius, innerRadius);
    }
    fillRing(painter, outer, inner);
}

void circle(QPainter& painter, const Params& p) {
    const int d = p.integer(0, 3, 3, 4095);
    const int thickness = p.integer(1, 1, 1, 4095);
    QPainterPath outer, inner;
    outer.addEllipse(0, 0, d, d);
    if (d > 2 * thickness)
        inner.addEllipse(thickness, thickness, d - 2 * thickness, d - 2 * thickness);
    fillRing(painter, outer, inner);
}

// Fills a parallelogram whose thickness is measured horizontally, not across the slope. Width 50,
// height 30, thickness 5, rising: (0, 30), (45, 0), (50, 0), (5, 30).
void diagonal(QPainter& painter, const Params& p, int w, int h) {
    const int thickness = std::min(w, p.integer(2, 1, 1, kMaxDots));
    const bool rising = p.letter(4, 'R') != 'L';
    const qreal left = rising ? h : 0;  // where the line starts and ends (y grows downwards)
    const qreal right = rising ? 0 : h;
    QPainterPath line;
    line.moveTo(0, left);
    line.lineTo(w - thickness, right);
    line.lineTo(w, right);
    line.lineTo(thickness, left);
    line.closeSubpath();
    painter.fillPath(line, inkColor(painter));
}

// Reads the same parameters with the same defaults and limits as the shape functions; if they
// differ, the box that is placed no longer matches the shape painted.
QSizeF graphicSize(const GraphicCommand& command, const Params& p) {
    if (command.type == 'C') {
        const int d = p.integer(0, 3, 3, 4095);
        return {static_cast<qreal>(d), static_cast<qreal>(d)};
    }
    const int thickness = p.integer(2, 1, 1, kMaxDots);
    return {static_cast<qreal>(std::max(thickness, p.integer(0, thickness, 1, kMaxDots))),
            static_cast<qreal>(std::max(thickness, p.integer(1, thickness, 1, kMaxDots)))};
}

}  // namespace

void drawGraphic(QPainter& painter, const Field& field) {
    const GraphicCommand& command = *field.graphic;
    const Params p(command.params);
    const QSizeF size = graphicSize(command, p);
    Placement placement = field.placement;
    placement.orientation = Orientation::Normal;
    placeField(painter, placement, size, {0, size.height()});
    // A circle has one dimension instead of two, so its colour stands one parameter earlier.
    const int colourAt = command.type == 'C' ? 2 : 3;
    setInk(painter, field.reverse, p.letter(colourAt, 'B') == 'W');
    if (command.type == 'B')
        box(painter, p);
    else if (command.type == 'C')
        circle(painter, p);
    else
        diagonal(painter, p, qRound(size.width()), qRound(size.height()));
}

}  // namespace veska::labels::zpl
