/*
 * Pads with zeros on the left: "42" to 5 characters gives "00042", and a text already longer comes
 * back whole, since rightJustified does not truncate by default.
 */
#include "link_texts.h"

namespace veska::automation {

QString CompletarZeros(const QString& texto, int tamanho) {
    return texto.rightJustified(tamanho, QLatin1Char('0'));
}

}  // namespace veska::automation
