/*
 * Reads both clocks before it looks at the modal flag, so even a non-modal call queries the
 * database, and a failing query leaves the window unshown.
 */
#include "library_window.h"

#include <QCoreApplication>
#include <QDialog>
#include <cmath>
#include <memory>

#include "host/session_helpers.h"
#include "platform/ui/dialog_service.h"

namespace veska::host {

bool relogiosDivergem(double servidor, double local) {
    constexpr long long kThreeHours = 3 * 60 * 60;
    // The values count days: a difference of 0.125 gives 10800 seconds and still passes, while
    // 10801 in either direction does not.
    const long long seconds = std::llround((servidor - local) * 86400.0);
    return seconds > kThreeHours || seconds < -kThreeHours;
}

void ShowLibraryWindow(QWidget* window, bool modal) {
    const db::TDateTime servidor = DataHoraServidor();
    const db::TDateTime local = db::TDateTime::now();
    if (!modal) {
        window->show();
        return;
    }
    // Taken over only after the non-modal return, because a non-modal window must outlive this
    // call.
    std::unique_ptr<QWidget> owned(window);
    if (relogiosDivergem(servidor.value, local.value)) {
        ui::dialogs().messageBox(
            ui::MessageKind::Warning, QCoreApplication::translate("veska", "Mensagem"),
            QCoreApplication::translate(
                "veska", "Data/hora do servidor é muito diferente do computador local."),
            ui::Ok);
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(window)) ui::dialogs().execModal(*dialog);
}

}  // namespace veska::host
