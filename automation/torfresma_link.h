#pragma once

#include <QString>

#include "automation/box_source.h"
#include "automation/link_texts.h"
#include "automation/queued_box_source.h"
#include "platform/io/frame_queue.h"
#include "platform/io/link_thread.h"

namespace veska::io {
class TcpServerWorker;
}

namespace veska::automation {

// The Torfresma link's settings, a plain copy taken from the line.
struct ConfiguracaoTorfresma {
    quint16 porta = 9096;
    QString enderecoEsteira;    // the conveyor's address; empty: any peer is accepted
    bool somenteLocal = false;  // listen on the loopback only (tests, the demo)
};

// The Torfresma conveyor connects to the workstation and sends each box as its PLC string,
// ended by its "g"; the answer goes back on the connection the box came from.
class LinkTorfresma : public FonteCaixas {
  public:
    LinkTorfresma(ConfiguracaoTorfresma configuracao, StatusLink status);
    ~LinkTorfresma() override;

    // Starts listening; the warning text when the port could not be opened.
    QString abrir();
    quint16 porta() const;

    RetornoLeitura lerRetorno(std::stop_token stop, ConsultasLeitura& consultas) override;
    void aguardando() override { fonte_.aguardando(); }
    void sincronizar() override { fonte_.sincronizar(); }
    void responder(const RetornoLeitura& caixa, const QString& resposta) override;
    void desconectar() override;

  private:
    StatusLink status_;
    io::FrameQueue fila_;
    io::TcpServerWorker* servidor_;
    io::LinkThread thread_;
    FonteFila fonte_;
};

}  // namespace veska::automation
