#include "label_engine.h"

#include <QProgressBar>
#include <QStatusBar>
#include <QString>
#include <QWidget>
#include <chrono>
#include <exception>
#include <thread>

#include "host/standard_message.h"
#include "host/text_helpers.h"
#include "labels/float_binds.h"
#include "labels/job_lock.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/ui_thread.h"

namespace veska::labels {

namespace {

constexpr auto kConfirmacaoPesagem = std::chrono::milliseconds(800);
std::atomic<int> trabalhosRodando = 0;

}  // namespace

std::shared_ptr<TGeraEtiquetaTesteira> TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta& etq,
                                                                       bool etqInterna) {
    auto engine = std::make_shared<TGeraEtiquetaTesteira>(etq, etqInterna);
    engine->start();
    return engine;
}

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta& etq, bool etqInterna)
    : etiqueta(etq),
      barraProgressao_(etq.BarraProgressao),
      barraStatus_(etq.BarraStatus),
      pnlConfirmaPesagem_(etq.pnlConfirmaPesagem) {
    if (etqInterna) {
        etiqueta.etiquetaInterna = true;
        quantidadeEtiquetasInternas = etiqueta.qtdEtiquetas;
        etiqueta.qtdEtiquetas = 1;  // one label carries the count
    } else {
        etiqueta.Q_ParametrosAdicionais = nullptr;
        etiqueta.atualizarQuantidadeEtiquetasInternasImpressas = false;
        etiqueta.etiquetaInterna = false;
    }
    dataBaseNameThread = host::aparado(etiqueta.dataBaseName);
    if (dataBaseNameThread.empty()) dataBaseNameThread = "data_base";
}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira() = default;

void TGeraEtiquetaTesteira::start() {
    ++trabalhosRodando;
    std::thread([self = shared_from_this()]() mutable {
        self->Execute();
        self.reset();
        --trabalhosRodando;
    }).detach();
}

int TGeraEtiquetaTesteira::trabalhosEmAndamento() {
    return trabalhosRodando;
}

void TGeraEtiquetaTesteira::aguardaTermino() {
    std::unique_lock lock(endMutex_);
    endSignal_.wait(lock, [this] { return processoTerminado_.load(); });
}

void TGeraEtiquetaTesteira::Execute() {
    std::unique_lock trava(travaTrabalhosPorta(), std::defer_lock);
    try {
        if (!etiqueta.usaSpoolImpressora) trava.lock();
        executaTrabalho();
    } catch (...) {
        // An aborting step told the operator already (an Abort is dropped there); any other
        // error ends the job and reaches the error window.
        ui::reportUnhandled(std::current_exception());
    }
    terminaTrabalho();
}

void TGeraEtiquetaTesteira::executaTrabalho() {
    processoTerminado_ = false;
    etiqueta.iteracaoEtiquetas = 0;
    if (etiqueta.qtdEtiquetas <= 0) etiqueta.qtdEtiquetas = 1;
    ui::runOnUiThread([this] {
        IniciaStatus();
        IniciaBarraProgresso();
    });
    const std::int32_t total = etiqueta.qtdEtiquetas;
    for (std::int32_t i = 0; i < total; ++i) {
        if (terminated_) return;
        produzEtiqueta(i == 0);
    }
}

void TGeraEtiquetaTesteira::terminaTrabalho() {
    {
        std::lock_guard lock(endMutex_);
        processoTerminado_ = true;
    }
    endSignal_.notify_all();
}

