#pragma once

class QPrinter;

namespace veska::forms {

// A report the preview window shows, prints and exports: it paints its pages on a printer,
// starting each page after the first with printer.newPage().
class Report {
  public:
    virtual ~Report() = default;
    virtual void print(QPrinter& printer) = 0;
};

}  // namespace veska::forms
