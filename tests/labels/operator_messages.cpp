/*
 * Swaps the process's dialog service for one that answers standard message windows at once and
 * records them, so tests run without anyone to close a window. The constructor installs it and
 * keeps the service it displaced; the destructor puts that one back.
 */
#include "operator_messages.h"

#include <QDialog>
#include <QLabel>
#include <stdexcept>

#include "host/standard_message.h"

namespace veska::test {

class MensagensOperador::Service : public ui::DialogService {
  public:
    int execModal(QDialog& dialog) override {
        auto* janela = qobject_cast<host::TF_MensagemPadrao*>(&dialog);
        // Throwing makes an unforeseen window end the test instead of being accepted unnoticed.
        if (janela == nullptr)
            throw std::logic_error("unexpected window " +
                                   std::string(dialog.metaObject()->className()));
        shown.push_back({janela->lblMsg->text().toStdString(), janela->lblMsg->font().pointSize(),
                         janela->DisparaSomErro});
        return QDialog::Accepted;
    }
    int messageBox(ui::MessageKind, const QString&, const QString& text, int) override {
        throw std::logic_error("unexpected message box " + text.toStdString());
    }
    std::vector<MensagemOperador> shown;
};

MensagensOperador::MensagensOperador() {
    auto service = std::make_unique<Service>();
    // The raw pointer is taken before the move, which empties the unique_ptr; the accessors read
    // the records through it.
    service_ = service.get();
    previous_ = ui::setDialogService(std::move(service));
}

MensagensOperador::~MensagensOperador() {
    ui::setDialogService(std::move(previous_));
}

const std::vector<MensagemOperador>& MensagensOperador::mostradas() const {
    return service_->shown;
}

std::vector<std::string> MensagensOperador::textos() const {
    std::vector<std::string> textos;
    for (const auto& m : service_->shown) textos.push_back(m.texto);
    return textos;
}

}  // namespace veska::test
