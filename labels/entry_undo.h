#pragma once

#include <exception>
#include <string>

namespace veska::labels {

class TGeraEtiquetaTesteira;

// Undoes the current label's production entry with `motivo` as the reason. Without
// `devolveReprocessado` the entry it replaced is left alone: the caller knows that its
// retirement never reached the database, and giving it back would remove a stock movement
// that is not this label's.
// What the operator is told when the entry or what goes with it could not be written.
std::string mensagemFalhaLancamento(const std::exception& erro);

void desfazLancamento(TGeraEtiquetaTesteira& engine, const std::string& motivo,
                      bool devolveReprocessado);

}  // namespace veska::labels
