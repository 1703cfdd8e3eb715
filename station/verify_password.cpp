/*
 * Asks for a user name and password and leaves the outcome in Conectou for the caller. Showing the
 * dialog clears that flag and fills in the database user. The key filter on both fields turns
 * Enter and Esc into a focus change or a click on SpeedButton2, and that click runs B_OkClick,
 * which checks the pair and closes the dialog only on a match.
 */
#include "verify_password.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/session_helpers.h"
#include "platform/ui/guard.h"
#include "station/login_template.h"
#include "station/messages.h"

namespace veska::station {

TF_VerificaSenha::TF_VerificaSenha(QWidget* parent)
    : TFilter5(parent),
      Label1(new QLabel(Panel_Client)),
      Usuario(new QLineEdit(Panel_Client)),
      Senha(new QLineEdit(Panel_Client)) {
    setObjectName("TF_VerificaSenha");
    setCaption(QT_TRANSLATE_NOOP("veska", "Login"));
    forms::setSourceText(*Label1, QT_TRANSLATE_NOOP("veska", "Digite o nome do usuário e a senha"));
    Usuario->setObjectName("Usuario");
    Senha->setObjectName("Senha");
    campoSenha(*Senha);
    // Names are compared in upper case, so the field shows the form that will be checked.
    connect(Usuario, &QLineEdit::editingFinished, this,
            [this] { Usuario->setText(Usuario->text().toUpper()); });
    clientLayout()->addWidget(Label1);
    for (QLineEdit* campo : {Usuario, Senha}) {
        campo->installEventFilter(this);
        clientLayout()->addWidget(campo);
    }
    Query1.setSql("SELECT /*PRG #4760*/ * FROM DUAL");
    // Removes the click connections the base form made to this dialog; left in place, they would
    // run beside B_OkClick and its password check.
    disconnect(SpeedButton2, &QPushButton::clicked, this, nullptr);
    connect(SpeedButton2, &QPushButton::clicked, this, ui::guarded([this] { B_OkClick(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Conectou = false; });
}

void TF_VerificaSenha::showEvent(QShowEvent* event) {
    TFilter5::showEvent(event);
    try {
        Usuario->setText(QString::fromStdString(host::UsuarioBanco()));
        // A dialog shown a second time must not still report the success of the first.
        Conectou = false;
        if (Senha->isEnabled()) Senha->setFocus();
    } catch (...) {
        ui::reportUnhandled(std::current_exception());
    }
}

bool TF_VerificaSenha::eventFilter(QObject* alvo, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return TFilter5::eventFilter(alvo, event);
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (tecla == Qt::Key_Escape || (enter && alvo == Senha)) {
        // Goes through the button rather than calling B_OkClick directly, so the key gets the same
        // guarded handler as the mouse, and does nothing while the button is disabled.
        SpeedButton2->click();
        return true;
    }
    if (enter && alvo == Usuario) {
        Senha->setFocus();
        return true;
    }
    // Other keys go on to the field, which handles them as ordinary typing.
    return false;
}

void TF_VerificaSenha::B_OkClick() {
    // Repeated here because Esc in the name field submits while that field still has the focus,
    // before editingFinished has put the text in upper case.
    Usuario->setText(Usuario->text().toUpper());
    Query1.close();
    Query1.open();  // the shared connection is open: the check uses the same database
    Conectou = Database_Login.confere(Usuario->text().toStdString(), Senha->text().toStdString());
    if (Conectou) {
        accept();
        return;
    }
    // A mismatch leaves the dialog open for another try; accept() is reached only with Conectou
    // true.
    erro(QCoreApplication::translate("veska", "Senha e usuário não combinam !"));
    Senha->setFocus();
}

}  // namespace veska::station
