#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

// ZPL label text drawn as the printer would print it: one picture per label (^XA ... ^XZ), a
// pixel per printer dot, white paper and black ink. Needs a QGuiApplication (its fonts).
namespace veska::labels::zpl {

struct RenderedLabels {
    std::vector<QImage> labels;
    // What was not drawn and why: a command this renderer does not know, data a barcode
    // cannot encode, a label left open. The rest of the label is drawn all the same.
    QStringList warnings;
};

// `dpi` is the printer's resolution (203, 300, 600): it sizes a label without ^PW or ^LL
// (4 by 6 inches) and is recorded in the pictures. Any input is safe: garbage gives warnings,
// and a label's size is bounded (8 by 12 inches).
RenderedLabels renderZpl(QByteArrayView zpl, int dpi = 203);

// The labels one under another, a strip of grey between them, for one picture of a job.
QImage stackLabels(const std::vector<QImage>& labels);

}  // namespace veska::labels::zpl
