#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>

#include "automation/box_source.h"
#include "automation/link_texts.h"
#include "devices/device_parameters.h"
#include "devices/scale.h"
#include "platform/io/frame_queue.h"
#include "platform/io/latest_frame.h"
#include "platform/io/link_thread.h"
#include "platform/io/serial_port.h"

namespace veska::automation {

// The settings of a line without a conveyor link, a plain copy: the workstation's device
// record of its default scale and where the scale is.
struct ConfiguracaoLeitorBalanca {
    devices::TParametrizacaoPeriferico parametroPeriferico;
    QString portaBalanca;  // a serial scale's port, from the workstation's list of scales
    io::PortMap mapa;
};

// A serial barcode reader reads each box's pre-label (25 characters, the start of the PLC
// string) and the workstation's scale, serial or on the network, weighs it during the
// line's weighing window. Each device has a thread of its own; every reading is queued, and
// the scale's last frame is kept.
class LinkLeitorBalanca : public FonteCaixas {
  public:
    LinkLeitorBalanca(ConfiguracaoLeitorBalanca configuracao, StatusLink status);
    ~LinkLeitorBalanca() override;

    // Opens the reader and the scale; the warnings of those that could not be opened.
    QStringList abrir();

    RetornoLeitura lerRetorno(std::stop_token stop, ConsultasLeitura& consultas) override;
    void aguardando() override;
    void sincronizar() override;
    void responder(const RetornoLeitura&, const QString&) override {}
    void desconectar() override;

  private:
    void criaBalanca();
    void pesa(std::stop_token stop, int limiteMs, RetornoLeitura& caixa);
    std::optional<double> janelaPesagem(std::stop_token stop, int limiteMs);
    std::optional<double> LeituraGenerica(std::stop_token stop, const QByteArray& vString);
    void limpaPortas();
    void mostra(const QString& texto) const;

    ConfiguracaoLeitorBalanca config_;
    StatusLink status_;
    io::FrameQueue leituras_;
    io::LatestFrame ultimaBalanca_;
    std::unique_ptr<io::LinkThread> leitor_;
    std::unique_ptr<io::LinkThread> balanca_;
    devices::TBalanca objBalanca;
    devices::TBalanca cortador_;  // cuts a network scale's frames, on the scale's thread
    std::atomic<bool> pesagemAtiva{false};
};

}  // namespace veska::automation
