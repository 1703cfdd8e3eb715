/*
 * Turns a plain Enter key into a move to the next grid column or the next control. moveOnEnter()
 * decides from the window's focus widget and reports whether the key was used. A window can call
 * it from its own key handler, or install EnterKeyPreview, which filters the application's events
 * and so acts before the focused control sees the key.
 */
#include "enter_key.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace veska::forms {
namespace {

// Climbs the parents because the focus may sit in a cell editor inside the grid.
QAbstractItemView* enclosingGrid(QWidget* widget, const QWidget& window) {
    for (QWidget* at = widget; at && at != &window; at = at->parentWidget()) {
        if (auto* grid = qobject_cast<QAbstractItemView*>(at)) return grid;
    }
    return nullptr;
}

void nextColumn(QAbstractItemView& grid) {
    const auto* model = grid.model();
    const QModelIndex current = grid.currentIndex();
    if (!model || !current.isValid() || model->columnCount() == 0) return;
    grid.setCurrentIndex(
        model->index(current.row(), (current.column() + 1) % model->columnCount()));
}

bool isMultiLine(const QWidget* widget) {
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

void focusNextControl(QWidget& window, QWidget* from) {
    // The focus chain is circular, so the walk ends when it comes back to `from`, leaving the
    // focus unchanged if no other control accepts Tab.
    for (QWidget* at = from->nextInFocusChain(); at && at != from; at = at->nextInFocusChain()) {
        if (window.isAncestorOf(at) && at->isVisible() && at->isEnabled() &&
            (at->focusPolicy() & Qt::TabFocus)) {
            at->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace

bool isPlainEnter(const QEvent& event) {
    if (event.type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool moveOnEnter(QWidget& window, EnterMode mode) {
    QWidget* focus = window.focusWidget();
    if (!focus || !window.isAncestorOf(focus)) return false;
    // A grid uses up the key even when it has no current cell to move.
    if (auto* grid = enclosingGrid(focus, window)) {
        nextColumn(*grid);
        return true;
    }
    if (mode == EnterMode::SingleForm && isMultiLine(focus)) return false;
    focusNextControl(window, focus);
    return true;
}

EnterKeyPreview::EnterKeyPreview(QWidget& window, EnterMode mode)
    : QObject(&window), window_(&window), mode_(mode) {
    qApp->installEventFilter(this);
}

bool EnterKeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (!isPlainEnter(*event) || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    // The filter sees the whole application, so keys meant for other windows must pass through.
    if (target != window_ && !window_->isAncestorOf(target)) return false;
    return moveOnEnter(*window_, mode_);
}

}  // namespace veska::forms
