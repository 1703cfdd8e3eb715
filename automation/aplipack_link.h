#pragma once

#include <QString>
#include <chrono>

#include "automation/box_source.h"
#include "automation/link_texts.h"
#include "platform/io/backoff.h"
#include "platform/io/frame_queue.h"
#include "platform/io/link_thread.h"

namespace veska::io {
class TcpClientWorker;
}

namespace veska::automation {

// The Aplipack link's settings, a plain copy taken from the line.
struct ConfiguracaoAplipack {
    QString servidor;  // the line's host_automatizacao
    quint16 porta = 9095;
    io::Backoff reconexao;
};

// The workstation connects to the Aplipack server, which sends one 25-character message per
// box: the pre-label's alphanumeric id, the product code, the pieces and the weight. The
// link turns it into the PLC string; the server expects no answer. A dropped connection is
// tried again with back-off and shown in the status.
class LinkAplipack : public FonteCaixas {
  public:
    LinkAplipack(ConfiguracaoAplipack configuracao, StatusLink status);
    ~LinkAplipack() override;

    // Starts connecting; a warning text when there is no address to connect to.
    QString abrir();

    RetornoLeitura lerRetorno(std::stop_token stop, ConsultasLeitura& consultas) override;
    void aguardando() override;
    void sincronizar() override;
    void responder(const RetornoLeitura&, const QString&) override {}
    void desconectar() override;

  private:
    RetornoLeitura converte(const QString& mensagem, ConsultasLeitura& consultas) const;
    void mostra(const QString& texto) const;

    StatusLink status_;
    io::FrameQueue fila_;
    io::TcpClientWorker* cliente_;
    io::LinkThread thread_;
    QString vControleValor;
};

}  // namespace veska::automation
