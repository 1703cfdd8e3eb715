#pragma once

#include <string>
#include <string_view>

// The statements that list a workstation's scales, shared by the station and the automated
// line (parameters :codigo_empresa and :estacao).
namespace veska::devices::sql {

// The workstation's scale items with the port key of each (the port, else IP:port) and its
// zero-based INDICE among the workstation's distinct keys: a subquery.
std::string itensBalanca();
// One row per distinct port key: INDICE, PORTA and the smallest ID_PARAMETRO_BALANCA_ITEM,
// in INDICE order. `tag` is the statement's tag comment.
std::string listaBalanca(std::string_view tag);

}  // namespace veska::devices::sql
