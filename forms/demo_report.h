#pragma once

#include <QString>
#include <vector>

#include "forms/report.h"

namespace veska::forms {

// A plain listing report: a title and rows of text, as many pages as the rows need. The
// preview command and the tests show it.
class ListingReport : public Report {
  public:
    ListingReport(QString title, std::vector<QString> rows);
    void print(QPrinter& printer) override;
    // The listing of the demo command: `rows` numbered lines.
    static ListingReport demo(int rows);

  private:
    QString title_;
    std::vector<QString> rows_;
};

}  // namespace veska::forms
