#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// Colours and fonts shared by the message windows.
namespace veska::host {

inline const QColor kNavy{0, 0, 128};
inline const QColor kDarkRed{191, 0, 0};  // the windows' colour value 191

QFont styledFont(const QString& family, bool bold, int pointSize = 0);  // 0 keeps the size
void setFontSize(QWidget& widget, int pointSize);
void setTextColor(QWidget& widget, const QColor& color);
void setBackgroundColor(QWidget& widget, const QColor& color);

}  // namespace veska::host
