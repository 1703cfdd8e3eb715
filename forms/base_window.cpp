/*
 * Builds a dialog with a tool bar above a client area, whose texts can change language while it is
 * open. setSourceText stores the untranslated text on the control itself, and applyText shows its
 * translation. A language change runs applyText again over the window and its children, so a text
 * set directly on a control is not translated again.
 */
#include "base_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace veska::forms {
namespace {

constexpr const char* kText = "veskaText";
constexpr const char* kHint = "veskaHint";

QString translated(const QVariant& source) {
    return QCoreApplication::translate("veska", source.toByteArray().constData());
}

// A property that was never set is invalid and leaves the shown text alone. The plain widget case
// comes last because buttons and labels are widgets too.
void applyText(QObject& control) {
    const QVariant text = control.property(kText);
    const QVariant hint = control.property(kHint);
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        if (text.isValid()) button->setText(translated(text));
        if (hint.isValid()) button->setToolTip(translated(hint));
    } else if (auto* action = qobject_cast<QAction*>(&control)) {
        if (text.isValid()) action->setText(translated(text));
        if (hint.isValid()) action->setToolTip(translated(hint));
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        if (text.isValid()) label->setText(translated(text));
    } else if (auto* widget = qobject_cast<QWidget*>(&control); widget && widget->isWindow()) {
        if (text.isValid()) widget->setWindowTitle(translated(text));
    }
}

}  // namespace

// A null argument keeps the text stored earlier. QByteArray copies the characters, so the caller's
// pointer need not outlive the call.
void setSourceText(QObject& control, const char* text, const char* hint) {
    if (text) control.setProperty(kText, QByteArray(text));
    if (hint) control.setProperty(kHint, QByteArray(hint));
    applyText(control);
}

void retranslateTexts(QWidget& window) {
    // findChildren searches all levels but leaves out the window itself.
    applyText(window);
    for (QObject* child : window.findChildren<QObject*>()) applyText(*child);
}

BaseWindow::BaseWindow(QWidget* parent, Qt::WindowFlags flags, QSize buttonSize)
    : QDialog(parent, flags),
      Panel_ToolBar(new QFrame(this)),
      ToolBar1(new QWidget(Panel_ToolBar)),
      Panel_Client(new QWidget(this)),
      buttonSize_(buttonSize),
      clientLayout_(new QVBoxLayout(Panel_Client)) {
    Panel_ToolBar->setObjectName("Panel_ToolBar");
    Panel_ToolBar->setFrameShape(QFrame::StyledPanel);
    ToolBar1->setObjectName("ToolBar1");
    Panel_Client->setObjectName("Panel_Client");
    auto* bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(1);
    bar->addStretch();
    auto* panel = new QVBoxLayout(Panel_ToolBar);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(ToolBar1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Panel_ToolBar);
    column->addWidget(Panel_Client, 1);
    // This policy builds the context menu from the window's own actions, which is why addPopupItem
    // calls addAction.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void BaseWindow::setCaption(const char* caption) {
    setSourceText(*this, caption);
}

QPushButton* BaseWindow::addButton(const char* name, const char* caption, const char* hint) {
    auto* button = new QPushButton(ToolBar1);
    button->setObjectName(name);
    button->setFixedSize(buttonSize_);
    // Otherwise Enter in a dialog field could press a tool bar button.
    button->setAutoDefault(false);
    setSourceText(*button, caption, hint);
    auto* bar = static_cast<QHBoxLayout*>(ToolBar1->layout());
    // The constructor's stretch must stay last to keep buttons to the left: with two buttons the
    // count is 3, and the new one goes in at index 2.
    bar->insertWidget(bar->count() - 1, button);
    return button;
}

QAction* BaseWindow::addPopupItem(const char* name, const char* caption, const QKeySequence& key,
                                  QAbstractButton* presses) {
    auto* item = new QAction(this);
    item->setObjectName(name);
    item->setShortcut(key);
    setSourceText(*item, caption);
    addAction(item);
    // Going through click means a disabled button also blocks its menu item and shortcut.
    if (presses) connect(item, &QAction::triggered, presses, &QAbstractButton::click);
    return item;
}

void BaseWindow::dropFocus() {
    if (QWidget* focus = focusWidget()) focus->clearFocus();
    setFocus();
}

void BaseWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslateTexts(*this);
    QDialog::changeEvent(event);
}

}  // namespace veska::forms
