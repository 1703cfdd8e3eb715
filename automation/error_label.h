#pragma once

#include <string>

namespace veska::automation {

// What the error label of a refused box needs from the window and the thread's line.
struct DadosEtiquetaErro {
    std::string portaImpressora;  // PORTA_IMPRESSORA_1 of the window's device row
    double idLayoutErro = 0;      // ID_LAYOUT_PRE_ETQ_ERRO of the thread's line
    std::string nomeTerminal;     // the workstation name shown in the window
};

// Prints `qtd` error labels for the automation record `NumeroCaixa` in language `idioma`
// (14 when 0) and waits for the job; false when anything failed (nothing printed).
bool ImpressaoErro(const DadosEtiquetaErro& dados, int qtd, const std::string& NumeroCaixa,
                   double idioma);

}  // namespace veska::automation
