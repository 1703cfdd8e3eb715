/*
 * Decides when a stop begins, stores its row and shows the window. gerenciarParada must run first:
 * it sets the terminal, the line and the idle interval, installs the watch on application events
 * and resumes a stop left open. After that a stop starts either from the idle countdown or from
 * ativaParadaProducao; both set dataInicial and meet in registraParada, which requires an active
 * order, inserts the row and opens the window.
 */
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <stdexcept>

#include "host/session_helpers.h"
#include "host/workstation.h"
#include "platform/ui/dialog_service.h"
#include "stops/idle_countdown.h"
#include "stops/stop_control_window.h"
#include "stops/stop_statements.h"

// How a stop is opened and resumed: the idle watch, the manual stop and the stop row.
namespace veska::stops {
namespace {

constexpr int kAtividadeOperador = 1025;  // posted by the station when a label print is confirmed
constexpr std::chrono::milliseconds kOciosoPadrao{30000};
// Times are counted in days, so an idle interval in milliseconds is divided by this: 30000 ms is
// about 0.000347 of a day.
constexpr double kMsPorDia = 86400000.0;

void aviso(const char* texto) {
    ui::dialogs().messageBox(ui::MessageKind::Warning,
                             QCoreApplication::translate("veska", "Atenção"),
                             QCoreApplication::translate("veska", texto), ui::Ok);
}

// Tells which events show that someone is at the station. Mouse movement, the wheel and other
// mouse buttons do not count, so they leave the idle countdown running.
bool entradaDoOperador(const QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
            return true;
        case QEvent::MouseButtonPress: {
            const auto botao = static_cast<const QMouseEvent&>(event).button();
            return botao == Qt::LeftButton || botao == Qt::RightButton;
        }
        default:
            // The posted event's number is not a named QEvent type, so it is compared here instead
            // of having its own case.
            return event.type() == static_cast<QEvent::Type>(kAtividadeOperador);
    }
}

std::string nomeAlias(const std::string& estacao) {
    db::Query q;
    q.setSql(sql::kNomeAlias);
    q.setString("ESTACAO_TRABALHO", estacao);
    q.setVariant("CODIGO_EMPRESA", host::EmpresaAtual());
    q.open();
    // A station without an alias gets an empty text, and the stop is still recorded.
    return q.isEmpty() ? std::string() : q.fieldByName("NOME_ALIAS").asString();
}

}  // namespace

void TF_ControleParadaProducao::gerenciarParada(TPrograma programa, double linhaProducaoDefault) {
    // No window of this library weighs deboning entries, so only the exit program is offered.
    if (programa != TPrograma::SaidaProducao)
        throw std::invalid_argument("production stops of the entry program are not offered");
    nomeTerminal = QString::fromStdString(host::NomeTerminal()).trimmed().toStdString();
    programaAtivo = programa;
    vIdLinhaProducaoAtiva = linhaProducaoDefault;
    Q_Parametros.close();
    Q_Parametros.setSql(sql::kParametros);
    Q_Parametros.setVariant("CODIGO_EMPRESA", host::EmpresaAtual());
    // Opening runs Q_ParametrosAfterOpen, which sets the idle interval before the watch below can
    // start counting.
    Q_Parametros.open();
    abreParadasAbertas();
    // The method may be called again, for example with another line; a second connection would
    // make the idle handler run twice each time.
    if (!hooksInstalados_) {
        // Beside the host's own filters and idle work: nothing of theirs is replaced.
        qApp->installEventFilter(this);
        // The dispatcher emits this whenever the event loop has nothing left to do and is about to
        // wait, and that is where the idle countdown starts.
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { aplicacaoOciosa(); });
        hooksInstalados_ = true;
    }
    db::Query& q = Q_ControleParadaProducao;
    // No open stop for this terminal means there is nothing to resume.
    if (q.isEmpty()) return;
    q.edit();
    // The user now logged in takes over the stop that was left open.
    q.setFieldValue("OPERADOR", host::UsuarioBanco());
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    // The start comes from the stored row, so the chronometer goes on from the real beginning of
    // the stop and not from this start of the program.
    dataInicial = q.fieldByName("DATA_HORA_INICIO").asDateTime();
    mostraParada();
}

void TF_ControleParadaProducao::Q_ParametrosAfterOpen() {
    const db::Variant minutos = Q_Parametros.isEmpty()
                                    ? db::Variant()
                                    : Q_Parametros.fieldByName("TEMPO_OCIOSO_CTRL_PARADAS").value();
    // A missing row, null, zero or a negative number gives the default of 30 seconds; 5 gives 5 *
    // 1000 * 60 = 300000 ms.
    const auto inteiro = minutos.isNull() ? 0 : minutos.toInt();
    TimerOcioso->setInterval(inteiro <= 0 ? kOciosoPadrao
                                          : std::chrono::milliseconds(inteiro * 1000 * 60));
}

