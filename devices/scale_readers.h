#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "devices/weighing_state.h"

namespace veska::devices {

// The body of the last complete frame between `inicio` and `fim` in `texto`; empty when no
// frame is complete. Junk before an end mark is skipped.
std::string RetornaValor(std::string_view inicio, std::string_view fim, std::string texto);
// True when the text converts to a number with the process-wide number format.
bool TestaReal(std::string_view texto);

// The station's scale readers: one per scale model plus the generic reader that uses the
// configurable decoder. They act on the station's weighing state and show their outcome
// through the station's view. A frame that cannot be read is skipped, never raised.
class ScaleReaders {
  public:
    ScaleReaders(WeighingState& estado, WeighingView& tela) : e_(estado), tela_(tela) {}

    void LeituraLider(std::string_view pacote);
    void LeituraToledo(std::string_view pacote);
    void LeituraLibraTek(std::string_view pacote);
    void LeituraDigitron(std::string_view pacote);
    void LeituraGenerica(std::string_view quadro);
    // Hands a frame to the reader of the workstation's routine and scale model.
    void Despacha(std::string_view quadro);

    // A packet of the serial scale port, start and end characters included.
    void ComDataPacketBalancaPacket(std::string_view pacote);
    // Bytes received from a network scale.
    void ssClientBalancaRead(std::string_view recebido);

  private:
    bool leituraIgnorada() const;
    bool semProduto();
    struct Marcas {
        int a;
        int b;
    };
    Marcas marcas(std::string_view pacote) const;
    std::optional<double> numero(std::string_view texto) const;
    double escala(double valor) const;
    void exibeOscilante(std::string_view textoPeso);
    void contaAmostraLider(double leitura);
    void caminhoEstavel(double r, bool campoCompleto, double amostra, bool recusaSemPeso);
    void rearmaAmostras();

    WeighingState& e_;
    WeighingView& tela_;
};

}  // namespace veska::devices
