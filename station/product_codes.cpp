/*
 * Reads the fixed-position codes that can stand in the product box. A shared helper cuts out digit
 * fields, and one bad field makes the whole code invalid, so callers get a complete result or an
 * empty one.
 */
#include "product_codes.h"

#include <QDate>
#include <algorithm>
#include <cctype>

namespace veska::station {
namespace {

// The digits at 1-based positions `de`..`ate`; empty when any is not a digit.
std::optional<long long> numero(std::string_view codigo, std::size_t de, std::size_t ate) {
    // Both ends are included: 2 to 9 gives 8 characters. Callers check the length first. The
    // longest field has 8 digits, so stoll cannot overflow.
    const std::string_view campo = codigo.substr(de - 1, ate - de + 1);
    if (!std::all_of(campo.begin(), campo.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    return std::stoll(std::string(campo));
}

}  // namespace

std::optional<TEtiquetaPorcionado> decodificaPorcionado(std::string_view codigo) {
    if (codigo.size() < 32 || codigo.front() != 'F') return std::nullopt;
    const auto produto = numero(codigo, 2, 9);
    const auto bruto = numero(codigo, 10, 15);
    const auto liquido = numero(codigo, 16, 21);
    const auto pecas = numero(codigo, 22, 24);
    const auto dia = numero(codigo, 25, 26);
    const auto mes = numero(codigo, 27, 28);
    const auto ano = numero(codigo, 29, 32);
    if (!produto || !bruto || !liquido || !pecas || !dia || !mes || !ano) return std::nullopt;
    // Digits alone do not make a date; day 31 of month 02 is refused here.
    const QDate data(static_cast<int>(*ano), static_cast<int>(*mes), static_cast<int>(*dia));
    if (!data.isValid()) return std::nullopt;
    TEtiquetaPorcionado e;
    e.codigoProduto = static_cast<std::int32_t>(*produto);
    // The last three digits are decimals: "012345" becomes 12.345.
    e.pesoBruto = static_cast<double>(*bruto) / 1000;
    e.pesoLiquido = static_cast<double>(*liquido) / 1000;
    e.quantidadePeca = static_cast<std::int32_t>(*pecas);
    e.dataProducao = db::TDateTime::fromDate(data.year(), data.month(), data.day());
    return e;
}

std::string produtoEtiquetaInterna(std::string_view codigo) {
    // A length other than 22 gives an empty string. Leading zeros drop out: "00001234" becomes
    // "1234".
    const auto produto = codigo.size() == 22 ? numero(codigo, 11, 18) : std::nullopt;
    return produto ? std::to_string(*produto) : std::string();
}

}  // namespace veska::station
