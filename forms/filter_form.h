#pragma once

#include "forms/base_window.h"
#include "forms/enter_key.h"

class QPushButton;

namespace veska::forms {

// The dialog template: previews keys (Enter moves on), "&OK" and "&Cancela" end an edit in
// progress, then close the dialog with their result.
class TFilter5 : public BaseWindow {
    Q_OBJECT

  public:
    explicit TFilter5(QWidget* parent = nullptr);

    QPushButton* SpeedButton2;  // &OK
    QPushButton* SpeedButton1;  // &Cancela

  private:
    EnterKeyPreview preview_;
};

}  // namespace veska::forms
