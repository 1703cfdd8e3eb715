/*
 * Fits a Qt font to a height and character width in dots, breaks the text into lines and paints
 * them. The constructor does the measuring, and in a fixed order: font size and horizontal scale
 * must stand before wrap, which measures words with them. drawText then places the box by the
 * layout's size and ascent and paints it.
 */
#include "zpl_text.h"

#include <QFontMetricsF>
#include <algorithm>

#include "zpl_paint.h"

namespace veska::labels::zpl {

TextLayout::TextLayout(const Font& font, const std::optional<FieldBlock>& block,
                       const QString& text)
    : height_(font.height), block_(block) {
    const bool proportional = font.name == '0';
    font_ = QFont(proportional ? "DejaVu Sans Condensed" : "DejaVu Sans Mono");
    font_.setBold(proportional);
    font_.setStyleStrategy(QFont::NoAntialias);
    constexpr int kReference = 1000;
    // A large trial size gives a precise ratio of cell to pixel size: with a cell of 1200, height
    // 30 becomes 30 * 1000 / 1200 = 25 pixels.
    font_.setPixelSize(kReference);
    const QFontMetricsF reference(font_);
    const qreal cell = reference.ascent() + reference.descent();
    font_.setPixelSize(std::max(1, qRound(font.height * kReference / cell)));
    const QFontMetricsF metrics(font_);
    // Font 0 keeps its natural proportions when width equals height; height 30 with width 15
    // halves it. The other fonts stretch an 'M' to the width.
    const qreal natural = proportional ? font.height : metrics.horizontalAdvance('M');
    xScale_ = natural > 0 ? std::max(1, font.width) / natural : 1.0;
    ascent_ = metrics.ascent();
    if (block_)
        wrap(text);
    else
        lines_ << text;
}

qreal TextLayout::width(const QString& text) const {
    return QFontMetricsF(font_).horizontalAdvance(text) * xScale_;
}

void TextLayout::wrap(const QString& text) {
    for (const QString& paragraph : text.split("\\&")) {
        QString line;
        for (const QString& word : paragraph.split(' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + ' ' + word;
            // A single word wider than the block is not split but gets a line to itself.
            if (!line.isEmpty() && width(longer) > block_->width) {
                lines_ << line;
                line = word;
            } else {
                line = longer;
            }
        }
        // An empty paragraph still adds its line, so "A\&\&B" takes three.
        lines_ << line;
    }
    if (lines_.size() > block_->lines) lines_.resize(block_->lines);
}

QSizeF TextLayout::size() const {
    const int spacing = block_ ? block_->spacing : 0;
    // Spacing lies between lines, not after the last: three lines of 30 with spacing 5 take 35 * 3
    // - 5 = 100 dots.
    return {block_ ? block_->width : width(lines_.value(0)),
            static_cast<qreal>((height_ + spacing) * lines_.size() - spacing)};
}

qreal TextLayout::lineStart(const QString& line) const {
    if (!block_) return 0;
    const qreal free = block_->width - width(line);
    if (block_->justify == 'C') return free / 2;
    if (block_->justify == 'R') return free;
    return 0;
}

void TextLayout::paint(QPainter& painter) const {
    painter.save();
    painter.scale(xScale_, 1);
    painter.setFont(font_);
    const int advance = height_ + (block_ ? block_->spacing : 0);
    for (int i = 0; i < lines_.size(); ++i)
        painter.drawText(QPointF(lineStart(lines_[i]) / xScale_, i * advance + ascent_), lines_[i]);
    painter.restore();
}

void drawText(QPainter& painter, const Field& field, const QString& text) {
    const TextLayout layout(field.font, field.block, text);
    placeField(painter, field.placement, layout.size(), {0, layout.ascent()});
    layout.paint(painter);
}

}  // namespace veska::labels::zpl
