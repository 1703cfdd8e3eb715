#pragma once

#include <QObject>

class QWidget;

namespace veska::forms {

// How a template moves on with the Enter key (see each template).
enum class EnterMode {
    SingleForm,  // next control, except in a multi-line text box
    Filter,      // next control when one has the focus; nothing otherwise
    EntryGrid,   // next control, multi-line boxes included
};

// Handles an Enter key that reached `window`: on a data grid the next column becomes
// current (after the last, the first); elsewhere the focus moves on as `mode` says.
// True when the key was used and is to be swallowed.
bool moveOnEnter(QWidget& window, EnterMode mode);

// Lets a window see its controls' Enter keys before they do (the templates that preview keys).
class EnterKeyPreview : public QObject {
    Q_OBJECT

  public:
    EnterKeyPreview(QWidget& window, EnterMode mode);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    EnterMode mode_;
};

// True for Enter or Return with no modifier but the keypad's.
bool isPlainEnter(const QEvent& event);

}  // namespace veska::forms
