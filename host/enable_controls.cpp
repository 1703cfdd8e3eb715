#include "enable_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace veska::host {
namespace {

bool isEnabledByState(const QWidget& control) {
    return qobject_cast<const QAbstractSpinBox*>(&control) ||
           qobject_cast<const QTextEdit*>(&control) ||
           qobject_cast<const QPlainTextEdit*>(&control) ||
           qobject_cast<const QAbstractButton*>(&control) ||
           qobject_cast<const QComboBox*>(&control) ||
           qobject_cast<const QAbstractItemView*>(&control);
}

// A control of a known kind is treated whole: the line edit inside a spin box or a combo
// box belongs to it, not to the container.
bool treat(QWidget& control, bool habilita) {
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->setReadOnly(!habilita);
        return true;
    }
    if (!isEnabledByState(control)) return false;
    control.setEnabled(habilita);
    return true;
}

}  // namespace

void HabilitaControles(QWidget& container, bool habilita) {
    const auto children = container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        if (!treat(*child, habilita)) HabilitaControles(*child, habilita);
}

}  // namespace veska::host
