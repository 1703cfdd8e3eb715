#pragma once

#include <string>

#include "labels/label_request.h"

namespace veska::labels {

// Marks the slaughter register rows of the request's carcass badge (its first four
// characters, slaughter date and company) as printed; for a second copy it marks the copy
// on the rows already printed, and the print itself when there is none.
void MarcaRegistroAbate(const std::string& conexao, const TEtiqueta& etiqueta);

}  // namespace veska::labels
