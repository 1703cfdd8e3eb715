/*
 * Fills a combo box from a query and moves the query's cursor by row or by key. Item index and
 * cursor row are the same 0-based number.
 */
#include "query_list.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "platform/db/query.h"

namespace veska::forms {

void preencheLista(QComboBox& caixa, db::Query& q, const std::string& chave,
                   const std::string& exibe) {
    // Clearing and refilling would otherwise signal selections nobody made.
    const QSignalBlocker bloqueio(caixa);
    caixa.clear();
    if (!q.active()) return;
    const int atual = q.recNo();
    for (q.first(); !q.eof(); q.next())
        caixa.addItem(QString::fromStdString(q.fieldByName(exibe).asString()),
                      QString::fromStdString(q.fieldByName(chave).asString()));
    // The loop left the cursor at the end.
    posiciona(q, atual);
    caixa.setCurrentIndex(q.isEmpty() ? -1 : atual);
}

void posiciona(db::Query& q, int linha) {
    if (!q.active() || q.isEmpty()) return;
    q.first();
    for (int i = 0; i < linha && !q.eof(); ++i) q.next();
    // Row 9 of 4 ends on the last row.
    if (q.eof()) q.last();
}

bool localiza(db::Query& q, const std::string& chave, const db::Variant& valor) {
    if (!q.active()) return false;
    for (q.first(); !q.eof(); q.next())
        if (q.fieldByName(chave).asString() == valor.toString()) return true;
    // A miss leaves the first row current.
    q.first();
    return false;
}

}  // namespace veska::forms
