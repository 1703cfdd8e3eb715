#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QSize>

class QAbstractButton;
class QAction;
class QFrame;
class QPushButton;
class QVBoxLayout;

namespace veska::forms {

// What every template shares: a tool bar panel on top, the client area below, pop-up items
// that press buttons, and Portuguese texts translated again when the language changes.
class BaseWindow : public QDialog {
    Q_OBJECT

  public:
    QFrame* Panel_ToolBar;
    QWidget* ToolBar1;
    QWidget* Panel_Client;

  protected:
    BaseWindow(QWidget* parent, Qt::WindowFlags flags, QSize buttonSize);

    void setCaption(const char* caption);
    QPushButton* addButton(const char* name, const char* caption, const char* hint = nullptr);
    // A pop-up item (and its shortcut); it presses `presses` when one is given.
    QAction* addPopupItem(const char* name, const char* caption, const QKeySequence& key,
                          QAbstractButton* presses = nullptr);
    QVBoxLayout* clientLayout() const { return clientLayout_; }
    // Takes the focus off the current control, which ends an edit in progress.
    void dropFocus();

    void changeEvent(QEvent* event) override;

  private:
    QSize buttonSize_;
    QVBoxLayout* clientLayout_;
};

// Sets a control's Portuguese text (and hint) and keeps it for a change of language.
void setSourceText(QObject& control, const char* text, const char* hint = nullptr);
// Translates again every text set with setSourceText under `window`, and its caption.
void retranslateTexts(QWidget& window);

}  // namespace veska::forms
