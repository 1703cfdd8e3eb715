// Feeds arbitrary bytes to the scale decoder: the first bytes set it up, the rest is a
// stream cut into network reads and into frames. The decoder must never crash, never keep
// more than a frame's worth of stream, and in plain mode a refused frame must leave the
// last weight and stability as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "devices/scale.h"

namespace {

using veska::devices::TBalanca;

// Reads set-up values from the front of the input, zero once it runs out.
class Leitor {
  public:
    Leitor(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}
    std::uint8_t byte() {
        if (bytes_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    std::int16_t pequeno() { return static_cast<std::int16_t>(static_cast<std::int8_t>(byte())); }
    std::string_view resto() const { return bytes_; }

  private:
    std::string_view bytes_;
};

void configura(TBalanca& b, Leitor& in) {
    b.setPosicaoCaracterEstabilizacao(in.pequeno());
    b.setCaracterPesoEstavel(std::string(1, static_cast<char>(in.byte())));
    b.setPosicaoInicioPeso(in.pequeno());
    b.setTamanhoPeso(in.pequeno());
    b.setCasasDecimaisPeso(in.pequeno());
    const std::uint8_t modos = in.byte();
    b.setUtilizaEstabilizacaoBalanca(modos & 1);
    b.setUtilizaProtocoloPrt1(modos & 2);
    b.setFormaEnvioPeso((modos >> 2) & 1);
    b.setProtocoloCapturaPeso((modos & 8) ? 2 : 0);
    b.setQuantidadeVerificacoesPeso(in.pequeno());
    b.setPosicaoInicioIndicadorPesagem(in.pequeno());
    b.setTamanhoBuffer(in.pequeno());
    b.setCaracterInicioString(in.byte());
}

void verifica(bool condicao) {
    if (!condicao) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Leitor in(data, size);
    TBalanca b;
    configura(b, in);
    const bool modoSimples = b.FormaEnvioPeso() != 1 && b.ProtocoloCapturaPeso() != 2;
    const std::size_t quadro =
        b.TamanhoBuffer() > 0 ? static_cast<std::size_t>(b.TamanhoBuffer()) : 25;

    std::string_view fluxo = in.resto();
    while (!fluxo.empty()) {
        const std::size_t leitura =
            std::min<std::size_t>(1 + static_cast<std::uint8_t>(fluxo[0]) % 40, fluxo.size());
        const auto pedaco = fluxo.substr(0, leitura);
        fluxo.remove_prefix(leitura);

        const std::string montado = b.geraStringLeitura(pedaco);
        verifica(montado.empty() || montado.size() == quadro);
        verifica(b.bytesAguardando() <= std::max<std::size_t>(quadro, 200));

        const double peso = b.Peso();
        const bool estavel = b.PesoEstavel();
        b.processarString(pedaco);
        if (modoSimples && !b.StringProcessada()) {
            verifica(b.Peso() == peso && b.PesoEstavel() == estavel);
        }
        if (!montado.empty()) b.processarString(montado);
    }
    return 0;
}
