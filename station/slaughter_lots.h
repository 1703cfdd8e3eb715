#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/variant.h"

namespace veska::station {

// One slaughter lot of the box being weighed and the pieces that come from it.
struct LoteAbateCaixa {
    db::Variant idLoteAbate;
    std::string numeroLote;
    db::Variant sequencia;
    std::int32_t quantidadePeca = 0;
};

// The slaughter lots of the station: the rows the slaughter-lot grid holds for the next box,
// and the summary of the lots already sent with boxes.
struct LotesAbateCaixa {
    std::vector<LoteAbateCaixa> grade;
    std::vector<LoteAbateCaixa> resumo;
};

}  // namespace veska::station
