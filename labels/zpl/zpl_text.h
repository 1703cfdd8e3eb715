#pragma once

#include <QFont>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <optional>

#include "zpl_field.h"

namespace veska::labels::zpl {

// A text laid out with Qt's fonts scaled to the ZPL font: the font's height in dots is the
// text's cell (ascent and descent), its width the character width. Font 0 is a bold condensed
// sans serif, every other font a monospaced one. A field block (^FB) wraps the words within
// its width ("\&" breaks a line), justifies them and keeps at most its lines.
class TextLayout {
  public:
    TextLayout(const Font& font, const std::optional<FieldBlock>& block, const QString& text);
    QSizeF size() const;
    qreal ascent() const { return ascent_; }
    // Paints with the box's top-left corner at the painter's origin.
    void paint(QPainter& painter) const;

  private:
    qreal width(const QString& text) const;
    void wrap(const QString& text);
    qreal lineStart(const QString& line) const;

    QFont font_;
    qreal xScale_ = 1;
    qreal ascent_ = 0;
    int height_;
    std::optional<FieldBlock> block_;
    QStringList lines_;
};

// A text field painted where its placement puts it.
void drawText(QPainter& painter, const Field& field, const QString& text);

}  // namespace veska::labels::zpl
