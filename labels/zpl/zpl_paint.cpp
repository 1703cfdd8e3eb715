/*
 * Prepares the painter for one field: where its box lands, how it is turned and which ink it gets.
 * The settings stay on the painter, and each call replaces those of the field before.
 */
#include "zpl_paint.h"

namespace veska::labels::zpl {

void placeField(QPainter& painter, const Placement& placement, QSizeF size, QPointF typesetAnchor) {
    painter.resetTransform();
    painter.translate(placement.origin);
    const qreal w = size.width();
    const qreal h = size.height();
    // The turned box's top-left corner sits on a ^FO origin.
    if (!placement.typeset) {
        // Turning about the origin swings the box away from it, so it is shifted first: a 100 by
        // 20 box turned by 90 degrees covers x from -20 to 0, and moving by h = 20 brings it back.
        switch (placement.orientation) {
            case Orientation::Normal:
                break;
            case Orientation::Rotated:
                painter.translate(h, 0);
                break;
            case Orientation::Inverted:
                painter.translate(w, h);
                break;
            case Orientation::Bottom:
                painter.translate(0, w);
                break;
        }
    }
    painter.rotate(90.0 * static_cast<int>(placement.orientation));
    // Comes after the rotation, so the anchor is in the box's unturned coordinates.
    if (placement.typeset) painter.translate(-typesetAnchor);
}

void setInk(QPainter& painter, bool reverse, bool white) {
    painter.setCompositionMode(reverse ? QPainter::RasterOp_SourceXorDestination
                                       : QPainter::CompositionMode_SourceOver);
    // XOR with white flips every colour bit; black would change nothing.
    const QColor ink = reverse || white ? Qt::white : Qt::black;
    painter.setPen(ink);
    painter.setBrush(ink);
}

QColor inkColor(const QPainter& painter) {
    return painter.brush().color();
}

}  // namespace veska::labels::zpl
