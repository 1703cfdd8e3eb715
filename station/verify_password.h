#pragma once

#include "forms/filter_form.h"
#include "platform/db/query.h"
#include "station/credential_check.h"

class QLabel;
class QLineEdit;

namespace veska::station {

// The password confirmation asked before reprints: the caller reads `Conectou` and the
// name in `Usuario`. Esc in either field submits, as Enter in the password does.
class TF_VerificaSenha : public forms::TFilter5 {
    Q_OBJECT

  public:
    explicit TF_VerificaSenha(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Usuario;
    QLineEdit* Senha;
    CredentialCheck Database_Login;
    db::Query Query1;
    bool Conectou = false;
    bool encerra_item = false;

    void B_OkClick();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* event) override;
};

}  // namespace veska::station
