#pragma once

#include "forms/enter_key.h"
#include "forms/global_form.h"

class QPushButton;

namespace veska::forms {

// The single-window template: previews keys (Enter moves on), "&Sair" closes, Esc presses it.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT

  public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QPushButton* B_Sair;
    QAction* Sair1;

  private:
    EnterKeyPreview preview_;
};

}  // namespace veska::forms
