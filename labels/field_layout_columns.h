#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace veska::labels {

// One field of a field-based layout, with the record it belongs to.
struct CampoLayout {
    std::string ordemRegistro;  // the record's ORDEM as text
    bool fixo = false;          // the record has fixed-width fields
    std::string tipo;  // "V" data column, "U" data column in hexadecimal UTF-16, else constant
    std::string formato;
    std::string tamanho;
    std::string conteudo;
    bool eliminaEspaco = false;  // trim the value instead of padding it
};

// The select-list expression that formats one field inside the database, aliased after its
// record; `tipoColuna` is the data statement's type of the field's column ("V" and "U").
// Empty when the column's type cannot be formatted.
std::string ExpressaoCampo(const CampoLayout& campo, db::FieldType tipoColuna);

// The statement that formats every field over the rows of the data statement.
std::string ComandoFinal(const std::vector<std::string>& expressoes,
                         const std::string& comandoDados);

}  // namespace veska::labels
