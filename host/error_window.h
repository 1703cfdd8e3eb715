#pragma once

#include <QDialog>
#include <QString>
#include <exception>

class QAction;
class QEvent;
class QLabel;
class QMenu;
class QPaintEvent;
class QPlainTextEdit;
class QPushButton;

namespace veska::host {

// The library's error window: the readable text that the database derives from an error,
// with the raw text kept for support. One instance serves every error.
class TF_Erro : public QDialog {
    Q_OBJECT

  public:
    explicit TF_Erro(QWidget* parent = nullptr);

    QLabel* Image2;  // the icon at the top
    QPlainTextEdit* Memo1;
    QPushButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* CopiarInformacoesTecnicas;
    QAction* Fechar;
    QString sMensagemTecnica;

    // The handler of every unhandled error. An error of the database's online accounting
    // (its text holds "CTB_ONLINE") opens the accounting inconsistencies instead; a failure
    // to record them is shown here, a failure showing them goes on to the caller once the
    // accounting has been cleaned up. When the database cannot give the readable text,
    // the raw text is shown instead.
    void Translate(const std::exception& error);

    // What "Copiar informações técnicas" puts on the clipboard: one item a line, each
    // line ending with CR LF.
    QString InformacoesTecnicas() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void build();
    void retranslate();
    void ShowError(const QString& rawText);
};

}  // namespace veska::host
