/*
 * Reuses the login template to check a second user's password without changing who is logged in at
 * the station. Showing it fills in the current database user and puts the cursor on the password;
 * OK stores the outcome in the public fields and closes, while Cancel closes the login database
 * and rejects.
 */
#include "release_login.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "host/session_helpers.h"
#include "platform/ui/guard.h"

namespace veska::station {

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(QWidget* parent)
    : TCF_Login(parent) {
    setObjectName("TF_LoginLiberacaoPesagemDesossa");
    setCaption(QT_TRANSLATE_NOOP("veska", "Login para Liberação"));
    addPopupItem("Ok1", QT_TRANSLATE_NOOP("veska", "&Ok"), Qt::Key_Return, SpeedButton2)
        ->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    addPopupItem("Cancel1", QT_TRANSLATE_NOOP("veska", "&Cancel"), Qt::Key_Escape, SpeedButton1);
    // The template's own click handlers on this dialog must go first, or they would run as well as
    // the ones connected below.
    disconnect(SpeedButton2, &QPushButton::clicked, this, nullptr);
    disconnect(SpeedButton1, &QPushButton::clicked, this, nullptr);
    connect(SpeedButton2, &QPushButton::clicked, this, ui::guarded([this] { B_OkClick(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        Database_Login.fecha();
        reject();
    });
}

void TF_LoginLiberacaoPesagemDesossa::showEvent(QShowEvent* event) {
    TCF_Login::showEvent(event);
    try {
        Edit1->setText(QString::fromStdString(host::UsuarioBanco()));
        Edit2->setFocus();
    } catch (...) {
        ui::reportUnhandled(std::current_exception());
    }
}

void TF_LoginLiberacaoPesagemDesossa::B_OkClick() {
    Conected = confereSenha();
    // The name and code are written only on success, so a caller must test `Conected` before
    // reading them.
    if (Conected) {
        Username = Edit1->text().toStdString();
        UserCode = CodigoUsuario(Username);
    }
    accept();
}

}  // namespace veska::station
