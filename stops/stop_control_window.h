#pragma once

#include <QPointer>
#include <string>

#include "forms/single_form.h"
#include "platform/db/query.h"

class QLabel;
class QTimer;

namespace veska::stops {

class ContagemOciosa;
class GradeOpcoes;

// The program a stop belongs to: its ordinal is the stop's ORIGEM_PARADA.
enum class TPrograma { EntradaProducao = 0, SaidaProducao = 1 };

// The production stop window: a full-screen red window that records why a line stands still.
// The station creates it once and drives it: it watches the application's input for the idle
// time, opens a stop by itself or on F12, and stays up with its chronometer until the operator
// has chosen a category and a reason.
class TF_ControleParadaProducao : public forms::TF_Single_Form5 {
    Q_OBJECT

  public:
    explicit TF_ControleParadaProducao(QWidget* owner);

    // The station's operations.
    void gerenciarParada(TPrograma programa, double linhaProducaoDefault);
    void ativaParadaProducao();
    double getIdTabelaPCP() const { return vIdTabelaPCP; }
    void setIdTabelaPCP(double idTabelaPCP) { vIdTabelaPCP = idTabelaPCP; }
    void atualizaLinhaProducao(double novaLinha);

    QPushButton* B_Logoff;
    QLabel* pnlTitulo;
    QWidget* pnlDadosEstacao;
    QLabel* lblLinhaProducao;
    QLabel* lblEstacaoTrabalho;
    QLabel* lblOperador;
    QLabel* lblParadoDesde;
    GradeOpcoes* DBCtrlGrid1;  // categories
    GradeOpcoes* DBCtrlGrid2;  // reasons of the current category
    QLabel* lblCronometro;
    ContagemOciosa* TimerOcioso;
    QTimer* cronoTimer;

    db::Query Q_ControleParadaProducao;
    db::Query Q_CategoriaParada;
    db::Query Q_CategoriaParadaMotivo;
    db::Query Q_Parametros;
    db::Query Q_PesquisaOPAtivaSaidaProducao;

    double vUltimaCategoriaParadaSelecionada = 0;
    double vUltimoMotivoParadaSelecioado = 0;
    TPrograma programaAtivo = TPrograma::SaidaProducao;
    std::string nomeTerminal;
    double vIdLinhaProducaoAtiva = 0;
    double vIdTabelaPCP = 0;
    db::TDateTime dataInicial;

    void B_LogoffClick();
    void lblDescricaoCategoriaParadaClick(int linha);
    void lblDescricaoMotivoClick(int linha);
    void efeitoBotoes(QLabel& botao);
    void TimerOciosoTimer();
    void cronoTimerTimer();
    // Leaving the window: refused until a category and a reason are chosen.
    void done(int resultado) override;

  protected:
    void showEvent(QShowEvent* event) override;
    // The message hook: operator input stops the idle countdown.
    bool eventFilter(QObject* alvo, QEvent* event) override;

  private:
    void criaPainel();
    void Q_ParametrosAfterOpen();
    void abreParadasAbertas();
    void aplicacaoOciosa();
    void registraParada(bool avisa);
    bool haOrdemAtiva();
    void insereParada();
    void mostraParada();
    void Q_CategoriaParadaAfterScroll();
    bool gravaFimDaParada();

    bool hooksInstalados_ = false;
};

// The one stop window of the process, while its station lives.
extern QPointer<TF_ControleParadaProducao> F_ControleParadaProducao;

}  // namespace veska::stops
