/*
 * Interprets the commands of a label and paints its fields on the picture. apply looks each
 * command up in a table and calls its handler; most handlers only store settings in the current
 * field, and nothing is painted until ^FS or finish calls draw. Home position, default font,
 * barcode defaults and code page live outside the field and carry over to later ones. Commands
 * must be applied in label order, with finish last.
 */
#include "zpl_format.h"

#include "platform/io/ansi_text.h"
#include "zpl_barcode.h"
#include "zpl_graphic.h"
#include "zpl_paint.h"
#include "zpl_text.h"

namespace veska::labels::zpl {
namespace {

constexpr int kMaxDots = 32000;
constexpr int kMaxFontDots = 8000;  // beyond any label this renderer draws
constexpr int kUtf8CodePage = 28;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// ^FH: the indicator and two hexadecimal digits stand for one byte.
QByteArray unhex(const QByteArray& data, char indicator) {
    QByteArray out;
    for (qsizetype i = 0; i < data.size(); ++i) {
        // With "_" as indicator, "_41" becomes 4 * 16 + 1 = 65, the letter A. When two hexadecimal
        // digits do not follow, the indicator is kept as ordinary data.
        if (data[i] == indicator && i + 2 < data.size() && hexDigit(data[i + 1]) >= 0 &&
            hexDigit(data[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(data[i + 1]) * 16 + hexDigit(data[i + 2]));
            i += 2;
            continue;
        }
        out += data[i];
    }
    return out;
}

Font scaledFont(char name, const Params& p, int at, const Font& fallback) {
    Font font;
    font.name = name == '@' ? '0' : name;
    font.height = p.integer(at, fallback.height, 1, kMaxFontDots);
    // Given only a height, the width follows from it: font 0 at 50 is 50 wide, another font at 18
    // is 18 * 5 / 9 = 10. With no height either, both sizes come from the fallback font.
    const int proportionalWidth = font.name == '0' ? font.height : font.height * 5 / 9;
    font.width = p.integer(at + 1, p.text(at).isEmpty() ? fallback.width : proportionalWidth, 1,
                           kMaxFontDots);
    return font;
}

}  // namespace

// The painter stays open on the picture, so the picture must outlive this object. Antialiasing is
// off so that edges fall on whole dots without grey pixels.
LabelFormat::LabelFormat(QImage& picture, QStringList& warnings)
    : painter_(&picture), warnings_(warnings) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    field_.font = defaultFont_;
}

const std::map<QByteArray, LabelFormat::Handler>& LabelFormat::handlers() {
    static const std::map<QByteArray, Handler> table = {
        {"FO", &LabelFormat::origin},
        {"FT", &LabelFormat::origin},
        {"LH", &LabelFormat::labelHome},
        {"A", &LabelFormat::font},
        {"A@", &LabelFormat::font},
        {"CF", &LabelFormat::defaultFont},
        {"FD", &LabelFormat::data},
        {"FS", &LabelFormat::fieldSeparator},
        {"FB", &LabelFormat::block},
        {"FR", &LabelFormat::reverse},
        {"FH", &LabelFormat::hex},
        {"GB", &LabelFormat::graphic},
        {"GC", &LabelFormat::graphic},
        {"GD", &LabelFormat::graphic},
        {"BY", &LabelFormat::barcodeDefaults},
        {"BC", &LabelFormat::barcode},
        {"BE", &LabelFormat::barcode},
        {"B2", &LabelFormat::barcode},
        {"B3", &LabelFormat::barcode},
        {"BQ", &LabelFormat::barcode},
        {"BX", &LabelFormat::barcode},
        {"CI", &LabelFormat::codePage},
        // Settings that do not change the picture: quantity, label size (read before the
        // label is drawn), comments.
        {"PQ", &LabelFormat::ignore},
        {"PW", &LabelFormat::ignore},
        {"LL", &LabelFormat::ignore},
        {"FX", &LabelFormat::ignore},
    };
    return table;
}

// A '~' command is never looked up and only adds a warning. For ^A the first character is the font
// name and is cut off before splitting: "0N,50" is read as N and 50, while font takes the 0 from
// the raw command.
void LabelFormat::apply(const Command& command) {
    const auto handler = command.prefix == '^' ? handlers().find(command.name) : handlers().end();
    if (handler == handlers().end()) {
        warnings_ << command.text() + ": unknown command, not drawn";
        return;
    }
    (this->*handler->second)(Params(command.name == "A" ? command.params.mid(1) : command.params),
                             command);
}

// The home offset is added when the position is read, so a later ^LH does not move a field already
// placed.
void LabelFormat::origin(const Params& p, const Command& c) {
    field_.placement.origin =
        home_ + QPoint(p.integer(0, 0, 0, kMaxDots), p.integer(1, 0, 0, kMaxDots));
    field_.placement.typeset = c.name == "FT";
}

void LabelFormat::labelHome(const Params& p, const Command&) {
    home_ = QPoint(p.integer(0, 0, 0, kMaxDots), p.integer(1, 0, 0, kMaxDots));
}

void LabelFormat::font(const Params& p, const Command& c) {
    const char name = c.name == "A@" ? '@' : (c.params.isEmpty() ? '0' : c.params[0]);
    field_.font = scaledFont(name, p, 1, defaultFont_);
    field_.placement.orientation = orientationOf(p.letter(0, 'N'), Orientation::Normal);
}

// An omitted name or size keeps the current default. The field in progress takes the new font at
// once, which replaces one set by an earlier ^A.
void LabelFormat::defaultFont(const Params& p, const Command&) {
    const QByteArray name = p.text(0);
    defaultFont_ = scaledFont(name.isEmpty() ? defaultFont_.name : name[0], p, 1, defaultFont_);
    field_.font = defaultFont_;
}

// The bytes are stored raw and decoded in draw, so ^FH or ^CI still applies when it follows ^FD
// within the field.
void LabelFormat::data(const Params&, const Command& c) {
    field_.data = c.params;
}

void LabelFormat::fieldSeparator(const Params&, const Command&) {
    draw();
    // A fresh field drops the block, reverse, barcode and data settings, so none of them leaks
    // into the next field.
    field_ = Field{};
    field_.font = defaultFont_;
}

void LabelFormat::block(const Params& p, const Command&) {
    field_.block = FieldBlock{p.integer(0, 0, 0, kMaxDots), p.integer(1, 1, 1, 9999),
                              p.integer(2, 0, -9999, 9999), p.letter(3, 'L')};
}

void LabelFormat::reverse(const Params&, const Command&) {
    field_.reverse = true;
}

void LabelFormat::hex(const Params& p, const Command&) {
    const QByteArray indicator = p.text(0);
    field_.hexIndicator = indicator.isEmpty() ? '_' : indicator[0];
}

void LabelFormat::graphic(const Params&, const Command& c) {
    field_.graphic = GraphicCommand{c.name[1], c.params};
}

// Empty parameters keep the values in force: "3,,80" changes the module width and the bar height
// but not the ratio.
void LabelFormat::barcodeDefaults(const Params& p, const Command&) {
    barcodeDefaults_.moduleWidth = p.integer(0, barcodeDefaults_.moduleWidth, 1, 10);
    barcodeDefaults_.ratio = p.number(1, barcodeDefaults_.ratio, 2.0, 3.0);
    barcodeDefaults_.barHeight = p.integer(2, barcodeDefaults_.barHeight, 1, kMaxDots);
}

void LabelFormat::barcode(const Params&, const Command& c) {
    // Copies the defaults, so a ^BY that follows leaves this barcode as it is. The table sends
    // only two-character names here, so the type character exists.
    field_.barcode = barcodeDefaults_;
    field_.barcode->type = c.name[1];
    field_.barcode->params = c.params;
}

void LabelFormat::codePage(const Params& p, const Command&) {
    codePage_ = p.integer(0, 0, 0, 36);
}

void LabelFormat::ignore(const Params&, const Command&) {}

// Needs field data to be present; draw calls it only after checking that.
QString LabelFormat::fieldText() const {
    const QByteArray bytes =
        field_.hexIndicator ? unhex(*field_.data, *field_.hexIndicator) : *field_.data;
    return codePage_ == kUtf8CodePage ? QString::fromUtf8(bytes) : io::fromAnsi(bytes);
}

void LabelFormat::draw() {
    // Set for every field, so a reversed field does not affect the next.
    setInk(painter_, field_.reverse);
    // A graphic wins over a barcode, and a barcode over text. A barcode command without data
    // paints nothing.
    if (field_.graphic) {
        drawGraphic(painter_, field_);
    } else if (field_.barcode && field_.data) {
        const QString error = drawBarcode(painter_, field_, fieldText());
        if (!error.isEmpty()) warnings_ << QString("^B%1: %2").arg(field_.barcode->type).arg(error);
    } else if (field_.data) {
        drawText(painter_, field_, fieldText());
    }
}

void LabelFormat::finish() {
    // Draws a last field that was not closed by ^FS; after ^FS the field is blank and nothing is
    // repeated. The field is not reset here, so a second call would paint it again.
    if (field_.data || field_.graphic) draw();
}

}  // namespace veska::labels::zpl
