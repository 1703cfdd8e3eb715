/*
 * Draws a titled listing of text rows onto a printer, page by page, working out the page count
 * before the first page so that each footer can name the total.
 */
#include "demo_report.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

namespace veska::forms {

ListingReport::ListingReport(QString title, std::vector<QString> rows)
    : title_(std::move(title)), rows_(std::move(rows)) {}

// Row 8, for example, reads Caixa 1008, Linha 3 (1 + 8 % 3) and 11.000 kg (10 + 8 * 0.125).
ListingReport ListingReport::demo(int rows) {
    std::vector<QString> lines;
    for (int row = 1; row <= rows; ++row) {
        lines.push_back(QString("%1  Caixa %2  Linha %3  %4 kg")
                            .arg(row, 4)
                            .arg(1000 + row)
                            .arg(1 + row % 3)
                            .arg(10.0 + row * 0.125, 0, 'f', 3));
    }
    return ListingReport("Relatório de demonstração", std::move(lines));
}

void ListingReport::print(QPrinter& printer) {
    QPainter painter(&printer);
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect page(0, 0, area.width(), area.height());
    QFont font("Sans", 10);
    painter.setFont(font);
    const int line = painter.fontMetrics().height() * 3 / 2;
    // Four line heights are kept back for the title, its rule and the footer; the minimum of 1
    // keeps the division below valid on a tiny page.
    const int perPage = std::max(1, page.height() / line - 4);
    // Rounds up, so 120 rows at 50 a page give (120 + 49) / 50 = 3 pages; an empty listing still
    // prints one.
    const int pages = std::max<int>(1, (int(rows_.size()) + perPage - 1) / perPage);
    for (int number = 1; number <= pages; ++number) {
        if (number > 1) printer.newPage();
        painter.drawText(page.left(), line, title_);
        painter.drawLine(page.left(), line * 3 / 2, page.right(), line * 3 / 2);
        const int first = (number - 1) * perPage;
        for (int at = first; at < std::min<int>(first + perPage, int(rows_.size())); ++at) {
            painter.drawText(page.left(), line * (3 + at - first), rows_[at]);
        }
        painter.drawText(page.left(), page.bottom() - line / 2,
                         QString("Página %1 de %2").arg(number).arg(pages));
    }
}

}  // namespace veska::forms
