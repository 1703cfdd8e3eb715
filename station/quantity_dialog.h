#pragma once

#include <cstdint>

#include "forms/global_form.h"
#include "platform/db/query.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;

namespace veska::host {
class ErrorSoundPlayer;
}

namespace veska::station {

class TF_ImpressaoEtiquetas;

// Several labels of one weighing: the station prints the quantity confirmed here through
// its label request, and the engine reports its progress on this window's gauge and status
// bar. Created with the station and shown for each multiple-label run; the window has no
// close box.
class TF_ImpressaoEtiquetaQuantidade : public forms::TF_Global_Form5 {
    Q_OBJECT

  public:
    explicit TF_ImpressaoEtiquetaQuantidade(TF_ImpressaoEtiquetas& estacao);

    std::int32_t qtde_etiquetas = 0;
    QLineEdit* nedQtdEtq;
    QProgressBar* Gauge1;
    QLabel* Label2;
    QStatusBar* BarEtiquetas;
    QPushButton* SpeedButton2;  // "&Imprimir"
    QPushButton* SpeedButton1;  // "&Cancela"
    QPushButton* B_Sair;
    db::Query Q_Parametros;
    host::ErrorSoundPlayer* PlayerOk;

    bool nedQtdEtqExit();  // false when the quantity exceeds the company's maximum
    void SpeedButton2Click();
    void SpeedButton1Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* event) override;

  private:
    bool emAndamento() const;
    void vigiaEtiquetas();
    int maximo() const;

    TF_ImpressaoEtiquetas& estacao_;
    QTimer* vigia_;  // watches the engine's run; the window thread never waits on it
};

}  // namespace veska::station
