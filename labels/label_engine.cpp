/*
 * Runs a label job on a detached thread that keeps its own engine alive. The constructor copies
 * the request and reads the queries needed up front; start launches Execute, which loops over the
 * labels and then signals the waiters. For each label, produzEtiqueta writes the entry, prints and
 * refreshes the screen, passing the outcome on through validouEtq and etiquetaImpressa, which it
 * resets at its start. Screen work goes to the window thread, while waiters depend on
 * processoTerminado_ under endMutex_.
 */
#include "label_engine.h"

#include <QProgressBar>
#include <QStatusBar>
#include <QString>
#include <QWidget>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>
#include <utility>

#include "host/text_helpers.h"
#include "labels/float_binds.h"
#include "labels/job_lock.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/ui_thread.h"

namespace veska::labels {

namespace {

constexpr auto kConfirmacaoPesagem = std::chrono::milliseconds(800);
// Raised before a thread is created and lowered after it has released its engine, so zero means no
// job thread still holds one.
std::atomic<int> trabalhosRodando = 0;

// The queries of the caller that the engine reopens after each label.
bool temConsultasDeTela(const TEtiqueta& etq) {
    for (const db::Query* q : {etq.Q_Rastreabilidade, etq.Q_Resumo, etq.Q_BuscaPallet,
                               etq.Q_SaldoProducao, etq.Q_EtiquetaInterna})
        if (q != nullptr) return true;
    return false;
}

// Calls `linha` on every row of an open query, then puts its cursor back where it stood.
template <typename Linha>
void percorre(db::Query& q, Linha linha) {
    if (!q.active()) return;
    // recNo serves as a count of steps from the first row: 2 means first and then next twice.
    const int posicao = q.recNo();
    for (q.first(); !q.eof(); q.next()) linha();
    q.first();
    for (int i = 0; i < posicao; ++i) q.next();
}

std::vector<db::Variant> idsEtiquetas(db::Query& etiquetas) {
    std::vector<db::Variant> ids;
    percorre(etiquetas, [&] { ids.push_back(etiquetas.fieldByName("ID").value()); });
    return ids;
}

std::vector<std::pair<std::string, std::string>> parametros(db::Query& adicionais) {
    std::vector<std::pair<std::string, std::string>> lista;
    percorre(adicionais, [&] {
        lista.emplace_back(adicionais.fieldByName("parametro").asString(),
                           adicionais.fieldByName("valor").asString());
    });
    return lista;
}

}  // namespace

std::shared_ptr<TGeraEtiquetaTesteira> TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta& etq,
                                                                       bool etqInterna) {
    // start uses shared_from_this, which needs an existing shared owner, so the constructor cannot
    // start the job itself.
    auto engine = std::make_shared<TGeraEtiquetaTesteira>(etq, etqInterna);
    engine->start();
    return engine;
}

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta& etq, bool etqInterna)
    : etiqueta(etq),
      barraProgressao_(etq.BarraProgressao),
      barraStatus_(etq.BarraStatus),
      pnlConfirmaPesagem_(etq.pnlConfirmaPesagem),
      saidaMensagens_(etq.saidaMensagens ? etq.saidaMensagens
                                         : std::make_shared<MensagensEmJanela>()) {
    // Without an owner to watch, a window closed during the job would leave the engine
    // reopening freed queries.
    if (temConsultasDeTela(etq) && etq.donoConsultas.isNull())
        throw std::invalid_argument("A label request with screen queries must name their owner");
    // An internal request for 12 labels keeps 12 in quantidadeEtiquetasInternas and runs the loop
    // once.
    if (etqInterna) {
        etiqueta.etiquetaInterna = true;
        quantidadeEtiquetasInternas = etiqueta.qtdEtiquetas;
        etiqueta.qtdEtiquetas = 1;  // one label carries the count
        if (etq.Q_ParametrosAdicionais != nullptr)
            etiqueta.parametrosAdicionais = parametros(*etq.Q_ParametrosAdicionais);
    } else {
        etiqueta.parametrosAdicionais.clear();
        etiqueta.atualizarQuantidadeEtiquetasInternasImpressas = false;
        etiqueta.etiquetaInterna = false;
    }
    etiqueta.Q_ParametrosAdicionais = nullptr;  // read above: the job never reads it
    // Read here for both kinds of job, because moving the cursor belongs to the thread that owns
    // the query.
    if (etq.Q_EtiquetaInterna != nullptr && etq.Q_EtiquetaInterna->active())
        etiqueta.idsEtiquetasInternas = idsEtiquetas(*etq.Q_EtiquetaInterna);
    dataBaseNameThread = host::aparado(etiqueta.dataBaseName);
    if (dataBaseNameThread.empty()) dataBaseNameThread = "data_base";
}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira() = default;

