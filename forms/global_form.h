#pragma once

#include "forms/base_window.h"

namespace veska::forms {

// The plain window template: a caption to replace, a tool bar of 70 × 26 buttons.
class TF_Global_Form5 : public BaseWindow {
    Q_OBJECT

  public:
    explicit TF_Global_Form5(QWidget* parent = nullptr,
                             Qt::WindowFlags flags = Qt::Window | Qt::WindowSystemMenuHint);
};

}  // namespace veska::forms
