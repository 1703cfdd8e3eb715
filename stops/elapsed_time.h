#pragma once

#include <QString>

namespace veska::stops {

// The chronometer's text for a time span in days: "hh:nn:ss", the hours counted whole, so
// that a stop of more than a day shows all of its hours ("27:03:05"); a negative span is 0.
QString tempoDecorrido(double dias);

}  // namespace veska::stops
