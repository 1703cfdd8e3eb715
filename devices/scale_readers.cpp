/*
 * Turns raw scale frames into changes of the station's weighing state and calls on its view.
 * Serial packets and network bytes come in by separate entry methods, and both end in Despacha,
 * which picks the generic reader or the one for the scale model. A model reader cuts the frame,
 * converts its weight and compares it with samples kept from earlier frames; the generic reader
 * leaves decoding and stability to TBalanca. The readers keep nothing themselves: samples,
 * counters and the Nova_Pesagem flag live in WeighingState, so the order of frames matters.
 */
#include "devices/scale_readers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <thread>

#include "devices/frame_text.h"
#include "devices/number_text.h"
#include "platform/db/format_settings.h"

namespace veska::devices {

namespace {

constexpr std::string_view kFormatoLider = "#000.000";
constexpr std::string_view kFormatoPeso = "###0.000";
constexpr char kSTX = '\x02';
constexpr char kETX = '\x03';
// A LibraTek frame between its marks has exactly this length; its weight ends it.
constexpr std::size_t kTamanhoLibraTek = 25;

// The settings hold marks as character codes, so code 2 gives the one-byte text STX. Code 0 gives
// a text holding one NUL, not an empty text.
std::string caractere(std::int32_t codigo) {
    return std::string(1, static_cast<char>(codigo));
}

std::string maiusculo(std::string s) {
    // The unsigned char parameter matters: toupper is undefined for the negative values that
    // accented bytes have in a signed char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The character at a 1-based position, empty outside the text.
std::string_view caractereEm(std::string_view s, int posicao) {
    if (posicao < 1 || static_cast<std::size_t>(posicao) > s.size()) return {};
    return s.substr(static_cast<std::size_t>(posicao) - 1, 1);
}

}  // namespace

// Each pass takes the first start and end marks, keeps the body if they are in order, then cuts
// the text through that end mark. With marks < and >, "x><12><34" first loses "x>", then yields
// "12", and stops at "<34", which has no end.
std::string RetornaValor(std::string_view inicio, std::string_view fim, std::string texto) {
    std::string resultado;
    const int tamanhoInicio = static_cast<int>(inicio.size());
    const int tamanhoFim = static_cast<int>(fim.size());
    for (;;) {
        const int a = text::posicao(inicio, texto);
        const int b = text::posicao(fim, texto);
        if (a > 0 && b > a) {
            resultado = text::copia(texto, a + tamanhoInicio, b - a - tamanhoInicio);
        } else if (!(b > 0 && b < a)) {
            return resultado;
        }
        text::remove(texto, 1, b + tamanhoFim - 1);
    }
}

bool TestaReal(std::string_view texto) {
    return text::converteNumero(texto, db::formatSettings().decimalSeparator).has_value();
}

void ScaleReaders::Despacha(std::string_view quadro) {
    const auto& p = e_.parametroPeriferico;
    // "G" takes precedence over the model name. Without it, a model not listed below leaves the
    // frame unread.
    if (p.TipoRotinaBalanca == "G") return LeituraGenerica(quadro);
    const std::string modelo = maiusculo(text::apara(p.Balanca));
    if (modelo == "LIDER") {
        LeituraLider(quadro);
    } else if (modelo == "TOLEDO") {
        LeituraToledo(quadro);
    } else if (modelo == "LIBRATEK") {
        LeituraLibraTek(quadro);
    } else if (modelo == "DIGITRON") {
        LeituraDigitron(quadro);
    }
}

void ScaleReaders::ComDataPacketBalancaPacket(std::string_view pacote) {
    // numero reads the decimal separator from the process-wide format, so it is set there before
    // the frame is decoded, and it stays set afterwards.
    auto formato = db::formatSettings();
    formato.decimalSeparator = '.';
    formato.thousandSeparator = ',';
    db::setFormatSettings(formato);
    if (leituraIgnorada()) return;
    Despacha(pacote);
    if (e_.parametroPeriferico.protocoloBalancaPrix == 1) tela_.confirmaPesagem();
}

void ScaleReaders::ssClientBalancaRead(std::string_view recebido) {
    if (leituraIgnorada()) return;
    // Stamped before a frame is cut, so bytes that do not yet complete a frame also count as a
    // reading from the scale.
    e_.balanca.setUltimaLeituraBalanca(db::TDateTime::now());
    const std::string quadro = e_.balanca.geraStringLeitura(recebido);
    if (text::apara(quadro).empty()) return;
    Despacha(quadro);
}

bool ScaleReaders::leituraIgnorada() const {
    return e_.pesoPadrao || !e_.arquivo_balanca.empty();
}

void ScaleReaders::LeituraLider(std::string_view pacote) {
    if (!e_.pesagemAtiva) return;
    const auto& p = e_.parametroPeriferico;
    const std::string inicio = e_.parametrizado ? caractere(p.CaracterInicio) : caractere(kSTX);
    const std::string fim = e_.parametrizado ? caractere(p.CaracterFim) : caractere(kETX);
    e_.Linha = RetornaValor(inicio, fim, std::string(pacote));
    const std::string_view corpo = e_.Linha;
    // The last character of the body is the status and the rest is the weight: "12.5I" is 12.5
    // with status I. The empty case is kept apart because substr would throw on a position beyond
    // the text.
    const std::string_view status = corpo.empty() ? corpo : corpo.substr(corpo.size() - 1);
    const auto r = numero(corpo.substr(0, corpo.size() - status.size()));
    if (!r) return;
    tela_.exibePeso(*r, kFormatoLider);
    tela_.rearmaPesagem(*r);
    const std::string oscilando = e_.parametrizado ? p.CaracterOsc : "I";
    if (e_.detalhesProdutoAbertos && status != oscilando) {
        contaAmostraLider(*r);
    } else {
        tela_.recusaLeitura();
    }
    // Cleared last because corpo and status are views into Linha.
    e_.Linha.clear();
}

// Four equal readings in a row accept a box; a reading below the product's limit, while the
// limits are checked, starts the count again.
void ScaleReaders::contaAmostraLider(double leitura) {
    if (e_.ligou == 1) {
        // A weight left on the scale since weighing was switched on counts as nothing until
        // the scale is cleared.
        if (leitura <= e_.limite_peso) {
            e_.ligou = 0;
        } else {
            leitura = 0.0;
        }
    }
    // The reset values differ from one another, so old samples cannot look like a steady weight.
    // After a reset, three readings of 5 leave 5, 5, 5, 4, and the fourth makes them equal.
    if (leitura < e_.limite_peso && e_.validaPesoMinimoMaximo) {
        e_.habilita_botao = 0;
        e_.contador1 = 0;
        e_.nPeso1 = 1;
        e_.nPeso2 = 2;
        e_.nPeso3 = 3;
        e_.npeso4 = 4;
    } else {
        e_.contador1 += 1;
        double* amostras[] = {&e_.nPeso1, &e_.nPeso2, &e_.nPeso3, &e_.npeso4};
        // contador1 comes from shared state, so its range is checked before it indexes the array.
        if (e_.contador1 >= 1 && e_.contador1 <= 4) *amostras[e_.contador1 - 1] = leitura;
        if (e_.contador1 == 4) e_.contador1 = 0;
    }
    const bool iguais = e_.nPeso1 == e_.nPeso2 && e_.nPeso2 == e_.nPeso3 && e_.nPeso3 == e_.npeso4;
    // The test above zero keeps four equal empty readings from accepting a box.
    if (e_.Nova_Pesagem && e_.nPeso1 > 0 && iguais) {
        tela_.aceitaLeitura();
    } else {
        tela_.recusaLeitura();
    }
}

void ScaleReaders::LeituraToledo(std::string_view pacote) {
    if (!e_.pesagemAtiva || semProduto()) return;
    const auto& p = e_.parametroPeriferico;
    const auto [a, b] = marcas(pacote);
    // Skips the start mark and the character after it, and stops before the end mark: with a = 1
    // and b = 12 it takes positions 3 to 11.
    e_.Linha = a < b ? text::copia(pacote, a + 2, b - a - 2) : std::string();
    // The weight is the six characters that start two places after the mark. This block and the
    // next are independent, so a frame with both marks runs both and the stable one has the last
    // word.
    if (const int c = text::posicao(p.CaracterOsc, e_.Linha)) {
        tela_.recusaLeitura();
        exibeOscilante(text::copia(e_.Linha, c + 2, 6));
    }
    if (const int d = text::posicao(p.CaracterEstab, e_.Linha)) {
        const std::string campo = text::copia(e_.Linha, d + 2, 6);
        if (const auto r = numero(campo)) {
            const double valor = escala(*r);
            caminhoEstavel(valor, campo.size() == 6, valor, false);
        }
    }
    e_.Linha.clear();
}

void ScaleReaders::LeituraLibraTek(std::string_view pacote) {
    if (!e_.pesagemAtiva || semProduto()) return;
    const auto [a, b] = marcas(pacote);
    e_.Linha = a < b ? text::copia(pacote, a + 1, b - 2) : std::string();
    if (e_.Linha.size() != kTamanhoLibraTek ||
        text::posicao(e_.parametroPeriferico.CaracterEstab, e_.Linha) == 0) {
        return;
    }
    // The weight fills positions 19 to 25. An unreadable field, or a station that is not
    // parametrizado, counts as 0, which makes caminhoEstavel re-arm the samples and refuse the
    // reading.
    const double r = e_.parametrizado ? numero(text::copia(e_.Linha, 19, 7)).value_or(0.0) : 0.0;
    caminhoEstavel(r, true, r - e_.p_tara, true);
    e_.Linha.clear();
}

void ScaleReaders::LeituraDigitron(std::string_view pacote) {
    if (!e_.pesagemAtiva || semProduto()) return;
    const auto& p = e_.parametroPeriferico;
    const auto [a, b] = marcas(pacote);
    // The start mark stays in Linha, so with the mark at position 1 the configured positions count
    // it as the first character.
    e_.Linha = a < b ? text::copia(pacote, a, b - 1) : std::string();
    const std::string campo = text::copia(e_.Linha, p.PosicoesInicioPeso, p.TamanhoString);
    const std::string digitos = SomenteDigitos(campo);
    if (caractereEm(e_.Linha, p.PosicoesInicioEstab) != p.CaracterEstab) {
        tela_.recusaLeitura();
        exibeOscilante(digitos);
    }
    if (text::posicao(p.CaracterEstab, e_.Linha) > 0) {
        if (const auto r = numero(digitos)) {
            const double valor = escala(*r);
            // Completeness is judged on the raw field, before SomenteDigitos; a frame cut short
            // gives fewer characters than TamanhoString. The max keeps a negative setting from
            // turning into a huge size.
            const bool completo =
                campo.size() == static_cast<std::size_t>(std::max(p.TamanhoString, 0));
            caminhoEstavel(valor, completo, valor, false);
        }
    }
    e_.Linha.clear();
}

void ScaleReaders::LeituraGenerica(std::string_view quadro) {
    if (!e_.pesagemAtiva) return;
    try {
        const auto espera = e_.parametroPeriferico.TempoEspera;
        // Blocks the calling thread; zero or a negative setting means no wait.
        if (espera > 0) std::this_thread::sleep_for(std::chrono::milliseconds(espera));
        e_.balanca.processarString(quadro);
        // After a frame the decoder cannot read, this is still the previous weight, and the checks
        // below run on it again.
        const double r = e_.balanca.Peso();
        if (e_.balanca.PesoEstavel()) {
            tela_.exibePeso(r, kFormatoPeso);
            if (r <= 0) return;
            if (e_.Nova_Pesagem && (r - e_.p_tara > 0 || !e_.validaPesoMinimoMaximo)) {
                tela_.aceitaLeitura();
            } else {
                tela_.recusaLeitura();
            }
            return;
        }
        tela_.recusaLeitura();
        tela_.exibePeso(r, kFormatoPeso);
        // Re-arms on an unstable reading once the load is gone: with a limit of 2, a reading of
        // 1.5 re-arms and 3 does not while product details are open.
        if (!e_.Nova_Pesagem && (r == 0 || !e_.detalhesProdutoAbertos || e_.limite_peso >= r)) {
            e_.Nova_Pesagem = true;
        }
    } catch (const std::exception& erro) {
        tela_.mostraErro(std::string("Erro na Rotina de Pesagem Genérica. Erro:") + erro.what());
    }
}

// Without a product on the station nothing is weighed, and old samples must not count.
bool ScaleReaders::semProduto() {
    if (!e_.descricaoProduto.empty() && e_.descricaoProduto != "-") return false;
    e_.nPeso1 = 0;
    e_.nPeso2 = 0;
    e_.nPeso3 = 0;
    return true;
}

// First positions of the start and end characters in a packet, 0 when absent.
ScaleReaders::Marcas ScaleReaders::marcas(std::string_view pacote) const {
    const auto& p = e_.parametroPeriferico;
    return {text::posicao(caractere(p.CaracterInicio), pacote),
            text::posicao(caractere(p.CaracterFim), pacote)};
}

std::optional<double> ScaleReaders::numero(std::string_view texto) const {
    return text::converteNumero(text::apara(texto), db::formatSettings().decimalSeparator);
}

// Weights arrive without a decimal point: 1250 becomes 12.5 with two decimals and 1.25 with three.
double ScaleReaders::escala(double valor) const {
    const double divisor =
        e_.parametrizado ? std::pow(10.0, e_.parametroPeriferico.NumeroDecimais) : 100.0;
    return valor / divisor;
}

void ScaleReaders::exibeOscilante(std::string_view textoPeso) {
    if (const auto r = numero(textoPeso)) {
        const double valor = escala(*r);
        tela_.exibePeso(valor, kFormatoPeso);
        tela_.rearmaPesagem(valor);
    }
}

// The stable path shared by Toledo, LibraTek and Digitron: two equal samples accept a box.
void ScaleReaders::caminhoEstavel(double r, bool campoCompleto, double amostra,
                                  bool recusaSemPeso) {
    // Comes before the completeness test, so a zero or low reading re-arms the samples even when
    // its field was cut short.
    if (r == 0 || (r < e_.limite_peso && e_.validaPesoMinimoMaximo)) rearmaAmostras();
    if (!campoCompleto) return;
    tela_.exibePeso(r, kFormatoPeso);
    if (r <= 0) {
        if (recusaSemPeso) tela_.recusaLeitura();
        return;
    }
    // Samples fill the two slots in turn, so each reading is compared with the one before it:
    // after 5, 5, 6 the reading is refused, and another 6 makes the slots equal again.
    e_.contador2 += 1;
    if (e_.contador2 == 1) {
        e_.nPeso1 = amostra;
    } else if (e_.contador2 == 2) {
        e_.nPeso2 = amostra;
        e_.contador2 = 0;
    }
    // While limits are checked the net weight must exceed 1.0: 5.5 with a tare of 4.5 is refused.
    const bool liquidoValido = r - e_.p_tara > 1.0 || !e_.validaPesoMinimoMaximo;
    if (e_.Nova_Pesagem && liquidoValido && e_.nPeso1 > 0 && e_.nPeso1 == e_.nPeso2) {
        tela_.aceitaLeitura();
    } else {
        tela_.recusaLeitura();
    }
}

void ScaleReaders::rearmaAmostras() {
    e_.Nova_Pesagem = true;
    e_.contador2 = 0;
    e_.nPeso1 = 1;
    e_.nPeso2 = 2;
    e_.nPeso3 = 3;
}

}  // namespace veska::devices
