#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veska::labels {

// Pieces of a product that the raw material traced into its production order item still
// allows: what entered the order (deboning weighings and carcasses, by the item's factor)
// less what was already produced from it by the product, its group and its compositions.
// Runs on the named connection; nothing when the statement finds no figure; a failing
// statement raises db::DatabaseError.
std::optional<double> quantidadePcRestante(const std::string& databaseName, double idItemTabelaPcp,
                                           const std::string& codigoProduto);

// The traced figures of order item :ID_ITEM_TABELA_PCP of product :CODIGO_PRODUTO as one row:
// FATOR (the item's factor), ENTRADA (heads that entered its order), SAIDA_PRODUTO (the
// select-list expression `saidaProduto`, which sees the item as i and its order as t),
// SAIDA_GRUPO (the group's other entries brought back to heads) and COMPOSICAO (pieces).
std::string sqlPecasRastreadas(std::string_view saidaProduto);

}  // namespace veska::labels
