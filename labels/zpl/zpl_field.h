#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <optional>

// One ZPL field as its commands leave it when ^FS draws it.
namespace veska::labels::zpl {

// N, R (90 degrees clockwise), I (180), B (270).
enum class Orientation { Normal, Rotated, Inverted, Bottom };
inline Orientation orientationOf(char letter, Orientation fallback) {
    switch (letter) {
        case 'N':
            return Orientation::Normal;
        case 'R':
            return Orientation::Rotated;
        case 'I':
            return Orientation::Inverted;
        case 'B':
            return Orientation::Bottom;
        default:
            return fallback;
    }
}

// Where a field stands: ^FO puts the top-left corner of its (turned) box at the origin, ^FT
// the text's baseline or the barcode's bottom-left corner.
struct Placement {
    QPoint origin;
    bool typeset = false;
    Orientation orientation = Orientation::Normal;
};

struct Font {
    char name = 'A';
    int height = 9;
    int width = 5;
};

struct FieldBlock {
    int width = 0;
    int lines = 1;
    int spacing = 0;
    char justify = 'L';
};

// A barcode command and the ^BY defaults in force when it came.
struct BarcodeCommand {
    char type = 'C';  // the character after ^B
    QByteArray params;
    int moduleWidth = 2;
    double ratio = 3.0;
    int barHeight = 10;
};

struct GraphicCommand {
    char type = 'B';  // the character after ^G
    QByteArray params;
};

struct Field {
    Placement placement;
    Font font;
    std::optional<FieldBlock> block;
    bool reverse = false;
    std::optional<char> hexIndicator;
    std::optional<BarcodeCommand> barcode;
    std::optional<GraphicCommand> graphic;
    std::optional<QByteArray> data;
};

}  // namespace veska::labels::zpl
