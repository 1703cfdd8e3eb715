/*
 * Splits a ZPL text into commands and renders each label among them into its own picture.
 * renderZpl hands every ^XA it meets to drawLabel, which finds the label's end, sizes the picture,
 * feeds the commands to a LabelFormat and returns the position to go on from. Warnings of all
 * these steps gather in one list. stackLabels works on finished pictures only.
 */
#include "zpl_render.h"

#include <algorithm>
#include <cmath>

#include "zpl_commands.h"
#include "zpl_format.h"

namespace veska::labels::zpl {
namespace {

using Commands = std::vector<Command>;

bool is(const Command& c, const char* name) {
    return c.prefix == '^' && c.name == name;
}

// ^PW and ^LL size the whole label wherever they stand in it: read before it is drawn.
QSize labelSize(Commands::const_iterator from, Commands::const_iterator to, int dpi,
                QStringList& warnings) {
    // At 203 dpi this is 812 by 1218 dots.
    QSize size(4 * dpi, 6 * dpi);
    for (auto c = from; c != to; ++c) {
        // The size so far serves as the default, so the last ^PW or ^LL with a value wins.
        if (is(*c, "PW")) size.setWidth(Params(c->params).integer(0, size.width(), 2, 32000));
        if (is(*c, "LL")) size.setHeight(Params(c->params).integer(0, size.height(), 1, 32000));
    }
    const QSize bound(8 * dpi, 12 * dpi);
    if (size.width() > bound.width() || size.height() > bound.height())
        warnings << QString("label of %1 x %2 dots drawn as %3 x %4")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(std::min(size.width(), bound.width()))
                        .arg(std::min(size.height(), bound.height()));
    return size.boundedTo(bound);
}

QImage blankLabel(QSize size, int dpi) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Qt records resolution per metre: 203 dpi becomes 203 / 0.0254 = 7992.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    return picture;
}

// Draws one label from the ^XA at `start`; returns where it ended (after its ^XZ).
Commands::const_iterator drawLabel(Commands::const_iterator start, Commands::const_iterator end,
                                   int dpi, RenderedLabels& out) {
    // A second ^XA before the ^XZ does not start a new label; it reaches the format like any other
    // command.
    const auto close = std::find_if(start, end, [](const Command& c) { return is(c, "XZ"); });
    QImage picture = blankLabel(labelSize(start, close, dpi, out.warnings), dpi);
    {
        // The format paints on the picture through its own QPainter, so it has to be gone before
        // the picture is moved out below.
        LabelFormat format(picture, out.warnings);
        for (auto c = std::next(start); c != close; ++c) format.apply(*c);
        format.finish();
    }
    out.labels.push_back(std::move(picture));
    if (close == end) {
        out.warnings << "label not closed by ^XZ";
        return end;
    }
    return std::next(close);
}

}  // namespace

RenderedLabels renderZpl(QByteArrayView zpl, int dpi) {
    dpi = std::clamp(dpi, 100, 600);
    RenderedLabels out;
    const Commands commands = splitCommands(zpl);
    auto c = commands.cbegin();
    // Both branches advance by at least one command, so the loop ends on any input.
    while (c != commands.cend()) {
        if (is(*c, "XA")) {
            c = drawLabel(c, commands.cend(), dpi, out);
            continue;
        }
        out.warnings << c->text() + ": outside a label (^XA ... ^XZ), not drawn";
        ++c;
    }
    return out;
}

QImage stackLabels(const std::vector<QImage>& labels) {
    constexpr int kGap = 16;
    int width = 0, height = 0;
    for (const QImage& label : labels) {
        width = std::max(width, label.width());
        // The gap counts from the second label on: heights 100 and 50 give 100 + 16 + 50 = 166.
        height += label.height() + (height > 0 ? kGap : 0);
    }
    if (labels.size() == 1) return labels.front();
    // At least one dot each way, since a QPainter cannot paint on a null image: no labels give a
    // single grey dot.
    QImage stack(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    stack.fill(Qt::gray);
    QPainter painter(&stack);
    int top = 0;
    for (const QImage& label : labels) {
        painter.drawImage(0, top, label);
        top += label.height() + kGap;
    }
    return stack;
}

}  // namespace veska::labels::zpl
