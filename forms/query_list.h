#pragma once

#include <string>

#include "platform/db/variant.h"

class QComboBox;

namespace veska::db {
class Query;
}

// A combo box that lists the rows of an open query (a lookup box of the original): each
// item shows one column and keeps the key column; the query's cursor is the selection.
namespace veska::forms {

void preencheLista(QComboBox& caixa, db::Query& q, const std::string& chave,
                   const std::string& exibe);
// Moves the cursor to row `linha` (0-based); nothing on an empty or closed query.
void posiciona(db::Query& q, int linha);
// Moves the cursor to the first row whose `chave` equals `valor`; false when none does.
bool localiza(db::Query& q, const std::string& chave, const db::Variant& valor);

}  // namespace veska::forms
