#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace veska::labels {

// One operator message of a label job.
struct MensagemEtiqueta {
    std::string texto;
    std::int32_t tamanhoFonte = 0;
    bool somErro = false;

    bool operator==(const MensagemEtiqueta&) const = default;
};

// Where a label job's operator messages go. Called on the job's thread, or on the window
// thread for a step that runs there; returns once the message has been dealt with.
class SaidaMensagens {
  public:
    virtual ~SaidaMensagens() = default;
    virtual void mostra(const MensagemEtiqueta& mensagem) = 0;
};

// The windows' way: the standard message window on the window thread; the job waits until
// the operator has closed it.
class MensagensEmJanela : public SaidaMensagens {
  public:
    void mostra(const MensagemEtiqueta& mensagem) override;
};

// The automated line's way: nobody stands at the line, so each message is kept, in order, for
// the reading thread to report; the job goes on at once.
class MensagensGravadas : public SaidaMensagens {
  public:
    void mostra(const MensagemEtiqueta& mensagem) override;
    std::vector<MensagemEtiqueta> mensagens() const;  // a copy, safe on any thread

  private:
    mutable std::mutex mutex_;
    std::vector<MensagemEtiqueta> mensagens_;
};

}  // namespace veska::labels
