#pragma once

#include <QDialog>

class QEvent;
class QLabel;
class QPushButton;
class QShowEvent;

namespace veska::host {

class CaptionPanel;
class ErrorSoundPlayer;

// The station's message banner. The caller sets Panel1's caption, Label1's text, the
// panel's font size and colour and which buttons are visible, then shows it modally:
// Accepted after "&OK" or "&Sim", Rejected after "&Não" or Esc. Every show sounds the
// error sound.
class TF_ImpressaoEtiquetasMensagem : public QDialog {
    Q_OBJECT

  public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget* parent = nullptr);

    CaptionPanel* Panel1;
    QLabel* Label1;
    QPushButton* SpeedButton2;  // "&Sim"
    QPushButton* SpeedButton3;  // "&Não"
    QPushButton* SpeedButton1;  // "&OK"
    ErrorSoundPlayer* PlayerErro;

    void SomErro();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildPanel();
    QLayout* buildButtons();
    void retranslate();
};

}  // namespace veska::host
