// Renders the preview window of a demo report to a PNG file, offscreen:
//   veska-preview-demo out.png [pdf-file]
// With a second argument the report is also exported to PDF.
#include <QApplication>
#include <QPixmap>
#include <QPrintPreviewWidget>
#include <cstdio>
#include <cstdlib>

#include "forms/demo_report.h"
#include "forms/preview_window.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s out.png [out.pdf]\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    auto report = veska::forms::ListingReport::demo(120);
    veska::forms::TF_Preview preview;
    preview.resize(1024, 768);
    preview.setReport(report);
    preview.show();
    QApplication::processEvents();
    if (!preview.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    if (argc > 2) preview.exportPdf(QString::fromLocal8Bit(argv[2]));
    std::printf("%s: %d pages\n", argv[1], preview.ppViewer->pageCount());
    return 0;
}
