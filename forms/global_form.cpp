/*
 * Passes the window flags and button size on to the base class and sets a placeholder caption.
 */
#include "global_form.h"

#include <QCoreApplication>

namespace veska::forms {

TF_Global_Form5::TF_Global_Form5(QWidget* parent, Qt::WindowFlags flags)
    : BaseWindow(parent, flags, QSize(70, 26)) {
    setObjectName("TF_Global_Form5");
    setCaption(QT_TRANSLATE_NOOP("veska", "<Inserir um Título>"));
}

}  // namespace veska::forms
