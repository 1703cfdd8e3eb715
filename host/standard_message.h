#pragma once

#include <QDialog>
#include <QString>

class QEvent;
class QFrame;
class QLabel;
class QPushButton;
class QShowEvent;

namespace veska::host {

class ErrorSoundPlayer;

// The standard message window: one message in large red letters, with Ok (or Sim and
// Não), always on top, optionally with the error sound. Ok closes it Accepted, Sim and
// Não with ui::Yes and ui::No.
class TF_MensagemPadrao : public QDialog {
    Q_OBJECT

  public:
    explicit TF_MensagemPadrao(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* lblMsg;
    QPushButton* btnOk;
    QPushButton* btnSim;
    QPushButton* btnNao;
    ErrorSoundPlayer* PlayerErro;
    bool DisparaSomErro = false;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildPanel();
    void retranslate();
};

// Shows `text` (without its surrounding blanks) in a standard message window with only
// the Ok button; returns when the operator has closed it.
void ExibeMensagemPadrao(const QString& text, int fontSize, bool somErro);

}  // namespace veska::host
