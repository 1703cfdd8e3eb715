/*
 * Hands out messages from a frame queue one at a time as PLC strings and sends answers back
 * through a callback. Status and answer callbacks may be empty and are then skipped.
 */
#include "queued_box_source.h"

#include "platform/io/ansi_text.h"

namespace veska::automation {

using namespace std::chrono_literals;

FonteFila::FonteFila(io::FrameQueue& fila, Resposta resposta, Status status)
    : fila_(fila), resposta_(std::move(resposta)), status_(std::move(status)) {}

// Waits a short while so that the thread's loop sees a stop request between waits.
RetornoLeitura FonteFila::lerRetorno(std::stop_token stop, ConsultasLeitura&) {
    auto frame = fila_.pop(stop, 250ms);
    if (!frame) return {};
    const QString mensagem = io::fromAnsi(frame->bytes).trimmed();
    // Empty and repeated messages look the same to the caller as a timeout. Just the last message
    // is remembered, so A, A, B, A yields A, B, A.
    if (mensagem.isEmpty() || mensagem == vControleValor) return {};
    vControleValor = mensagem;
    // The origin travels with the box because responder needs it to address the answer.
    return {mensagem, {}, frame->origin};
}

void FonteFila::aguardando() {
    if (status_) status_(QStringLiteral("ERP Disponível - Aguardando..."));
}

void FonteFila::sincronizar() {
    if (status_) status_(QStringLiteral("Lendo Peso..."));
}

void FonteFila::responder(const RetornoLeitura& caixa, const QString& resposta) {
    if (resposta_) resposta_(caixa.origem, resposta);
}

}  // namespace veska::automation
