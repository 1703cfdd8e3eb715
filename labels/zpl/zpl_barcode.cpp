/*
 * Turns a barcode field into painted modules. The command's parameters and the field data first
 * become a Request, which holds the zint settings, the module size and the cleaned data; zint then
 * encodes it and the resulting module matrix is painted as filled rectangles. Linear symbols take
 * one row stretched to the bar height and may carry a line of readable text, while 2D symbols are
 * painted row by row with square modules.
 */
#include "zpl_barcode.h"

#include <zint.h>

#include <memory>

#include "zpl_commands.h"
#include "zpl_paint.h"
#include "zpl_text.h"

namespace veska::labels::zpl {
namespace {

using Symbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

// What one barcode command asks of the symbol and of its drawing.
struct Request {
    int symbology = BARCODE_CODE128;
    // -1 leaves the choice to zint; only QR Code sets it here, as the error correction level.
    int option1 = -1;
    int option2 = 0;
    Orientation orientation = Orientation::Normal;
    int module = 2;   // dots per module (a square module's side for 2D symbols)
    int height = 10;  // bar height of linear symbols
    bool twoD = false;
    bool line = false;  // interpretation line
    bool lineAbove = false;
    QByteArray data;
};

bool yes(const Params& p, int index, char fallback) {
    return p.letter(index, fallback) == 'Y';
}

// Code 128 data may carry subset invocations (">;", ">:" ...): the encoder picks its own
// subsets, so only a literal ">" (">>") stays.
QByteArray code128Data(const QString& data) {
    // ">;123>>4" becomes "123>4": the pair ">;" is dropped and ">>" leaves one ">". A single ">"
    // at the very end has no partner and stays as data.
    QByteArray out;
    const QByteArray in = data.toUtf8();
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '>' && i + 1 < in.size()) {
            if (in[++i] == '>') out += '>';
            continue;
        }
        out += in[i];
    }
    return out;
}

// QR field data: error correction letter, input mode ('A' automatic, 'M' manual, which names
// the character mode and, for bytes, a four-digit count after the comma), then the data.
QByteArray qrData(const QString& data, int& eccLevel) {
    const QByteArray in = data.toUtf8();
    const qsizetype comma = in.indexOf(',');
    // Without a comma there is no header, so everything is data and the caller's level stands.
    if (comma < 0) return in;
    const QByteArray head = in.left(comma).toUpper();
    QByteArray rest = in.mid(comma + 1);
    static const QByteArray levels = "LMQH";
    // The position in "LMQH" plus one is zint's level: L is 1, M 2, Q 3 and H 4. Another letter
    // leaves the level unchanged.
    if (!head.isEmpty() && levels.contains(head[0])) eccLevel = levels.indexOf(head[0]) + 1;
    // "QM,B0005Hello" gives level 3 and "Hello", since B and its four digits are five characters;
    // "HM,N123" loses only the N and gives "123".
    if (head.size() > 1 && head[1] == 'M' && !rest.isEmpty())
        rest = rest.mid(rest[0] == 'B' ? 5 : 1);
    return rest;
}

// The commands order their parameters differently, so the caller passes the positions of the
// height and of the line flag; the above flag follows the line flag directly. A missing height
// falls back to the ^BY height captured with the command.
Request linear(const BarcodeCommand& command, int symbology, const Params& p, int heightAt,
               int lineAt) {
    Request r;
    r.symbology = symbology;
    r.orientation = orientationOf(p.letter(0, 'N'), Orientation::Normal);
    r.module = command.moduleWidth;
    r.height = p.integer(heightAt, command.barHeight, 1, 32000);
    r.line = yes(p, lineAt, 'Y');
    r.lineAbove = yes(p, lineAt + 1, 'N');
    return r;
}

