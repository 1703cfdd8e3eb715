#pragma once

#include <optional>
#include <string>

#include "forms/filter_form.h"
#include "platform/db/query.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace veska::station {

// A production lot the lot dialog found for the operator.
struct LoteInformado {
    double id_parametro_lote = 0;
    double valida_qtde_peca = 0;
    bool validaPeso = false;
    std::string numero;
    std::string descricao;
};

// The operator's lot: a lot number of the station's origin and operation that the current
// user may produce under. The dialog only finds the lot; its caller applies it after OK, so
// that a cancelled dialog leaves the station's lot as it was.
class TF_ImpressaoEtiquetasAlteraLote : public forms::TFilter5 {
    Q_OBJECT

  public:
    TF_ImpressaoEtiquetasAlteraLote(QWidget* parent, std::string origem, std::string operacao);

    QLineEdit* Edit1;           // "Lote"
    QPushButton* SpeedButton3;  // the lot search
    QLabel* Label16;            // the lot's description
    QCheckBox* CheckBox1;       // "Alterar Definitivo"
    db::Query Q_ParametroLote;
    int botaoSaida = 1;  // 1 OK, 2 Cancel
    std::optional<LoteInformado> lote;

    bool ValidaLoteInformado();
    void SpeedButton3Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* event) override;

  private:
    void saiDoLote(QWidget* destino);

    std::string origem_, operacao_;
};

}  // namespace veska::station
