#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace veska::sim {

enum class ScaleModel { Lider, Toledo, Libratek, Digitron, Generic };

// "lider", "toledo", "libratek", "digitron" or "generic", in any case.
std::optional<ScaleModel> scaleModelFromName(const QString& name);

// One frame as the model sends it, STX (2) to ETX (3), with the weight in kilograms
// (0 to 999.999) and a stable or oscillating mark:
//   lider     STX "012.340" E|I ETX              unscaled weight, then the mark (I oscillating)
//   toledo    STX "0" E|O " " "012340" ETX       mark, a blank, grams
//   libratek  STX S|U ",NT,+" 12 blanks "012.340" ETX   25 characters between STX and ETX
//   digitron  STX E|O "012.340" ETX
//   generic   STX E|O " " "012.340" " kg" blanks ETX    25 characters between STX and ETX
QByteArray scaleFrame(ScaleModel model, double kg, bool stable);

}  // namespace veska::sim
