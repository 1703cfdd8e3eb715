/*
 * Paints a paged listing on a QPrinter. Printing measures the font first, derives the line height
 * from it, then the space above the table and the number of rows a page can take. Every page
 * repeats the title, logo, heading and column titles before its own slice of rows. Titles and
 * cells get their positions from the same weights, so they line up from page to page.
 */
#include "table_report.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <numeric>

namespace veska::host {
namespace {

// Where each column starts and how wide it is, from the weights over the page width.
std::vector<QRect> columnCells(const std::vector<int>& widths, int pageWidth, int top, int height) {
    // At least 1, so that empty or all-zero weights do not divide by zero.
    const int total = std::max(1, std::accumulate(widths.begin(), widths.end(), 0));
    std::vector<QRect> cells;
    int left = 0;
    for (int weight : widths) {
        // Whole-number division rounds down: weights 1, 1, 1 over 100 pixels give three cells of
        // 33, and the last pixel stays unused at the right.
        const int width = pageWidth * weight / total;
        cells.emplace_back(left, top, width, height);
        left += width;
    }
    return cells;
}

void drawRow(QPainter& painter, const QStringList& texts, const std::vector<QRect>& cells) {
    // One average character stays free at the right of each cell, so that neighbouring texts do
    // not touch.
    const int gap = painter.fontMetrics().averageCharWidth();
    // Stops at the shorter list: missing texts leave their cells blank, and texts beyond the last
    // column are not drawn.
    for (std::size_t col = 0; col < cells.size() && col < std::size_t(texts.size()); ++col) {
        const QRect cell = cells[col].adjusted(0, 0, -gap, 0);
        const QString text =
            painter.fontMetrics().elidedText(texts[qsizetype(col)], Qt::ElideRight, cell.width());
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

// In the top right corner, above the column titles, its proportions kept.
void drawLogo(QPainter& painter, const QImage& logo, int pageWidth, int height) {
    const QSize size = logo.size().scaled(pageWidth / 4, height, Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint(pageWidth - size.width(), 0), size), logo);
}

}  // namespace

TableReport::TableReport(TableReportContent content) : content_(std::move(content)) {}

void TableReport::print(QPrinter& printer) {
    QPainter painter(&printer);
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect page(0, 0, area.width(), area.height());
    painter.setFont(QFont("Sans", 9));
    const int line = painter.fontMetrics().height() * 3 / 2;
    const int headingLines = 2 + int(content_.heading.size());  // title, heading, column titles
    const int top = line * (headingLines + 1);
    // The last page also holds the footer line.
    const int perPage = std::max(1, (page.height() - top) / line - 2);
    const int rows = int(content_.rows.size());
    // The footer counts as one more row. With 42 rows a page, 41 rows fit on one page, while 42
    // rows need a second page that carries only the footer; no rows at all still give one page.
    const int pages = std::max(1, (rows + 1 + perPage - 1) / perPage);
    for (int number = 1; number <= pages; ++number) {
        // The painter starts on the first page, so only later pages are asked for.
        if (number > 1) printer.newPage();
        painter.drawText(QRect(0, 0, page.width(), line), Qt::AlignCenter, content_.title);
        if (!content_.logo.isNull()) drawLogo(painter, content_.logo, page.width(), top - line);
        for (int at = 0; at < content_.heading.size(); ++at)
            painter.drawText(0, line * (at + 2) - line / 3, content_.heading[at]);
        drawRow(painter, content_.columns,
                columnCells(content_.widths, page.width(), top - line, line));
        painter.drawLine(0, top, page.right(), top);
        const int first = (number - 1) * perPage;
        const int last = std::min(first + perPage, rows);
        for (int at = first; at < last; ++at)
            drawRow(painter, content_.rows[std::size_t(at)],
                    columnCells(content_.widths, page.width(), top + line * (at - first), line));
        if (number == pages) {
            const int below = top + line * (last - first);
            painter.drawLine(0, below, page.right(), below);
            painter.drawText(QRect(0, below, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                             content_.footer);
        }
        painter.drawText(
            QRect(0, page.bottom() - line, page.width(), line), Qt::AlignRight,
            QCoreApplication::translate("veska", "Página %1 de %2").arg(number).arg(pages));
    }
}

}  // namespace veska::host