Request request(const BarcodeCommand& command, const QString& data) {
    const Params p(command.params);
    Request r;
    // These types are the ones LabelFormat routes to a barcode. Cases that return early have
    // rewritten the data themselves; those that break take the field text unchanged as UTF-8.
    switch (command.type) {
        case 'C':
            r = linear(command, BARCODE_CODE128, p, 1, 2);
            r.data = code128Data(data);
            return r;
        case 'E':
            r = linear(command, BARCODE_EANX, p, 1, 2);
            break;
        case '2':
            r = linear(command, BARCODE_C25INTER, p, 1, 2);
            r.option2 = yes(p, 4, 'N') ? 1 : 0;
            break;
        case '3':
            // ^B3 has its check digit flag right after the orientation, which moves the height and
            // line positions up by one.
            r = linear(command, BARCODE_CODE39, p, 2, 3);
            r.option2 = yes(p, 1, 'N') ? 1 : 0;
            break;
        case 'Q':
            r.symbology = BARCODE_QRCODE;
            r.twoD = true;
            r.module = p.integer(2, 2, 1, 100);
            // Level M applies unless the data header names another; qrData overwrites it through
            // the reference.
            r.option1 = 2;
            r.data = qrData(data, r.option1);
            return r;
        case 'X':
            r.symbology = BARCODE_DATAMATRIX;
            r.twoD = true;
            r.orientation = orientationOf(p.letter(0, 'N'), Orientation::Normal);
            r.module = p.integer(1, 2, 1, 100);
            break;
    }
    r.data = data.toUtf8();
    return r;
}

bool moduleSet(const zint_symbol& s, int row, int column) {
    // zint packs eight modules to a byte, lowest bit first: column 10 is bit 2 of byte 1.
    return (s.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

// Runs of dark modules of one row as rectangles, so that a bar is one fill.
void paintRow(QPainter& painter, const zint_symbol& s, int row, QRectF band, int module) {
    const QColor ink = inkColor(painter);
    int column = 0;
    while (column < s.width) {
        if (!moduleSet(s, row, column)) {
            ++column;
            continue;
        }
        // Dark modules 2 to 4 at 3 dots each become one rectangle at x 6, 9 dots wide. Only the
        // band's y and height are used, so callers pass a width of 0.
        const int start = column;
        while (column < s.width && moduleSet(s, row, column)) ++column;
        painter.fillRect(
            QRectF(band.x() + start * module, band.y(), (column - start) * module, band.height()),
            ink);
    }
}

void paintSymbol(QPainter& painter, const zint_symbol& s, const Request& r, qreal top) {
    if (!r.twoD) {
        paintRow(painter, s, 0, QRectF(0, top, 0, r.height), r.module);
        return;
    }
    for (int row = 0; row < s.rows; ++row)
        paintRow(painter, s, row, QRectF(0, top + row * r.module, 0, r.module), r.module);
}

// The readable text grows with the bars: a module of 2 dots gives a font 20 high and 12 wide.
Font lineFont(int module) {
    return Font{'0', 10 + 5 * module, 6 + 3 * module};
}

}  // namespace

QString drawBarcode(QPainter& painter, const Field& field, const QString& data) {
    const Request r = request(*field.barcode, data);
    // The smart pointer frees the symbol on the error return as well as on success.
    Symbol symbol(ZBarcode_Create(), &ZBarcode_Delete);
    symbol->symbology = r.symbology;
    symbol->option_1 = r.option1;
    symbol->option_2 = r.option2;
    symbol->input_mode = UNICODE_MODE;
    // Results below ZINT_ERROR are warnings that still leave a usable symbol, so they are painted.
    // Encoding comes before any painter call, so a failure leaves the picture untouched.
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(r.data.constData()),
                        static_cast<int>(r.data.size())) >= ZINT_ERROR)
        return QString::fromUtf8(symbol->errtxt);

    const QString human = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    const bool line = r.line && !r.twoD && !human.isEmpty();
    const Font font = lineFont(r.module);
    const qreal lineHeight = line ? font.height : 0;
    const qreal barsHeight = r.twoD ? symbol->rows * r.module : r.height;
    const qreal barsTop = r.lineAbove ? lineHeight : 0;
    const QSizeF size(symbol->width * r.module, barsHeight + lineHeight);
    Placement placement = field.placement;
    placement.orientation = r.orientation;
    // The box includes the text line, but the anchor is the bottom of the bars, which is what ^FT
    // positions. With bars of 100 and a line of 20 below, the box is 120 high and the anchor sits
    // at 100; with the line above, it sits at 120.
    placeField(painter, placement, size, {0, barsTop + barsHeight});
    paintSymbol(painter, *symbol, r, barsTop);
    if (!line) return {};
    // The interpretation line is centred under (or above) the bars, in the same turn.
    painter.translate(0, r.lineAbove ? 0 : barsHeight);
    TextLayout(font, FieldBlock{static_cast<int>(size.width()), 1, 0, 'C'}, human).paint(painter);
    return {};
}

}  // namespace veska::labels::zpl
