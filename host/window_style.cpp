/*
 * Builds fonts and restyles widgets. The setters change a copy of the widget's font or palette and
 * set it back, so the attributes they do not touch are kept.
 */
#include "window_style.h"

#include <QPalette>
#include <QWidget>

namespace veska::host {

QFont styledFont(const QString& family, bool bold, int pointSize) {
    QFont font(family);
    font.setBold(bold);
    if (pointSize > 0) font.setPointSize(pointSize);
    return font;
}

void setFontSize(QWidget& widget, int pointSize) {
    QFont font = widget.font();
    font.setPointSize(pointSize);
    widget.setFont(font);
}

void setTextColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    // Labels, entry fields and buttons take their text colour from different roles.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    widget.setPalette(palette);
}

void setBackgroundColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    widget.setPalette(palette);
    // Without this a plain child widget does not paint its Window colour.
    widget.setAutoFillBackground(true);
}

}  // namespace veska::host
