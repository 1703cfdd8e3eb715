#include "devices/scale.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "devices/frame_text.h"
#include "devices/number_text.h"
#include "platform/db/format_settings.h"

namespace veska::devices {

namespace {

// Frame length of a network scale that does not set one.
constexpr int kTamanhoQuadroRede = 25;
// The network buffer never keeps more than this after a frame was looked for.
constexpr std::size_t kLimiteBufferRede = 200;

std::string semQuebras(std::string_view frame) {
    std::string s(frame);
    text::removeTodos(s, "\r\n");
    return s;
}

// A numeric field of a frame: the first "," and the first "." are dropped (thousands and
// decimal marks the scale may print), and what is left may hold only digits, blanks and one
// more "." before it is converted.
std::optional<double> leCampo(std::string campo, char decimal) {
    text::removePrimeiro(campo, ",");
    text::removePrimeiro(campo, ".");
    std::string forma = campo;
    text::removePrimeiro(forma, ".");
    text::removeTodos(forma, " ");
    if (SomenteDigitos(campo) != forma) return std::nullopt;
    return text::converteNumero(campo, decimal);
}

// The 32-bit counters wrap instead of overflowing: a scale may stream for months.
std::int32_t mais1(std::int32_t n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u);
}

}  // namespace

void TBalanca::processarString(std::string_view frame) noexcept {
    FStringProcessada = false;
    try {
        if (FTamanhoBuffer > 0 && frame.size() != static_cast<std::size_t>(FTamanhoBuffer)) {
            rejeita();
            return;
        }
        const char decimal = db::formatSettings().decimalSeparator;
        const bool sequencia = FFormaEnvioPeso == 1;
        if (sequencia && lerSequencia(frame, decimal) == Sequencia::NovaPesagem) return;
        if (FProtocoloCapturaPeso != 2) {
            decodificaSimples(frame, sequencia, decimal);
        } else if (formatoColchetesValido(frame)) {
            FStringProcessada = true;
            decodificaColchetes(frame, decimal);
        } else {
            rejeita();
        }
    } catch (...) {
        rejeita();
    }
}

void TBalanca::rejeita() noexcept {
    FPeso = FPesoAnterior;
    FPesoEstavel = FPesoEstavelAnterior;
    FStringProcessada = false;
}

// The weighing sequence number sits before the first blank after its start; the weight
// follows that blank. A new number means a new box is on the scale.
TBalanca::Sequencia TBalanca::lerSequencia(std::string_view frame, char decimal) {
    const std::string texto =
        text::copia(semQuebras(frame), FPosicaoInicioIndicadorPesagem, INT_MAX);
    FTamanhoIndicadorPesagem = static_cast<std::int16_t>(text::posicao(" ", texto));
    FPosicaoInicioPeso =
        static_cast<std::int16_t>(FPosicaoInicioIndicadorPesagem + FTamanhoIndicadorPesagem);
    const double numero = leCampo(text::copia(texto, 1, FTamanhoIndicadorPesagem), decimal)
                              .value_or(vSeqPesagemAnterior);
    if (numero == vSeqPesagemAnterior) return Sequencia::Continua;
    FPesoAnterior = FPeso;
    FPeso = 0.0;
    FPesoEstavel = true;
    QuantidadeVezesPesoVerificado = 0;
    FStringProcessada = true;
    vSeqPesagemAnterior = numero;
    return Sequencia::NovaPesagem;
}

void TBalanca::decodificaSimples(std::string_view frame, bool sequencia, char decimal) {
    const auto lido =
        leCampo(text::copia(semQuebras(frame), FPosicaoInicioPeso, FTamanhoPeso), decimal);
    const double peso = lido ? *lido / std::pow(10.0, FCasasDecimaisPeso) : FPesoAnterior;
    // A division that overflows is an arithmetic error, and errors reject the frame.
    if (!std::isfinite(peso)) return rejeita();
    FPeso = peso;
    contaRepeticao(FPeso);

    const int marca = FPosicaoCaracterEstabilizacao;
    const bool temMarca =
        marca >= 1 && static_cast<std::size_t>(marca) <= frame.size() &&
        frame.substr(static_cast<std::size_t>(marca) - 1, 1) == FCaracterPesoEstavel;
    if (sequencia || (FUtilizaEstabilizacaoBalanca == 1 && temMarca)) {
        FPesoEstavel = true;
    } else {
        FPesoEstavel = estavelPorRepeticao();
    }
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0) FPesoEstavel = false;
    if (FUtilizaProtocoloPrt1) FPesoEstavel = true;

    FPesoAnterior = FPeso;
    FPesoEstavelAnterior = FPesoEstavel;
    FStringProcessada = true;
}

