#pragma once

#include <optional>
#include <string>

namespace veska::labels {

// A drawn box number and what came with it.
struct NumeroCaixaGerado {
    std::string numero;                        // empty on any failure
    std::optional<std::string> codigoFabrica;  // the line's plant code; none when unreadable
    std::string falha;                         // why there is no number: the error's own text
};

// The box number rule for a line, on the named connection: the next value of the box number
// sequence in the company's format, followed by the plant code when the company prints it.
// Never raises.
// `formatoPadrao` is the picture used when the company has none (eight digits when empty).
NumeroCaixaGerado geraNumeroCaixa(const std::string& dataBaseName, double idLinhaProducao,
                                  const std::string& formatoPadrao = {});

}  // namespace veska::labels
