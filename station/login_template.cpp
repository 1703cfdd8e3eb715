/*
 * Builds the form for user name and password and checks what was entered. The widgets are made on
 * the panel of the base form, and confereSenha passes both texts unchanged to Database_Login and
 * returns its answer.
 */
#include "login_template.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace veska::station {

void campoSenha(QLineEdit& campo) {
    campo.setEchoMode(QLineEdit::Password);
    // textEdited is sent for the user's edits and not for setText, so the handler does not call
    // itself. setText moves the cursor to the end; restoring it lets the user correct a letter in
    // the middle of the text.
    QObject::connect(&campo, &QLineEdit::textEdited, &campo, [&campo](const QString& texto) {
        if (texto == texto.toLower()) return;
        const int cursor = campo.cursorPosition();
        campo.setText(texto.toLower());
        campo.setCursorPosition(cursor);
    });
}

TCF_Login::TCF_Login(QWidget* parent)
    : TFilter5(parent),
      Image1(new QLabel(Panel_Client)),
      Label1(new QLabel(Panel_Client)),
      Label2(new QLabel(Panel_Client)),
      Label3(new QLabel(Panel_Client)),
      Edit1(new QLineEdit(Panel_Client)),
      Edit2(new QLineEdit(Panel_Client)) {
    setObjectName("TCF_Login");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
    forms::setSourceText(*Label1, QT_TRANSLATE_NOOP("veska", "Digite o nome e a Senha do Usuário"));
    forms::setSourceText(*Label2, QT_TRANSLATE_NOOP("veska", "Usuário"));
    forms::setSourceText(*Label3, QT_TRANSLATE_NOOP("veska", "Senha"));
    Edit1->setObjectName("Edit1");
    Edit2->setObjectName("Edit2");
    campoSenha(*Edit2);
    auto* campos = new QFormLayout;
    campos->addRow(Label2, Edit1);
    campos->addRow(Label3, Edit2);
    clientLayout()->addWidget(Image1);
    clientLayout()->addWidget(Label1);
    clientLayout()->addLayout(campos);
}

bool TCF_Login::confereSenha() {
    return Database_Login.confere(Edit1->text().toStdString(), Edit2->text().toStdString());
}

}  // namespace veska::station
