#pragma once

#include <QString>
#include <functional>

#include "automation/box_source.h"
#include "platform/io/frame_queue.h"

namespace veska::automation {

// A box source over a link's frame queue whose messages are the PLC string itself (the
// Torfresma server; tests and the benchmark feed it in process). A message identical to the
// last one taken is ignored; the answer goes to the peer the box came from.
class FonteFila : public FonteCaixas {
  public:
    using Resposta = std::function<void(quint64 origem, const QString& texto)>;
    using Status = std::function<void(const QString& texto)>;

    FonteFila(io::FrameQueue& fila, Resposta resposta, Status status = {});

    RetornoLeitura lerRetorno(std::stop_token stop, ConsultasLeitura& consultas) override;
    void aguardando() override;
    void sincronizar() override;
    void responder(const RetornoLeitura& caixa, const QString& resposta) override;
    void desconectar() override {}

  private:
    io::FrameQueue& fila_;
    Resposta resposta_;
    Status status_;
    QString vControleValor;
};

}  // namespace veska::automation
