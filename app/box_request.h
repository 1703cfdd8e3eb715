#pragma once

#include <string>

#include "labels/label_request.h"

namespace veska::app {

struct BoxRequestOptions {
    std::string codigoProduto;
    double pesoLiquido = 10;
    int pecas = 1;
    int etiquetas = 1;
    std::string porta;  // empty: no label is printed
    double idLayout = 1;
};

// A label request for one box of a product, filled from the database as the station fills
// it: the active item of a started order for the product, the line's origin and plant, the
// company's lot and inspection number, today's dates and the usual checks switched on.
// Raises std::runtime_error when no active order item serves the product.
labels::TEtiqueta pedidoCaixa(const BoxRequestOptions& options);

}  // namespace veska::app
