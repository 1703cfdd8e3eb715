/*
 * Wraps translation and the dialog service so that callers supply just the message text; the box
 * titles are translated here.
 */
#include "messages.h"

#include <QCoreApplication>

#include "platform/ui/dialog_service.h"

namespace veska::station {

// Texts marked elsewhere with QT_TRANSLATE_NOOP must use this same "veska" context, or their
// translation is not found.
QString traduz(const char* texto) {
    return QCoreApplication::translate("veska", texto);
}

bool pergunta(const QString& texto) {
    return ui::dialogs().messageBox(ui::MessageKind::Question, traduz("Confirmação"), texto,
                                    ui::Yes | ui::No) == ui::Yes;
}

void aviso(const QString& texto) {
    ui::dialogs().messageBox(ui::MessageKind::Warning,
                             QCoreApplication::translate("veska", "Atenção"), texto, ui::Ok);
}

void erro(const QString& texto) {
    ui::dialogs().messageBox(ui::MessageKind::Error, QCoreApplication::translate("veska", "Erro"),
                             texto, ui::Ok);
}

}  // namespace veska::station
