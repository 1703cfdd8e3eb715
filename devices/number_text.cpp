/*
 * Reduces a text to its digits, or reads a number with decimal comma through Qt's C locale.
 */
#include "number_text.h"

#include <QLocale>
#include <QString>

namespace veska::devices {

std::string SomenteDigitos(const std::string& texto) {
    std::string digitos;
    for (char c : texto)
        if (c >= '0' && c <= '9') digitos += c;
    return digitos;
}

double TextoParaNumero(const std::string& texto, double padrao) {
    QString numero = QString::fromStdString(texto).trimmed();
    // Points must go first: "1.234,5" becomes "1234,5", then "1234.5". The other order would
    // delete the decimal point too.
    numero.remove('.');
    numero.replace(',', '.');
    bool ok = false;
    const double valor = QLocale::c().toDouble(numero, &ok);
    return ok ? valor : padrao;
}

}  // namespace veska::devices