void TGeraEtiquetaTesteira::produzEtiqueta(bool primeira) {
    auto& etq = etiqueta;
    ++etq.iteracaoEtiquetas;
    validouEtq = true;
    etiquetaImpressa = false;
    etq.retornoValidacaoTesteira = true;
    if (host::textoMaiusculo(etq.numeroCaixa) != "ISENTO" &&
        (etq.numeroCaixa.empty() || !primeira)) {
        etq.numeroCaixa = GeraNumeroCaixa();
        // A box without a number would break its traceability: the label is refused.
        if (etq.numeroCaixa.empty()) {
            validouEtq = false;
            mostraMensagem("Não foi possível gerar o número da caixa!", 20, true);
        }
    }
    if (validouEtq && etq.validaTesteira) ValidaEtiqueta();
    if (validouEtq && etq.geraLoteEntrada) {
        etq.producao = 1;
        InsereLoteEntrada();
    }
    if (etq.atualizaLoteAbate == 1) VinculaLotesAbate();
    if (validouEtq && etq.atualizaPrateleira) AtualizaPrateleira();
    if (validouEtq && etq.imprimeTesteira) imprimeEtiqueta();
    etq.retornoValidacaoTesteira = validouEtq;
    atualizaTela();
    if (validouEtq && (etiquetaImpressa || !etq.imprimeTesteira))
        mostraConfirmacaoPesagem();
    else
        etq.retornoValidacaoTesteira = etiquetaImpressa;
}

void TGeraEtiquetaTesteira::imprimeEtiqueta() {
    const bool segundaVia = etiqueta.seta2ViaImpressa;
    if (segundaVia) {
        marcaSegundaVia(1);
        insereSegundaVia();
    }
    const bool impresso = ImprimeLayout(false) && ImprimeLayout(true);
    if (!impresso && segundaVia) marcaSegundaVia(0);
}

void TGeraEtiquetaTesteira::marcaSegundaVia(int valor) {
    db::Query q(dataBaseNameThread);
    q.addSql(" update /*PRG #8214*/ veska_pcp.lote_entrada ");
    q.addSql(valor == 1 ? "    set segunda_via = 1 " : "    set segunda_via = 0 ");
    q.addSql("  where numero_caixa = :numero_caixa ");
    q.setString("numero_caixa", etiqueta.numeroCaixa);
    q.exec();
}

void TGeraEtiquetaTesteira::insereSegundaVia() {
    db::Query q(dataBaseNameThread);
    q.addSql(" insert /*PRG #8214*/ into veska_pcp.segunda_via ");
    q.addSql("   (id_lote_entrada, id_motivo_segunda_via, estacao) ");
    q.addSql(" values (:id_lote_entrada, :id_motivo_segunda_via, :estacao) ");
    setFloatOuNulo(q, "id_lote_entrada", etiqueta.idLoteEntrada);
    setFloatOuNulo(q, "id_motivo_segunda_via", etiqueta.idMotivoSegundaVia);
    q.setString("estacao", etiqueta.nomeTerminal);
    q.exec();
}

// One hand-over for the whole refresh: each label of a job waits for the window thread once.
void TGeraEtiquetaTesteira::atualizaTela() {
    ui::runOnUiThread([this] {
        AvancaBarraProgresso();
        AtualizaStatusImpressas();
        AtualizaRastreabilidade();
        AtualizaResumo();
        AtualizaPallet();
        AtualizaSaldoProducao();
    });
}

void TGeraEtiquetaTesteira::mostraConfirmacaoPesagem() {
    // The pause only lets the operator see the panel; without one it would only slow the line.
    if (etiqueta.pnlConfirmaPesagem == nullptr) return;
    ui::runOnUiThread([this] { MostraConfirmacaoPesagem(); });
    std::this_thread::sleep_for(kConfirmacaoPesagem);
    ui::runOnUiThread([this] { OcultaConfirmacaoPesagem(); });
}

void TGeraEtiquetaTesteira::MostraMensagemSincronizada() {
    const QString texto = QString::fromStdString(mensagemSincronizada);
    const int fonte = tamanhoFonteMsg;
    const bool som = disparaSomErro;
    ui::runOnUiThread([&] { host::ExibeMensagemPadrao(texto, fonte, som); });
}

void TGeraEtiquetaTesteira::mostraMensagem(const std::string& texto, std::int32_t tamanhoFonte,
                                           bool somErro) {
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = somErro;
    MostraMensagemSincronizada();
}

}  // namespace veska::labels
