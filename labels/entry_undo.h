#pragma once

#include <exception>
#include <string>

#include "platform/db/variant.h"

namespace veska::labels {

// What undoing a label's production entry needs to know, on the named connection.
struct LancamentoADesfazer {
    std::string dataBaseName;
    db::Variant idLoteEntrada;      // the entry written for the label
    bool liberaPrateleira = false;  // the box was put on a shelf slot
    bool excluiLancamento = false;  // the entry was written by the label
    db::Variant idLoteAnteriorRep;  // the reprocessed entry to give back; null for none
};

// Undoes a production entry with `motivo` as the reason: frees its shelf slot, deletes it
// (the database records the cancellation and its reason), gives back the entry it replaced,
// and commits. Statement failures are raised.
void desfazLancamento(const LancamentoADesfazer& lancamento, const std::string& motivo);

// What the operator is told when the entry or what goes with it could not be written.
std::string mensagemFalhaLancamento(const std::exception& erro);

}  // namespace veska::labels
