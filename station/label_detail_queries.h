#pragma once

#include <optional>
#include <string>

namespace veska::db {
class Query;
}

namespace veska::station::detalhe {

// One label by box number (:PRE_ETIQUETA 0) or by the pre-label id of its automated
// record (:PRE_ETIQUETA 1); both in :numero_caixa.
extern const char* const kEtiqueta;
// The barcode layout of a barcode length (:campo_chave), one field or all of them
// (:coluna_relacionada empty).
extern const char* const kParametoCodigoBarras;
extern const char* const kImprimeEmpresa;
extern const char* const kSituacaoOrdem;
extern const char* const kPesquisaMotivoEstorno;
extern const char* const kPesquisaMotivoSegundaVia;

// Where the box number lies in a barcode: the "NUMERO_CAIXA" field, followed by the
// "CODIGO_FABRICA" field when the company prints its factory code in the box number.
struct CorteNumeroCaixa {
    int posicao = 0;  // 1-based
    int digitos = 0;
};

// The cut from an open barcode layout (all its fields); none when the layout has no
// "NUMERO_CAIXA" field.
std::optional<CorteNumeroCaixa> corteDoLayout(db::Query& layout, bool imprimeEmpresa);
// The box number cut from a barcode; empty when the barcode is too short for the cut.
std::string cortaNumeroCaixa(const std::string& codigo, const CorteNumeroCaixa& corte);

}  // namespace veska::station::detalhe
