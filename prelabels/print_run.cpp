/*
 * Prints batches of labels on a detached thread and reports to the window through calls queued on
 * the UI thread. The batches are moved into the thread, which writes a pre-label row where one is
 * asked for, prints, waits for the job and posts a notice before taking the next label.
 */
#include "print_run.h"

#include <QPointer>
#include <atomic>
#include <exception>
#include <thread>

#include "labels/label_engine.h"
#include "platform/ui/ui_thread.h"

namespace veska::prelabels {
namespace {

// Raised before the thread is created, so a run counts from its start; a failed start takes it
// back.
std::atomic<int> execucoes = 0;

bool imprime(const labels::TEtiqueta& pedido) {
    const auto motor = labels::TGeraEtiquetaTesteira::CriarEtq(pedido, false);
    motor->aguardaTermino();
    return motor->etiquetaImpressa;
}

void executa(std::vector<LoteImpressao> lotes, const QPointer<QObject>& dono,
             const AvisosImpressao& avisos) {
    const auto naJanela = [&dono](std::function<void()> passo) {
        ui::runOnUiThread(
            [dono, passo = std::move(passo)] {
                // Tested when the queued step runs, not when it is posted, as the window may be
                // destroyed in between.
                if (dono) passo();
            },
            ui::HandOver::Queued);
    };
    int falhas = 0;
    try {
        for (LoteImpressao& lote : lotes) {
            for (int feitas = 1; feitas <= lote.quantidade; ++feitas) {
                if (lote.preEtiqueta)
                    lote.pedido.numeroCaixa = numeroPreEtiqueta(gerarEtiqueta(*lote.preEtiqueta));
                const bool impressa = imprime(lote.pedido);
                if (!impressa) ++falhas;
                // Captures copies, because the step may run after executa has returned.
                naJanela([aviso = avisos.etiqueta, linha = lote.linha, feitas, impressa] {
                    aviso(linha, feitas, impressa);
                });
            }
        }
    } catch (...) {
        // The exception counts as one failure and unreached labels as none: 2 failures, then an
        // exception at label 5 of 10, report 3.
        ++falhas;
        ui::runOnUiThread([erro = std::current_exception()] { std::rethrow_exception(erro); },
                          ui::HandOver::Queued);
    }
    naJanela([aviso = avisos.terminada, falhas] { aviso(falhas); });
}

}  // namespace

void ImpressaoEmSerie::inicia(std::vector<LoteImpressao> lotes, QObject* dono,
                              AvisosImpressao avisos) {
    ++execucoes;
    try {
        std::thread([lotes = std::move(lotes), dono = QPointer<QObject>(dono),
                     avisos = std::move(avisos)]() mutable {
            executa(std::move(lotes), dono, avisos);
            --execucoes;
        }).detach();
    } catch (...) {
        --execucoes;
        throw;
    }
}

int ImpressaoEmSerie::emAndamento() {
    return execucoes;
}

}  // namespace veska::prelabels
