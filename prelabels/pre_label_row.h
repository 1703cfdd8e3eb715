#pragma once

#include <string>

#include "platform/db/variant.h"

namespace veska::prelabels {

// What one PRE_ETIQUETA row records, by value, so that a print run's thread can write it.
struct DadosPreEtiqueta {
    double sequencialProduto = 0;
    db::Variant idFamilia;
    double idLinhaProducao = 0;
    db::Variant pecas;            // the box's pieces (pieces mode), else null
    db::Variant quantidadePecas;  // the plan row's pieces per box (pieces mode), else null
    bool idAlfanumerico = false;
};

// Draws the next pre-label id, writes its row and returns the id.
double gerarEtiqueta(const DadosPreEtiqueta& dados);
// The id as the label request's box number: the number without decimals.
std::string numeroPreEtiqueta(double id);

}  // namespace veska::prelabels
