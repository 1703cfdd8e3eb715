#pragma once

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <map>

#include "zpl_commands.h"
#include "zpl_field.h"

namespace veska::labels::zpl {

// Draws the commands of one label, ^XA to ^XZ, into its picture: the format's settings
// (label home, default font, ^BY, code page) and the field being built up to its ^FS.
class LabelFormat {
  public:
    LabelFormat(QImage& picture, QStringList& warnings);
    void apply(const Command& command);
    // Draws a field left without ^FS when the label ends.
    void finish();

  private:
    using Handler = void (LabelFormat::*)(const Params&, const Command&);
    static const std::map<QByteArray, Handler>& handlers();

    void origin(const Params& p, const Command& c);
    void labelHome(const Params& p, const Command& c);
    void font(const Params& p, const Command& c);
    void defaultFont(const Params& p, const Command& c);
    void data(const Params& p, const Command& c);
    void fieldSeparator(const Params& p, const Command& c);
    void block(const Params& p, const Command& c);
    void reverse(const Params& p, const Command& c);
    void hex(const Params& p, const Command& c);
    void graphic(const Params& p, const Command& c);
    void barcodeDefaults(const Params& p, const Command& c);
    void barcode(const Params& p, const Command& c);
    void codePage(const Params& p, const Command& c);
    void ignore(const Params& p, const Command& c);

    QString fieldText() const;
    void draw();

    QPainter painter_;
    QStringList& warnings_;
    QPoint home_;
    Font defaultFont_;
    BarcodeCommand barcodeDefaults_;
    int codePage_ = 0;
    Field field_;
};

}  // namespace veska::labels::zpl