void TGeraEtiquetaTesteira::start() {
    ++trabalhosRodando;
    // The lambda owns the engine. It is mutable so that self can be dropped before the count
    // falls, and a destructor run here finishes first.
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
    // The predicate covers a job that ended before the call, and spurious wake-ups.
    endSignal_.wait(lock, [this] { return processoTerminado_.load(); });
}

bool TGeraEtiquetaTesteira::aguardaTermino(std::chrono::milliseconds limite) {
    std::unique_lock lock(endMutex_);
    return endSignal_.wait_for(lock, limite, [this] { return processoTerminado_.load(); });
}

void TGeraEtiquetaTesteira::Execute() {
    // Declared outside the try, so a port job keeps the lock until terminaTrabalho has run; a
    // spooler job leaves it unlocked.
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
    // A count of zero or less still makes one label; this precedes the window steps because they
    // show the total.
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
        // Setting the flag under the mutex keeps a waiter from testing it, missing the
        // notification and then sleeping for good.
        std::lock_guard lock(endMutex_);
        processoTerminado_ = true;
    }
    endSignal_.notify_all();
}

// Draws the label's box number; a box without a number would break its traceability, so
// the label is refused.
void TGeraEtiquetaTesteira::numeraCaixa() {
    auto& etq = etiqueta;
    etq.numeroCaixa = GeraNumeroCaixa();
    if (!etq.numeroCaixa.empty()) return;
    // Clearing this makes gravaEtiqueta roll back its unit, if one is open, and produzEtiqueta
    // skip the print.
    validouEtq = false;
    std::string mensagem = "Não foi possível gerar o número da caixa!";
    if (!falhaNumeroCaixa.empty()) mensagem += "\r" + falhaNumeroCaixa;
    mostraMensagem(mensagem, 20, true);
}

void TGeraEtiquetaTesteira::produzEtiqueta(bool primeira) {
    auto& etq = etiqueta;
    ++etq.iteracaoEtiquetas;
    validouEtq = true;
    etiquetaImpressa = false;
    etiquetasInternasVinculadas = false;
    etq.retornoValidacaoTesteira = true;
    // ISENTO, in upper or lower case, is left as it is. Otherwise a number given in the request
    // serves the first label only: with three labels, the second and third draw new ones.
    const bool numera =
        host::textoMaiusculo(etq.numeroCaixa) != "ISENTO" && (etq.numeroCaixa.empty() || !primeira);
    gravaEtiqueta(numera);
    if (validouEtq && etq.imprimeTesteira) imprimeEtiqueta();
    etq.retornoValidacaoTesteira = validouEtq;
    atualizaTela();
    // With printing requested, a valid label that was not printed ends with
    // retornoValidacaoTesteira false and shows no panel; without printing, validation alone is
    // enough.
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
    // The secondary layout is tried only after the primary returned true; if either returns false,
    // the second-copy mark set above is taken back.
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
        // These two check their watched widgets themselves, so they run even when the owner of the
        // queries is gone.
        AvancaBarraProgresso();
        AtualizaStatusImpressas();
        // The caller's queries go with their owner; once it is gone none is touched.
        if (etiqueta.donoConsultas.isNull()) return;
        AtualizaEtiquetasInternas();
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
    MensagemEtiqueta mensagem{mensagemSincronizada, tamanhoFonteMsg, disparaSomErro};
    // gravaEtiqueta fills this optional for the length of its unit; messages queue in order and it
    // delivers them once the unit has ended.
    if (mensagensRetidas_)
        mensagensRetidas_->push_back(std::move(mensagem));
    else
        saidaMensagens_->mostra(mensagem);
}

void TGeraEtiquetaTesteira::mostraMensagem(const std::string& texto, std::int32_t tamanhoFonte,
                                           bool somErro) {
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = somErro;
    MostraMensagemSincronizada();
}

}  // namespace veska::labels
