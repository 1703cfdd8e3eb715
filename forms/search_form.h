#pragma once

#include "forms/base_window.h"

namespace veska::forms {

// The stay-on-top search template: no border icons; "&Sair" (Esc) and "&Localizar" (F9)
// pop-up items that a derived window may bind.
class TF_Pesquisa5 : public BaseWindow {
    Q_OBJECT

  public:
    explicit TF_Pesquisa5(QWidget* parent = nullptr);

    QAction* Sair1;
    QAction* Localizar1;
};

}  // namespace veska::forms
