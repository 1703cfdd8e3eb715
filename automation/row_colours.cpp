/*
 * Parses four characters after a six-character prefix, so ERROR_0022 gives 22 and red, while
 * unparsable text keeps the default.
 */
#include "row_colours.h"

namespace veska::automation {

QColor corDaMensagem(const QString& mensagem) {
    if (!mensagem.contains(QStringLiteral("ERROR"))) return {};
    bool numero = false;
    const int codigo = mensagem.mid(6, 4).toInt(&numero);
    if (!numero || codigo == 0) return {};
    return codigo == 5 ? kCorCaixaUtilizada : kCorErroGeral;
}

}  // namespace veska::automation
