// The engine's screen refresh steps. Each runs on the window thread, inside the one hand-over
// per label, and does nothing when its object is null; errors inside them are ignored unless a
// message is given.
#include <QProgressBar>
#include <QStatusBar>
#include <QString>
#include <QWidget>
#include <string>

#include "labels/label_engine.h"
#include "platform/db/query.h"

namespace veska::labels {

namespace {

void reabre(db::Query* query) {
    if (query == nullptr) return;
    try {
        query->close();
        query->open();
    } catch (const std::exception&) {
        // a grid that cannot be refreshed never stops the job
    }
}

// Moves the cursor to the row whose CODIGO_PRODUTO is `codigo`; stays on the first otherwise.
void localizaProduto(db::Query& query, const std::string& codigo) {
    for (query.first(); !query.eof(); query.next())
        if (query.fieldByName("CODIGO_PRODUTO").asString() == codigo) return;
    query.first();
}

}  // namespace

void TGeraEtiquetaTesteira::IniciaStatus() {
    if (barraStatus_.isNull()) return;
    barraStatus_->clearMessage();
    barraStatus_->showMessage(QString("Etiquetas : 1 de %1").arg(etiqueta.qtdEtiquetas));
}

void TGeraEtiquetaTesteira::IniciaBarraProgresso() {
    if (barraProgressao_.isNull()) return;
    barraProgressao_->setRange(0, etiqueta.qtdEtiquetas);
    barraProgressao_->setValue(0);
}

void TGeraEtiquetaTesteira::AvancaBarraProgresso() {
    if (barraProgressao_.isNull()) return;
    barraProgressao_->setValue(barraProgressao_->value() + 1);
}

void TGeraEtiquetaTesteira::AtualizaStatusImpressas() {
    if (barraStatus_.isNull()) return;
    barraStatus_->showMessage(QString("Etiquetas Impressas: %1 de %2")
                                  .arg(etiqueta.iteracaoEtiquetas)
                                  .arg(etiqueta.qtdEtiquetas));
}

void TGeraEtiquetaTesteira::AtualizaEtiquetasInternas() {
    if (etiquetasInternasVinculadas) reabre(etiqueta.Q_EtiquetaInterna);
}

void TGeraEtiquetaTesteira::AtualizaRastreabilidade() {
    reabre(etiqueta.Q_Rastreabilidade);
}

void TGeraEtiquetaTesteira::AtualizaResumo() {
    reabre(etiqueta.Q_Resumo);
}

void TGeraEtiquetaTesteira::AtualizaPallet() {
    db::Query* pallet = etiqueta.Q_BuscaPallet;
    if (pallet == nullptr) return;
    pallet->close();
    try {
        pallet->open();
    } catch (const std::exception&) {
        mostraMensagem("Problemas com a impressão da Etiqueta Pallet!", 20, true);
    }
}

void TGeraEtiquetaTesteira::AtualizaSaldoProducao() {
    db::Query* saldo = etiqueta.Q_SaldoProducao;
    if (saldo == nullptr) return;
    try {
        const bool tinhaLinha = saldo->active() && !saldo->isEmpty();
        const std::string produto =
            tinhaLinha ? saldo->fieldByName("CODIGO_PRODUTO").asString() : std::string();
        saldo->close();
        saldo->open();
        if (saldo->isEmpty())
            saldo->close();
        else if (tinhaLinha)
            localizaProduto(*saldo, produto);
    } catch (const std::exception&) {
        // the balance grid is informative only
    }
}

void TGeraEtiquetaTesteira::MostraConfirmacaoPesagem() {
    if (pnlConfirmaPesagem_.isNull()) return;
    pnlConfirmaPesagem_->setVisible(true);
    pnlConfirmaPesagem_->repaint();
}

void TGeraEtiquetaTesteira::OcultaConfirmacaoPesagem() {
    if (pnlConfirmaPesagem_.isNull()) return;
    pnlConfirmaPesagem_->setVisible(false);
}

}  // namespace veska::labels
