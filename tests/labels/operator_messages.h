#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/dialog_service.h"

namespace veska::test {

// What an operator was told through the standard message window.
struct MensagemOperador {
    std::string texto;
    int tamanhoFonte = 0;
    bool somErro = false;
};

// Records every standard message window shown while it lives (each closed with Ok at once);
// any other window or message box is refused.
class MensagensOperador {
  public:
    MensagensOperador();
    ~MensagensOperador();
    MensagensOperador(const MensagensOperador&) = delete;
    MensagensOperador& operator=(const MensagensOperador&) = delete;

    const std::vector<MensagemOperador>& mostradas() const;
    std::vector<std::string> textos() const;

  private:
    class Service;
    Service* service_;
    std::unique_ptr<ui::DialogService> previous_;
};

}  // namespace veska::test
