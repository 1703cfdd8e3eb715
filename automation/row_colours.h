#pragma once

#include <QColor>
#include <QVariant>

namespace veska::automation {

const QColor kCorErroGeral(255, 117, 117);       // pnERROR_9999
const QColor kCorCaixaUtilizada(255, 255, 128);  // pnERROR_0005

// The colour of a grid row by its message: an "ERROR" message's code (characters 7 to 10)
// 5 is yellow, any other but 0 red; an invalid colour keeps the default.
QColor corDaMensagem(const QString& mensagem);

}  // namespace veska::automation
