/*
 * Builds the bare frame that search windows derive from: a stay-on-top window with a title bar and
 * two pop-up actions, which get no handler here.
 */
#include "search_form.h"

#include <QCoreApplication>

namespace veska::forms {

TF_Pesquisa5::TF_Pesquisa5(QWidget* parent)
    : BaseWindow(
          parent,
          Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
          QSize(70, 26)),
      Sair1(addPopupItem("Sair1", QT_TRANSLATE_NOOP("veska", "&Sair"), Qt::Key_Escape)),
      Localizar1(addPopupItem("Localizar1", QT_TRANSLATE_NOOP("veska", "&Localizar"), Qt::Key_F9)) {
    setObjectName("TF_Pesquisa5");
}

}  // namespace veska::forms
