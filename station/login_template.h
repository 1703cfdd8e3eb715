#pragma once

#include "forms/filter_form.h"
#include "station/credential_check.h"

class QLabel;
class QLineEdit;

namespace veska::station {

// The login template: a picture, the prompt, the user name (`Edit1`) and the masked,
// lower-case password (`Edit2`), and the private connection of the credential check.
class TCF_Login : public forms::TFilter5 {
    Q_OBJECT

  public:
    explicit TCF_Login(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    CredentialCheck Database_Login;

  protected:
    // The check with the user name of `Edit1` and the password of `Edit2`.
    bool confereSenha();
};

// Makes a line edit a password box: masked with "*" and typed in lower case.
void campoSenha(QLineEdit& campo);

}  // namespace veska::station
