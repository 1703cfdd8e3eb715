/*
 * Routes modal windows and message boxes to one process-wide service that can be swapped while the
 * program runs. The first use builds a default service, chosen from the environment at that
 * moment, and it stays until setDialogService replaces it. In the Qt service addButtons fills a
 * message box and pressedButton reads it back, both walking the same button table. The unattended
 * service prints a line and returns an answer without waiting.
 */
#include "platform/ui/dialog_service.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <cstdio>

namespace veska::ui {

namespace {

// The text is just marked for translation here and translated when a box is built, so it follows
// the language active then.
struct ButtonText {
    MessageButton button;
    QMessageBox::StandardButton standard;
    const char* text;
};

// Escape picks the first of these that the box has.
constexpr std::array<ButtonText, 4> kButtons{{
    {Cancel, QMessageBox::Cancel, QT_TRANSLATE_NOOP("veska", "Cancelar")},
    {No, QMessageBox::No, QT_TRANSLATE_NOOP("veska", "&Não")},
    {Ok, QMessageBox::Ok, QT_TRANSLATE_NOOP("veska", "OK")},
    {Yes, QMessageBox::Yes, QT_TRANSLATE_NOOP("veska", "&Sim")},
}};

// A value outside the enumerators falls out of the switch and gives a box without an icon.
QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Table order, not bit order, picks the escape button: Yes | No adds No first and makes it the
// escape button.
void addButtons(QMessageBox& box, int buttons) {
    // With no known bit the box would have neither buttons nor an escape button, so 0 or 16 is
    // treated as Ok.
    if ((buttons & (Ok | Cancel | Yes | No)) == 0) buttons = Ok;
    QPushButton* escape = nullptr;
    for (const auto& entry : kButtons) {
        if ((buttons & entry.button) == 0) continue;
        QPushButton* button = box.addButton(entry.standard);
        button->setText(QCoreApplication::translate("veska", entry.text));
        if (escape == nullptr) escape = button;
    }
    box.setEscapeButton(escape);
}

// A box closed without a click counts as its escape button.
int pressedButton(const QMessageBox& box) {
    const QAbstractButton* pressed =
        box.clickedButton() != nullptr ? box.clickedButton() : box.escapeButton();
    for (const auto& entry : kButtons) {
        // A standard button the box lacks gives null, which cannot equal `pressed` because
        // addButtons has set an escape button.
        if (pressed == box.button(entry.standard)) return entry.button;
    }
    return Ok;
}

// The product: the real windows, modal over the active window.
class QtDialogs : public DialogService {
  public:
    int execModal(QDialog& dialog) override { return dialog.exec(); }

    int messageBox(MessageKind kind, const QString& caption, const QString& text,
                   int buttons) override {
        QMessageBox box(iconOf(kind), caption, text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        addButtons(box, buttons);
        box.exec();
        return pressedButton(box);
    }
};

// Unattended runs (the demo's offscreen smoke, with VESKA_UNATTENDED set): nothing waits
// for an operator; each window and message is written to the standard output, windows
// are closed unanswered and message boxes answered with their first button.
class UnattendedDialogs : public DialogService {
  public:
    int execModal(QDialog& dialog) override {
        std::printf("[window] %s: %s\n", dialog.metaObject()->className(),
                    qPrintable(dialog.windowTitle()));
        return QDialog::Rejected;
    }

    int messageBox(MessageKind, const QString& caption, const QString& text, int buttons) override {
        std::printf("[message] %s: %s\n", qPrintable(caption), qPrintable(text));
        std::fflush(stdout);
        // This order differs from the table's: Yes | No is answered Yes, while closing the real
        // box gives No.
        for (const int button : {Ok, Yes, No, Cancel})
            if (buttons & button) return button;
        return Ok;
    }
};

std::unique_ptr<DialogService> productService() {
    // A variable that is set but empty counts as unset.
    if (!qEnvironmentVariableIsEmpty("VESKA_UNATTENDED"))
        return std::make_unique<UnattendedDialogs>();
    return std::make_unique<QtDialogs>();
}

std::unique_ptr<DialogService>& service() {
    static std::unique_ptr<DialogService> current = productService();
    return current;
}

}  // namespace

// The reference is good while the service stays installed; after a replacement the old one belongs
// to setDialogService's caller.
DialogService& dialogs() {
    return *service();
}

std::unique_ptr<DialogService> setDialogService(std::unique_ptr<DialogService> replacement) {
    // Null selects a fresh default service, so the holder is not left empty and dialogs() can
    // dereference it.
    if (!replacement) replacement = productService();
    // After the swap the parameter holds the previous service, which is returned.
    service().swap(replacement);
    return replacement;
}

}  // namespace veska::ui
