#pragma once

#include <optional>
#include <string>

namespace veska::labels {

// Pieces of a product that the raw material traced into its production order item still
// allows: what entered the order (deboning weighings and carcasses, by the item's factor)
// less what was already produced from it by the product, its group and its compositions.
// Runs on the named connection; nothing when the statement finds no figure; a failing
// statement raises db::DatabaseError.
std::optional<double> quantidadePcRestante(const std::string& databaseName, double idItemTabelaPcp,
                                           const std::string& codigoProduto);

}  // namespace veska::labels
