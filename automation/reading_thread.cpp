/*
 * Runs an automated line's reading loop on a thread of its own. Execute() waits on the link for a
 * box, hands it to trataCaixa(), and then tells the link and the window that the next one can
 * come. While the link is still reading, it can call back into the look-ups here, which fill the
 * state with the line and its company. The prepared queries are created and destroyed on the
 * loop's thread, and the steps report a refusal through vERRO.
 */
#include "reading_thread.h"

#include <QStringList>

#include "automation/error_catalogue.h"
#include "automation/separation_statements.h"
#include "automation/thread_queries.h"
#include "automation/thread_statements.h"
#include "host/session_helpers.h"
#include "labels/order_statements.h"

namespace veska::automation {
namespace {

std::optional<PreEtiquetaLida> preEtiquetaDe(db::Query& q) {
    if (q.isEmpty()) return std::nullopt;
    PreEtiquetaLida p;
    p.idPreEtiqueta = q.fieldByName("id_pre_etiqueta").asInteger();
    p.idLinhaProducao = static_cast<int>(q.fieldByName("id_linha_producao").asInteger());
    p.amostra = QString::fromStdString(q.fieldByName("amostra").asString());
    // A null date leaves dataColetaAmostra at its default.
    if (!q.fieldByName("data_coleta_amostra").isNull())
        p.dataColetaAmostra = q.fieldByName("data_coleta_amostra").asDateTime().value;
    return p;
}

}  // namespace

TThreadLeitura::TThreadLeitura(DadosJanela janela, FonteCaixas& fonte, AvisosLeitura avisos)
    : janela_(std::move(janela)), fonte_(fonte), avisos_(std::move(avisos)) {
    // Reads janela_, not the parameter, which has been moved from.
    e.vEsteira = janela_.Q_Empresa["FORNECEDOR_ESTEIRA_AUTOMAT"].toString();
    e.vImprimiEtiquetaErro = static_cast<int>(janela_.Q_Empresa["IMPRIME_ETIQUETA_ERRO"].toInt());
    e.vLimite = static_cast<int>(janela_.Q_Empresa["TIMEOUT_PESAGEM"].toInt());
    e.utiliza_rendimento = janela_.utiliza_rendimento;
}

TThreadLeitura::~TThreadLeitura() {
    // Only asks; the wait comes from thread_, which is declared last and therefore destroyed
    // first, joining while the state and queries still exist.
    Terminate();
}

void TThreadLeitura::start() {
    thread_ = std::jthread([this](std::stop_token stop) { Execute(stop); });
}

void TThreadLeitura::Terminate() {
    thread_.request_stop();
}

void TThreadLeitura::DesconectarThread() {
    fonte_.desconectar();
}

void TThreadLeitura::CriarConsultas() {
    q_ = std::make_unique<Consultas>();
    Consultas& c = *q_;
    c.Q_DetalhesProduto.setSql(ordens::kDetalhesProduto);
    c.Q_OrdemProducao.setSql(ordens::kOrdemProducaoTodas);
    c.Q_Tara.setSql(ordens::kTara);
    c.Q_Layout_Ordem.setSql(ordens::kLayoutOrdem);
    c.Q_Layout.setSql(ordens::kLayoutMaterial);
    c.Q_InsereLoteEntrada.setSql(sql::kInsereLoteEntrada);
    c.Q_InsereProducao_Automatica.setSql(sql::kInsereProducaoAutomatica);
    c.Q_LinhaProducao.setSql(sql::kLinhaProducao);
    c.Q_DestinoOP.setSql(sql::kDestinoOP);
    c.Q_LoteSeparacao.setSql(sql::kLoteSeparacao);
    c.Q_PreEtiquetaQtdAmostra.setSql(sql::kPreEtiquetaQtdAmostra);
    c.Q_InsereLoteSeparacao.setSql(sql::kInsereLoteSeparacao);
    c.Q_PreEtiqueta.setSql(sql::kPreEtiquetaLotes);
    c.Q_AlteraPreEtiqueta.setSql(sql::kAlteraPreEtiqueta);
    c.Q_BuscaOPAtiva.setSql(sql::kBuscaOPAtiva);
}

void TThreadLeitura::Execute(std::stop_token stop) {
    CriarConsultas();
    fonte_.aguardando();
    while (!stop.stop_requested()) {
        // Has to come before the reading, because the link may call verificaLinha() during
        // lerRetorno() and clearing later would lose the line it found.
        LimparLeitura();
        RetornoLeitura caixa;
        try {
            // If this throws, caixa keeps its empty stringPlc and only erro is filled, which still
            // counts as a box below.
            caixa = fonte_.lerRetorno(stop, *this);
        } catch (const std::exception& erro) {
            // A look-up the link ran failed: the box is refused with the database's text.
            caixa.erro = QString::fromStdString(erro.what());
        }
        // Nothing read and nothing failed: back to the stop check, with no box handled and no
        // refresh.
        if (caixa.stringPlc.isEmpty() && caixa.erro.isEmpty()) continue;
        fonte_.sincronizar();
        trataCaixa(caixa);
        fonte_.aguardando();
        if (avisos_.ExecutaBotaoAtualizar) avisos_.ExecutaBotaoAtualizar();
    }
    // Dropped before the notice, so these queries are gone when the creator learns that the thread
    // ended.
    q_.reset();
    if (avisos_.ExecutarDepoisThread) avisos_.ExecutarDepoisThread();
}

void TThreadLeitura::LimparLeitura() {
    e.vERRO.clear();
    e.FRetorno.clear();
    e.FCodigoProduto.clear();
    e.FNumeroCaixa.clear();
    e.FTemperatura.clear();
    e.FTipoLinha.clear();
    e.FPecas.clear();
    e.FPeso.clear();
    e.pecas = 0;
    e.numero_op.clear();
    e.data_producao.reset();
    e.data_impressa.reset();
    e.data_Validade.reset();
    e.vIdLoteEntrada = 0;
    e.vPesoPadraoReal = 0;
    e.vIdProcesso = 0;
    e.numeroCaixa.clear();
    // Until the box's pre-label names its line, the line is the one selected in the window.
    e.vLinhaProducao = 0;
    e.linhaProducao = {};
    // The company's setting comes back for each box, since verificaLinha() may have put the
    // previous line's in its place.
    e.vImprimiEtiquetaErro = static_cast<int>(janela_.Q_Empresa["IMPRIME_ETIQUETA_ERRO"].toInt());
    e.layout_padrao = true;
}

// One box: its steps, and its records, label and answer; nothing a box does ends the thread.
void TThreadLeitura::trataCaixa(const RetornoLeitura& caixa) {
    e.FRetorno = caixa.stringPlc;
    if (!caixa.erro.isEmpty()) {
        e.vERRO = caixa.erro.toStdString();
    } else {
        try {
            passosCaixa();
            // A step refuses by setting vERRO, which skips the recording.
            if (e.vERRO.empty()) gravaCaixa(caixa);
        } catch (const std::exception& erro) {
            e.vERRO = erro.what();
        }
    }
    // Tested last so that refusals from the link, the steps, the recording and exceptions share
    // one path.
    if (!e.vERRO.empty()) caminhoErro(caixa);
}

std::optional<PreEtiquetaLida> TThreadLeitura::preEtiquetaPorAlfa(const QString& idAlfa) {
    db::Query q;
    q.setSql(sql::kPreEtiquetaAlfa);
    q.setString("id_alfa", idAlfa.toStdString());
    q.open();
    // An unknown id returns nothing and leaves the company as it was.
    if (!q.isEmpty()) e.codigoEmpresaLinha = q.fieldByName("codigo_empresa").asFloat();
    return preEtiquetaDe(q);
}

std::optional<PreEtiquetaLida> TThreadLeitura::preEtiquetaPorId(qint64 idPreEtiqueta) {
    db::Query q;
    q.setSql(sql::kPreEtiqueta);
    q.setFloat("id_pre_etiqueta", static_cast<double>(idPreEtiqueta));
    q.open();
    // The line's company is held for the box's separation lot.
    if (!q.isEmpty()) e.codigoEmpresaLinha = q.fieldByName("codigo_empresa").asFloat();
    return preEtiquetaDe(q);
}

bool TThreadLeitura::verificaLinha(int idLinhaProducao) {
    db::Query& q = q_->Q_LinhaProducao;
    q.close();
    q.setFloat("id_linha_producao", idLinhaProducao);
    q.open();
    // An unknown line changes nothing in the state.
    if (q.isEmpty()) return false;
    e.vLinhaProducao = idLinhaProducao;
    // A copy, because the query is closed and reopened when the next line is looked up.
    e.linhaProducao = LinhaCopiada::daLinhaAtual(q);
    e.vImprimiEtiquetaErro = static_cast<int>(e.linhaProducao["imprime_etiqueta_erro"].toInt());
    e.vLimite = static_cast<int>(e.linhaProducao["timeout_pesagem"].toInt());
    return true;
}

}  // namespace veska::automation
