#pragma once

#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/db/variant.h"

// Text and SQL-text chores shared by the windows and the label engine.
namespace veska::host {

std::string aparado(const std::string& text);  // without leading and trailing blanks
std::string textoMaiusculo(const std::string& text);

// Hexadecimal digits, two per byte, the bytes being UTF-16 code units with the low byte
// first; the result is UTF-8. A digit that is not hexadecimal raises std::invalid_argument.
std::string HexParaTexto(const std::string& hex);
// Every occurrence, left to right; the replacement is never scanned again.
std::string SubstituiTexto(const std::string& text, const std::string& pattern,
                           const std::string& replacement);
void SubstituiSQL(db::Query& query, const std::string& pattern, const std::string& replacement);
// Switches named optional sections of a query's SQL text on or off.
void AlternaTrechosSQL(db::Query& query, const std::vector<std::string>& sections, bool ligar);
std::string ValorAposIgual(const std::string& text);
db::Variant SeVariant(const db::Variant& condicao, const db::Variant& seVerdadeiro,
                      const db::Variant& seFalso);

}  // namespace veska::host
