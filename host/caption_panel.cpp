/*
 * Draws a word-wrapped caption in the middle of a frame; setting the caption schedules the repaint
 * that shows it.
 */
#include "caption_panel.h"

#include <QPainter>

namespace veska::host {

CaptionPanel::CaptionPanel(QWidget* parent) : QFrame(parent) {}

void CaptionPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void CaptionPanel::paintEvent(QPaintEvent* event) {
    // The frame is painted first so that the text lies on top of it.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, caption_);
}

}  // namespace veska::host
