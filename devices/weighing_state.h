#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "devices/scale.h"

namespace veska::devices {

// The scale settings of the workstation that the readers use, copied by the station from its
// device parameter record under the same names.
struct ScaleReaderSettings {
    std::string Balanca;            // scale model name, upper case
    std::string TipoRotinaBalanca;  // "G": the configurable decoder
    std::int32_t TempoEspera = 0;   // milliseconds to wait before decoding a frame
    std::int32_t CaracterInicio = 0;
    std::int32_t CaracterFim = 0;
    std::string CaracterEstab;  // the marks in the frames' code page (Windows-1252)
    std::string CaracterOsc;
    std::int32_t NumeroDecimais = 0;
    std::int32_t PosicoesInicioEstab = 0;
    std::int32_t PosicoesInicioPeso = 0;
    std::int32_t TamanhoString = 0;
    std::int16_t protocoloBalancaPrix = 0;
};

// The station window's weighing state: what the scale readers read and change from frame to
// frame. The station owns it and resets it when a box is confirmed or weighing is switched.
struct WeighingState {
    std::string Linha;           // the frame cut by the last reader
    std::int32_t contador1 = 0;  // Lider samples
    std::int32_t contador2 = 0;  // samples of the other readers
    double nPeso1 = 0.0;
    double nPeso2 = 0.0;
    double nPeso3 = 0.0;
    double npeso4 = 0.0;
    std::int32_t ligou = 0;  // 1: a weight stays on the scale since weighing was switched on
    std::int32_t habilita_botao = 0;
    bool Nova_Pesagem = false;
    bool pesagemAtiva = false;
    bool parametrizado = false;  // the workstation has a serial port
    bool validaPesoMinimoMaximo = false;
    double p_tara = 0.0;

    // The product on the station: its description label and its details query.
    std::string descricaoProduto;
    bool detalhesProdutoAbertos = false;
    double limite_peso = 0.0;

    bool pesoPadrao = false;      // "Peso Padrão" ticked: the scale is not read
    std::string arquivo_balanca;  // the login's weight file; when set the scale is not read

    ScaleReaderSettings parametroPeriferico;
    TBalanca balanca;  // the configurable decoder of the generic reader
};

// What a reader does to the station's screen, implemented by the station window.
class WeighingView {
  public:
    virtual ~WeighingView() = default;
    // Shows a reading as gross weight, and net weight with the tare, in the given format.
    virtual void exibePeso(double peso, std::string_view formato) = 0;
    // Re-arms the weighing after a reading, by the station's weight rules.
    virtual void rearmaPesagem(double peso) = 0;
    // Confirm button enabled, ready light on, automatic print when the station prints so.
    virtual void aceitaLeitura() = 0;
    // Confirm button disabled, ready light off.
    virtual void recusaLeitura() = 0;
    // The station's confirmation, run after each serial packet of a Prix scale.
    virtual void confirmaPesagem() = 0;
    virtual void mostraErro(const std::string& mensagem) = 0;
};

}  // namespace veska::devices
