#pragma once

#include <map>
#include <string>

#include "platform/db/variant.h"

namespace veska::db {
class Query;
}

namespace veska::automation {

// A plain copy of one row of a window's query: the reading thread reads these and never
// the window's queries themselves. Names are matched without regard to case.
class LinhaCopiada {
  public:
    // The current row of `q`; an empty copy when the query is closed or has no row.
    static LinhaCopiada daLinhaAtual(const db::Query& q);

    db::Variant operator[](const std::string& nome) const;  // null when absent
    void define(const std::string& nome, db::Variant valor);
    bool vazia() const { return valores_.empty(); }

  private:
    std::map<std::string, db::Variant> valores_;  // upper-case names
};

// What the reading thread takes from the automated window when it is created.
struct DadosJanela {
    LinhaCopiada Q_Empresa;             // the selected line
    LinhaCopiada Q_Parametros;          // the company parameters
    LinhaCopiada Q_ParametrosProducao;  // the workstation's device row
    LinhaCopiada Q_Processo;            // the line's first manual-exit process
    std::string nomeTerminal;           // the workstation name shown in the window
    db::Variant utiliza_rendimento;     // BuscaConfiguracao("utiliza_rendimento"), when read
};

}  // namespace veska::automation
