/*
 * Runs one label request to its end and reports the outcome. The message recorder is put on the
 * request before the engine is created from it, and is read after the wait loop has seen the job
 * finish.
 */
#include "label_job.h"

#include <chrono>

#include "labels/label_engine.h"
#include "labels/label_engine_messages.h"

namespace veska::automation {

bool executaEtiqueta(labels::TEtiqueta etiqueta, std::string& falha) {
    auto mensagens = std::make_shared<labels::MensagensGravadas>();
    etiqueta.saidaMensagens = mensagens;
    const auto motor = labels::TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
    while (!motor->aguardaTermino(std::chrono::milliseconds(100))) {
    }
    const bool impressa = motor->validouEtq && motor->etiquetaImpressa;
    if (!impressa) {
        // Messages are appended, so text the caller already had in falha stays in front of them.
        for (const auto& m : mensagens->mensagens()) falha += (falha.empty() ? "" : "\n") + m.texto;
    }
    return impressa;
}

}  // namespace veska::automation
