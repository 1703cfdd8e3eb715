/*
 * Turns a span in days into chronometer text by way of whole seconds.
 */
#include "elapsed_time.h"

#include <cmath>

namespace veska::stops {

QString tempoDecorrido(double dias) {
    // Rounding to milliseconds before dropping the fraction keeps floating-point error from
    // costing a second: 59.9999999 s counts as 60.
    const long long segundos = dias > 0 ? std::llround(dias * 86400000.0) / 1000 : 0;
    return QString("%1:%2:%3")
        .arg(segundos / 3600, 2, 10, QChar('0'))
        .arg(segundos / 60 % 60, 2, 10, QChar('0'))
        .arg(segundos % 60, 2, 10, QChar('0'));
}

}  // namespace veska::stops
