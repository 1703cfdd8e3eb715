/*
 * Delivers operator messages either to a window through the window thread or to a mutex-guarded
 * list that readers copy.
 */
#include "labels/label_engine_messages.h"

#include <QString>

#include "host/standard_message.h"
#include "platform/ui/ui_thread.h"

namespace veska::labels {

void MensagensEmJanela::mostra(const MensagemEtiqueta& mensagem) {
    const QString texto = QString::fromStdString(mensagem.texto);
    // Capturing by reference requires runOnUiThread to return only after the lambda has run.
    ui::runOnUiThread(
        [&] { host::ExibeMensagemPadrao(texto, mensagem.tamanhoFonte, mensagem.somErro); });
}

void MensagensGravadas::mostra(const MensagemEtiqueta& mensagem) {
    std::lock_guard lock(mutex_);
    mensagens_.push_back(mensagem);
}

std::vector<MensagemEtiqueta> MensagensGravadas::mensagens() const {
    std::lock_guard lock(mutex_);
    return mensagens_;
}

}  // namespace veska::labels
