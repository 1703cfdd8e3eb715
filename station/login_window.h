#pragma once

#include <string>

#include "devices/device_parameters.h"
#include "platform/db/query.h"
#include "station/login_template.h"

class QAction;
class QComboBox;
class QGroupBox;
class QShowEvent;

namespace veska::station {

class TF_ImpressaoEtiquetas;

// The station's login: re-checks the password of the database user the host runs as, lets
// the operator choose line, process and printer port, and opens the station when the line
// has a started order. The station reads this window's lists and fields for its whole life.
class TF_ImpressaoEtiquetasLogin : public TCF_Login {
    Q_OBJECT

  public:
    explicit TF_ImpressaoEtiquetasLogin(QWidget* parent = nullptr);
    ~TF_ImpressaoEtiquetasLogin() override;

    devices::TParametrizacaoPeriferico parametroPeriferico;
    bool UsandoLocalProducao = false;
    int ID_Local_Producao = -1;
    bool conectou = false;
    std::string current_user;
    std::string arquivo_balanca;
    int codigo_user = 0;
    std::string v_origem;

    QComboBox* DBLookupComboBox2;  // line
    QLabel* lblProcessos;
    QComboBox* cmbProcessos;
    QGroupBox* GroupBox1;  // "Porta Impressora"
    QComboBox* ComboBox1;
    QAction* Ok1;
    QAction* Cancel1;

    db::Query Q_Direitos;
    db::Query Q_Linha;
    db::Query Q_LinhaPadrao;
    db::Query Q_Processo;
    db::Query Q_DireitosUsuarioEstorno;

    // The station while it is shown (created and freed by OK).
    TF_ImpressaoEtiquetas* F_ImpressaoEtiquetas = nullptr;

    // The selected line's column (a null reads as empty / 0).
    db::Variant linha(const char* coluna) const;
    double empresaLinha() const { return linha("CODIGO_EMPRESA").toDouble(); }

    void AjustaProcessos();
    bool ProducaoPorLocal();
    bool BuscaLocalProducao();
    // A new row of the line list became current (the station's line box moves it too).
    void Q_LinhaAfterScroll();
    void DBLookupComboBox2CloseUp();
    void DBLookupComboBox2Exit();

    void B_OkClick();
    void B_CancelaClick();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* event) override;

  private:
    void FormShow();
    void FormActivate();
    void carregaLinhas();
    void selecionaLinha(int linha);
    void gravaPortaImpressora();
    void entraNaEstacao();
    bool ValidaLinhaPermitida();
    bool ValidaOrdemProducaoAtiva();
    bool ValidaLocalProducao();
    void refrescaOrigem();
};

}  // namespace veska::station