void TF_ControleParadaProducao::abreParadasAbertas() {
    Q_ControleParadaProducao.close();
    Q_ControleParadaProducao.setSql(sql::kControleParadaProducao);
    Q_ControleParadaProducao.setString("ESTACAO_TRABALHO", nomeTerminal);
    Q_ControleParadaProducao.open();
}

void TF_ControleParadaProducao::atualizaLinhaProducao(double novaLinha) {
    vIdLinhaProducaoAtiva = novaLinha;
    // A change of line counts as activity: the countdown stops and starts from zero at the next
    // idle moment.
    TimerOcioso->setEnabled(false);
}

bool TF_ControleParadaProducao::eventFilter(QObject* alvo, QEvent* event) {
    // Only watches: the event is not consumed here and goes on to the base class.
    if (entradaDoOperador(*event)) TimerOcioso->setEnabled(false);
    return TF_Single_Form5::eventFilter(alvo, event);
}

void TF_ControleParadaProducao::aplicacaoOciosa() {
    // Runs at each idle moment, but enabling a running countdown changes nothing, so the time
    // still counts from the first idle moment after the last input.
    TimerOcioso->setEnabled(true);
}

void TF_ControleParadaProducao::TimerOciosoTimer() {
    // The countdown re-arms itself before it fires, so it is stopped here; the next idle moment
    // starts a fresh one.
    TimerOcioso->setEnabled(false);
    // A stop is already on the screen, and a second row must not be opened for the same
    // standstill.
    if (isVisible()) return;
    // The stop began at the last input, one idle interval ago.
    dataInicial.value = host::DataHoraServidor().value -
                        static_cast<double>(TimerOcioso->interval().count()) / kMsPorDia;
    registraParada(false);
}

// A stop asked for by the operator begins now, not one idle interval ago. The start is set before
// registraParada, which stores it in the new row.
void TF_ControleParadaProducao::ativaParadaProducao() {
    dataInicial = host::DataHoraServidor();
    registraParada(true);
}

void TF_ControleParadaProducao::registraParada(bool avisa) {
    if (!haOrdemAtiva()) {
        // Only a manual request gets an answer; the idle countdown would otherwise bring up this
        // message again and again on a station without an order.
        if (avisa) aviso("ATENÇÃO! Não existe Ordem de Produção Ativa.");
        return;
    }
    // The query is closed after a failed write, and it must be open before a row can be inserted.
    if (!Q_ControleParadaProducao.active()) abreParadasAbertas();
    try {
        insereParada();
    } catch (const std::exception&) {
        Q_ControleParadaProducao.close();  // drops the row that was not stored
        aviso("Erro na inserção da Parada!");
        return;
    }
    mostraParada();
}

bool TF_ControleParadaProducao::haOrdemAtiva() {
    db::Query& q = Q_PesquisaOPAtivaSaidaProducao;
    q.close();
    q.setSql(sql::kPesquisaOPAtivaSaidaProducao);
    q.setString("NOME_TERMINAL", nomeTerminal);
    q.setFloat("ID_LINHA_PRODUCAO", vIdLinhaProducaoAtiva);
    q.setFloat("id_tabela_pcp", vIdTabelaPCP);
    q.open();
    // The query is left open on purpose: insereParada copies the order and line from its current
    // row.
    return !q.isEmpty();
}

void TF_ControleParadaProducao::insereParada() {
    db::Query& q = Q_ControleParadaProducao;
    const db::Query& ordem = Q_PesquisaOPAtivaSaidaProducao;
    q.insert();
    q.setFieldValue("ID_CONTROLE_PARADA_PRODUCAO",
                    host::ProximoSequencial("VESKA_PCP.SQ_CONTROLE_PARADA_PRODUCAO"));
    q.setFieldValue("DATA_HORA_INICIO", dataInicial);
    q.setFieldValue("ESTACAO_TRABALHO", nomeTerminal);
    q.setFieldValue("OPERADOR", host::UsuarioBanco());
    // Stores the ordinal of TPrograma, here 1 for SaidaProducao, so the order of its values must
    // not change.
    q.setFieldValue("ORIGEM_PARADA", static_cast<int>(programaAtivo));
    q.setFieldValue("DESCRICAO_ESTACAO_TRABALHO", nomeAlias(nomeTerminal));
    // The line's description is copied into the stop row, where showEvent reads it.
    for (const char* coluna : {"ID_TABELA_PCP", "ID_LINHA_PRODUCAO", "DESCRICAO_LINHA_PRODUCAO"})
        q.setFieldValue(coluna, ordem.fieldByName(coluna).value());
    q.post();
    q.applyUpdates();
    q.commitUpdates();
}

void TF_ControleParadaProducao::mostraParada() {
    // Choices left from the previous stop would let done accept this one without a new reason, so
    // both are cleared before the window is shown.
    vUltimaCategoriaParadaSelecionada = 0;
    vUltimoMotivoParadaSelecioado = 0;
    ui::dialogs().execModal(*this);
}

}  // namespace veska::stops
