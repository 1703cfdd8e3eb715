/*
 * Builds the template's two buttons and makes each drop the focus before closing, so a derived
 * accept(), reached through the virtual call, runs only after the focused editor has lost focus.
 */
#include "filter_form.h"

#include <QCoreApplication>
#include <QPushButton>

namespace veska::forms {

TFilter5::TFilter5(QWidget* parent)
    : BaseWindow(parent, Qt::Dialog, QSize(67, 25)),
      SpeedButton2(addButton("SpeedButton2", QT_TRANSLATE_NOOP("veska", "&OK"))),
      SpeedButton1(addButton("SpeedButton1", QT_TRANSLATE_NOOP("veska", "&Cancela"))),
      preview_(*this, EnterMode::Filter) {
    setObjectName("TFilter5");
    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        dropFocus();
        accept();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        dropFocus();
        reject();
    });
}

}  // namespace veska::forms
