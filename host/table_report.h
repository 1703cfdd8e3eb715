#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "forms/report.h"

namespace veska::host {

// What a tabular listing prints: a title, heading lines, column titles with their relative
// widths, the rows and a closing line under them; a logo, when there is one, at the top right.
struct TableReportContent {
    QString title;
    QStringList heading;
    QStringList columns;
    std::vector<int> widths;  // one weight a column
    std::vector<QStringList> rows;
    QString footer;
    QImage logo;
};

// A listing with the heading and the column titles on every page, cells cut to their column,
// the footer after the last row and "Página n de m" at the foot of each page.
class TableReport : public forms::Report {
  public:
    explicit TableReport(TableReportContent content);
    void print(QPrinter& printer) override;

  private:
    TableReportContent content_;
};

}  // namespace veska::host
