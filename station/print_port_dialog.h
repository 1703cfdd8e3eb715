#pragma once

#include "forms/single_form.h"

class QComboBox;
class QGroupBox;

namespace veska::station {

// "Porta Impressão": chooses the workstation's printer port for the GRF files and keeps it in
// the print-port file ".\PORT.INI" of the current folder.
class TF_PortaImpressao : public forms::TF_Single_Form5 {
    Q_OBJECT

  public:
    explicit TF_PortaImpressao(QWidget* parent = nullptr);

    QPushButton* b_OK;
    QGroupBox* GroupBox1;  // "Porta"
    QComboBox* ComboBox1;

    void b_OKClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void textos();
};

}  // namespace veska::station
