#pragma once

#include <cstdint>

namespace veska::station {

// What the pieces box proposes for a product just accepted, and whether the operator may
// change it.
struct PropostaPecas {
    std::int32_t pecas = 0;
    bool editavel = false;
    bool cinza = false;  // read-only boxes of products that cannot take a count turn grey
};

struct SituacaoPecas {
    bool exigeEtiquetaInterna = false;
    bool porcionado = false;
    std::int32_t pecasPorcionado = 0;
    bool loteAbateVisivel = false;  // a slaughter-lot order with the lot panel shown
    bool informaPecas = false;      // the line's INFORMAR_QTDE_PECAS = 1
    std::int32_t minimo = 0, maximo = 0, embalagem = 0;
};

PropostaPecas propostaPecas(const SituacaoPecas& s);

// The net-weight range of a box: the item's limits when above 0, else a share of the
// registered gross weight (0.7 to 1.7, on carcass lines 0.9 to 1.9 without item limits).
struct FaixaPeso {
    double minimo = 0, maximo = 0;
};

FaixaPeso faixaPeso(double pesoBruto, double limiteMinimo, double limiteMaximo, bool tendal);

}  // namespace veska::station
