/*
 * Builds the frame of a stand-alone window whose exit button, and the Esc item tied to it, end in
 * QDialog::close. The key preview is attached to the window last, after the button and the item
 * exist.
 */
#include "single_form.h"

#include <QCoreApplication>
#include <QPushButton>

namespace veska::forms {

// B_Sair is declared before Sair1 in the class and so is initialised first; swapping them would
// hand addPopupItem an uninitialised pointer.
TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowCloseButtonHint),
      B_Sair(addButton("B_Sair", QT_TRANSLATE_NOOP("veska", "&Sair"),
                       QT_TRANSLATE_NOOP("veska", "Fechar a tela"))),
      Sair1(addPopupItem("Sair1", QT_TRANSLATE_NOOP("veska", "&Sair"), Qt::Key_Escape, B_Sair)),
      preview_(*this, EnterMode::SingleForm) {
    setObjectName("TF_Single_Form5");
    connect(B_Sair, &QPushButton::clicked, this, &QDialog::close);
    QCoreApplication::processEvents();
}

}  // namespace veska::forms
