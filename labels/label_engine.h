#pragma once

#include <QPointer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "labels/label_engine_messages.h"
#include "labels/label_request.h"

class QProgressBar;
class QStatusBar;
class QWidget;

namespace veska::labels {

// The label engine: runs one label job on a thread of its own. For each label it draws a
// box number, validates the request, writes the production entry and its companions,
// prints the label through its layouts and refreshes the caller's screen objects on the
// window thread.
//
// Lifetime: shared ownership. The running job holds the engine until it ends, and a
// caller that keeps the pointer CriarEtq returned may read processoTerminado() or wait
// with aguardaTermino() for as long as it likes; the engine is freed when the last of
// them lets go.
class TGeraEtiquetaTesteira : public std::enable_shared_from_this<TGeraEtiquetaTesteira> {
  public:
    // Copies and adjusts the request, then starts the job at once. Called on the thread that
    // owns the request's queries (the window thread for a window's), which are read here.
    static std::shared_ptr<TGeraEtiquetaTesteira> CriarEtq(const TEtiqueta& etq, bool etqInterna);

    // An engine whose job has not started yet: start() runs it on its own thread; the
    // steps below may also be run one by one on the calling thread. Raises
    // std::invalid_argument for a request with screen queries and no owner of them.
    TGeraEtiquetaTesteira(const TEtiqueta& etq, bool etqInterna);
    virtual ~TGeraEtiquetaTesteira();
    TGeraEtiquetaTesteira(const TGeraEtiquetaTesteira&) = delete;
    TGeraEtiquetaTesteira& operator=(const TGeraEtiquetaTesteira&) = delete;

    void start();
    // Jobs whose thread still runs, across the library.
    static int trabalhosEmAndamento();
    // Asks the job to stop: the label in progress is finished, no further label is made.
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    // False from the start of the job; true once it has ended for any reason.
    bool processoTerminado() const { return processoTerminado_; }
    // Blocks until the job has ended. Not for the window thread while the job may still
    // hand a step to it: that thread must keep its event loop running instead.
    void aguardaTermino();
    // The same for at most `limite`; true once the job has ended.
    bool aguardaTermino(std::chrono::milliseconds limite);

    // The job's state, on the engine's own copy of the request.
    bool validouEtq = false;
    bool etiquetaImpressa = false;
    bool Impressaodll = false;
    std::string mensagemSincronizada;
    std::int32_t tamanhoFonteMsg = 0;
    bool disparaSomErro = false;
    std::int32_t quantidadeEtiquetasInternas = 0;
    TEtiqueta etiqueta;
    std::string dataBaseNameThread;
    // Why the last box number could not be drawn (the error's own text).
    std::string falhaNumeroCaixa;
    // The current label's entry was linked to the internal labels read for it.
    bool etiquetasInternasVinculadas = false;

    // The job: the label loop, then the end-of-job actions whatever the cause.
    void Execute();

    // Steps of the job loop. Each runs its statements on dataBaseNameThread.
    std::string GeraNumeroCaixa();  // an empty text on any failure
    void ValidaEtiqueta();          // clears validouEtq and tells the operator why
    void InsereLoteEntrada();       // a failure undoes the entry and ends the job
    void VinculaLotesAbate();       // a failure undoes the entry and ends the job
    void AtualizaPrateleira();      // a failure undoes the entry and invalidates the label
    void DesfazLancamento(const std::string& motivo);
    // Prints the primary or the secondary layout of the current label; true when it printed
    // (or, for the secondary one, when there is none). May end the job.
    virtual bool ImprimeLayout(bool secundaria);

    // Hands mensagemSincronizada with tamanhoFonteMsg and disparaSomErro to the request's
    // message output (by default the standard message window on the window thread, waiting
    // until the operator closes it). Inside the label's unit of work the message is held
    // back until the unit has ended, so that the connection is free while the operator reads.
    void MostraMensagemSincronizada();
    // Sets the three message fields and shows the message.
    void mostraMensagem(const std::string& texto, std::int32_t tamanhoFonte, bool somErro);

  private:
    void executaTrabalho();
    void produzEtiqueta(bool primeira);
    void numeraCaixa();
    void gravaEtiqueta(bool numera);
    void entregaMensagensRetidas();
    void imprimeEtiqueta();
    void marcaSegundaVia(int valor);
    void insereSegundaVia();
    void atualizaTela();
    void mostraConfirmacaoPesagem();
    void terminaTrabalho();

    // Screen refresh steps, each on the window thread and a no-op on a null object.
    void IniciaStatus();
    void IniciaBarraProgresso();
    void AvancaBarraProgresso();
    void AtualizaStatusImpressas();
    void AtualizaRastreabilidade();
    void AtualizaResumo();
    void AtualizaPallet();
    void AtualizaSaldoProducao();
    void MostraConfirmacaoPesagem();
    void OcultaConfirmacaoPesagem();
    void AtualizaEtiquetasInternas();

    // Widgets are watched, so that a window closed during the job is not touched.
    QPointer<QProgressBar> barraProgressao_;
    QPointer<QStatusBar> barraStatus_;
    QPointer<QWidget> pnlConfirmaPesagem_;
    std::shared_ptr<SaidaMensagens> saidaMensagens_;
    // Messages held back while the label's unit of work holds the connection.
    std::optional<std::vector<MensagemEtiqueta>> mensagensRetidas_;
    std::atomic<bool> terminated_ = false;
    std::atomic<bool> processoTerminado_ = false;
    std::mutex endMutex_;
    std::condition_variable endSignal_;
};

}  // namespace veska::labels
