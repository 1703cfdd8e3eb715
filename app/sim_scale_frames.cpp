/*
 * Turns a weight and a stable mark into the byte frame of one scale model. scaleFrame() clamps the
 * weight and adds the start and end bytes; body() lays out what stands between them, and its fixed
 * widths rely on that clamp.
 */
#include "sim_scale_frames.h"

#include <algorithm>

namespace veska::sim {
namespace {

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';

QByteArray kilograms(double kg) {
    // Seven characters hold the whole range: 12.34 gives "012.340" and the highest weight
    // "999.999".
    return QByteArray::number(kg, 'f', 3).rightJustified(7, '0');
}

QByteArray grams(double kg) {
    // Adding 0.5 before the cast rounds to the nearest gram, where the cast alone would cut
    // 12344.9999 to 12344. This works for weights from 0 up.
    return QByteArray::number(static_cast<qint64>(kg * 1000 + 0.5)).rightJustified(6, '0');
}

QByteArray body(ScaleModel model, double kg, bool stable) {
    switch (model) {
        case ScaleModel::Lider:
            return kilograms(kg) + (stable ? "E" : "I");
        case ScaleModel::Toledo:
            return QByteArray("0") + (stable ? "E" : "O") + " " + grams(kg);
        case ScaleModel::Libratek:
            // The six characters of "S,NT,+" are filled to 18, and seven digits of weight make 25.
            return (QByteArray(stable ? "S" : "U") + ",NT,+").leftJustified(18, ' ') +
                   kilograms(kg);
        case ScaleModel::Digitron:
            return (stable ? "E" : "O") + kilograms(kg);
        case ScaleModel::Generic:
            return ((stable ? "E " : "O ") + kilograms(kg) + " kg").leftJustified(25, ' ');
    }
    return {};
}

}  // namespace

std::optional<ScaleModel> scaleModelFromName(const QString& name) {
    const QString n = name.toLower();
    if (n == "lider") return ScaleModel::Lider;
    if (n == "toledo") return ScaleModel::Toledo;
    if (n == "libratek") return ScaleModel::Libratek;
    if (n == "digitron") return ScaleModel::Digitron;
    if (n == "generic") return ScaleModel::Generic;
    return std::nullopt;
}

QByteArray scaleFrame(ScaleModel model, double kg, bool stable) {
    return kStx + body(model, std::clamp(kg, 0.0, 999.999), stable) + kEtx;
}

}  // namespace veska::sim
