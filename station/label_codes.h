#pragma once

#include <QString>
#include <string>

namespace veska::db {
class Query;
}

// The codes read at the station's label checks: internal labels, pre-labels and order
// labels, and the numbers they carry.
namespace veska::station {

// The text without the blanks and control characters (a reader's null characters among
// them) at either end.
QString aparaControles(const QString& texto);

// The three number parts of a 22-character internal-label code: the order item (positions
// 1 to 10), the product (11 to 18) and a number (19 to 22). A part that is no number raises
// std::invalid_argument.
struct CodigoEtiquetaInterna {
    double item = 0;
    double produto = 0;
};
CodigoEtiquetaInterna leCodigoEtiquetaInterna(const std::string& codigo);

// A whole number of a code; text that is no number raises std::invalid_argument.
double inteiroDoCodigo(const std::string& parte);
// A whole number; text that is no number counts as 0.
double numeroOuZero(const QString& texto);

// A row of the internal-label buffer already holds `codigo`.
bool etiquetaJaLida(const db::Query& etiquetas, const std::string& codigo);

// An order label: "OP", the order in positions 3 to 11 and the product from position 12;
// any other label is the order id alone.
struct EtiquetaOrdem {
    std::string tipo;  // the first two characters
    std::string ordem;
    std::string produto;
};
EtiquetaOrdem leEtiquetaOrdem(const QString& texto);

}  // namespace veska::station