bool TBalanca::estavelPorRepeticao() const {
    return FUtilizaEstabilizacaoBalanca == 0 &&
           QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
}

void TBalanca::contaRepeticao(double leitura) {
    QuantidadeVezesPesoVerificado =
        leitura == FPesoAnterior ? mais1(QuantidadeVezesPesoVerificado) : 0;
}

// "[12.345]" or "[U12.345]": one pair of brackets, one decimal point, an unstable mark only
// in front.
bool TBalanca::formatoColchetesValido(std::string_view frame) const {
    std::string s(frame);
    text::removePrimeiro(s, "[");
    text::removePrimeiro(s, "]");
    if (s.find_first_of("[]") != std::string::npos) return false;
    text::removePrimeiro(s, ".");
    if (s.find('.') != std::string::npos) return false;
    if (text::posicao("U", s) >= 2) return false;
    text::removePrimeiro(s, "U");
    return s.find('U') == std::string::npos;
}

// A reading counts only once three equal weights arrived in a row; until then the weight
// before it stands.
void TBalanca::decodificaColchetes(std::string_view frame, char decimal) {
    std::string s = semQuebras(frame);
    text::removePrimeiro(s, "[");
    text::removePrimeiro(s, "]");
    std::replace(s.begin(), s.end(), '.', decimal);
    bool estavel = !s.empty() && (s[0] == '-' || (s[0] >= '0' && s[0] <= '9'));
    if (!s.empty() && s[0] == 'U') s.erase(0, 1);

    double leitura = FPesoAnterior;
    if (const auto numero = text::converteNumero(s, decimal)) {
        leitura = *numero;
        contaRepeticao(leitura);
        if (FUtilizaEstabilizacaoBalanca == 0 &&
            (QuantidadeVezesPesoVerificado < FQuantidadeVerificacoesPeso ||
             FQuantidadeVerificacoesPeso == 0)) {
            estavel = false;
        }
        FPesoAnterior = FPeso;
    }
    FPeso = leitura;
    FPesoEstavel = estavel;

    QuantidadeChecagemPeso = FPeso == FPesoAnteriorChecagem ? mais1(QuantidadeChecagemPeso) : 0;
    FPesoAnteriorChecagem = FPeso;
    if (QuantidadeChecagemPeso <= 1) {
        FPeso = FPesoAnterior;
        FPesoEstavelAnterior = FPesoEstavel;
        FStringProcessada = false;
    }
}

std::string TBalanca::geraStringLeitura(std::string_view received) noexcept {
    try {
        const std::size_t tamanho =
            FTamanhoBuffer > 0 ? static_cast<std::size_t>(FTamanhoBuffer) : kTamanhoQuadroRede;
        FStringSerial.append(received);
        if (FStringSerial.size() < tamanho) return {};
        std::string quadro = cortaQuadro(tamanho);
        if (FStringSerial.size() > kLimiteBufferRede) {
            FStringSerial.erase(0, FStringSerial.size() - kLimiteBufferRede);
        }
        return quadro;
    } catch (...) {
        FStringSerial.clear();
        return {};
    }
}

// Takes the first frame of the buffer: what comes before its start character is junk. A
// frame still incomplete keeps its start character at the front of the buffer.
std::string TBalanca::cortaQuadro(std::size_t tamanho) {
    // Received bytes are ANSI text: a code outside 1..255 never starts a frame (a NUL ends
    // the text the socket hands over, so it cannot be found either).
    if (FCaracterInicioString < 1 || FCaracterInicioString > 255) return {};
    const auto inicio = FStringSerial.find(static_cast<char>(FCaracterInicioString));
    if (inicio == std::string::npos) return {};
    if (FStringSerial.size() - inicio - 1 < tamanho) {
        FStringSerial.erase(0, inicio);
        return {};
    }
    std::string quadro = FStringSerial.substr(inicio + 1, tamanho);
    FStringSerial.erase(0, inicio + 1 + tamanho);
    return quadro;
}

}  // namespace veska::devices
