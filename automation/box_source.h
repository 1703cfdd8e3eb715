#pragma once

#include <QString>
#include <optional>
#include <stop_token>

namespace veska::automation {

// A pre-label as a link's look-up found it.
struct PreEtiquetaLida {
    qint64 idPreEtiqueta = 0;
    int idLinhaProducao = 0;
    QString amostra;
    std::optional<double> dataColetaAmostra;  // TDateTime
};

// What the reading thread lends its link while the link turns a message into a PLC string:
// the look-ups run on the thread's own queries and set the thread's line.
class ConsultasLeitura {
  public:
    virtual ~ConsultasLeitura() = default;
    virtual std::optional<PreEtiquetaLida> preEtiquetaPorAlfa(const QString& idAlfa) = 0;
    virtual std::optional<PreEtiquetaLida> preEtiquetaPorId(qint64 idPreEtiqueta) = 0;
    // The line check of the cycle (Q_LinhaProducao): false when the line fails it. On
    // success the thread takes the line, its error-label flag and its weighing window.
    virtual bool verificaLinha(int idLinhaProducao) = 0;
    virtual int limitePesagemMs() const = 0;  // vLimite
};

// One pass of LerRetorno.
struct RetornoLeitura {
    QString stringPlc;   // FRetorno; empty with an empty erro: no box yet
    QString erro;        // the refusal the link found (vERRO)
    quint64 origem = 0;  // the peer that sent the box, for the answer
};

// A line's link as the reading thread sees it, one kind per conveyor supplier. lerRetorno
// and responder run on the reading thread; the link hands its status texts and signals to
// the window thread itself.
class FonteCaixas {
  public:
    virtual ~FonteCaixas();

    // Waits for the next message; returns an empty result when stop is requested or no box
    // has come yet.
    virtual RetornoLeitura lerRetorno(std::stop_token stop, ConsultasLeitura& consultas) = 0;
    virtual void aguardando() = 0;   // waiting for a box
    virtual void sincronizar() = 0;  // a box is being processed
    // The conveyor's one answer for a box ("200: Transação OK" or "400: " and the error);
    // links whose conveyor expects no answer ignore it.
    virtual void responder(const RetornoLeitura& caixa, const QString& resposta) = 0;
    virtual void desconectar() = 0;
};

}  // namespace veska::automation
