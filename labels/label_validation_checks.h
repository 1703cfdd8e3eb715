#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "labels/label_engine.h"
#include "platform/db/variant.h"

// The checks of a label request, in the order the engine runs them; each group lives in
// a file of its own. A check returns why it refuses the label, or nothing.
namespace veska::labels::validacao {

// Why a label is refused: the operator's message and its font size. An empty text refuses
// the label without telling the operator.
struct Recusa {
    std::string texto;
    std::int32_t fonte = 0;
};
using Verificacao = std::function<std::optional<Recusa>()>;

// Clears validouEtq and shows the refusal's message with the error sound.
void recusa(TGeraEtiquetaTesteira& engine, const Recusa& motivo);
// Runs a check while the label is still valid; a refusal clears validouEtq and shows its
// message with the error sound.
void verifica(TGeraEtiquetaTesteira& engine, const Verificacao& verificacao);

// A date as the operator reads it: the short date format, without the time of day.
std::string textoData(db::TDateTime data);

// Checks against the production order, the lot, the weighing and the order item; they
// apply to lines whose process is not carcass hanging, outside the operations RE and RP.
void validaOrdemProducao(TGeraEtiquetaTesteira& engine);
// Checks that every request goes through: stock horizon, expiry, order started by the
// production control, yield parameter and the balance of the traced receiving.
void validaProducao(TGeraEtiquetaTesteira& engine, db::TDateTime agora);

}  // namespace veska::labels::validacao
