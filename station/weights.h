#pragma once

#include <cmath>
#include <cstdint>

namespace veska::station {

// A weight in kilograms as whole grams: the station compares weights this way, because
// decimal fractions such as 0.1 have no exact binary value.
inline std::int64_t gramas(double kg) {
    return std::llround(kg * 1000.0);
}

// Two weight-file readings taken as one weight: equal, or exactly 0.1 kg apart.
inline bool leiturasEstaveis(double primeira, double terceira) {
    const std::int64_t diferenca = gramas(primeira) - gramas(terceira);
    return diferenca == 0 || diferenca == 100 || diferenca == -100;
}

}  // namespace veska::station
