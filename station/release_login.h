#pragma once

#include <string>

#include "station/login_template.h"

namespace veska::station {

// A second user authorises a lot change: the caller reads `Conected` (and `Username`,
// `UserCode`). The dialog closes after OK whatever the outcome, without a message.
class TF_LoginLiberacaoPesagemDesossa : public TCF_Login {
    Q_OBJECT

  public:
    explicit TF_LoginLiberacaoPesagemDesossa(QWidget* parent = nullptr);

    bool Conected = false;
    std::string Username;
    int UserCode = 0;

    void B_OkClick();

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace veska::station
