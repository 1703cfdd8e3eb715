/*
 * Reads one label layout by its id into a LayoutExp, on a query of its own; database errors are
 * not caught here and reach the caller.
 */
#include "labels/layout_exp.h"

#include "platform/db/query.h"

namespace veska::labels {

std::optional<LayoutExp> LeLayoutExp(const std::string& databaseName, double idLayout) {
    db::Query q(databaseName);
    q.setSql(
        "SELECT /*PRG #8214*/ L.ID_LAYOUT_EXP,        L.DESCRICAO,        L.PREFIXO,        "
        "L.EXTENSAO,        L.TIPO,        L.ID_IDIOMA,        L.SQL,        L.ATIVO,        "
        "NVL(L.NOVO_LAYOUT, 0) NOVO_LAYOUT  FROM VESKA_VEN.LAYOUT_EXP L  WHERE L.ID_LAYOUT_EXP = "
        ":ID_LAYOUT ");
    q.setFloat("ID_LAYOUT", idLayout);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    // NOVO_LAYOUT comes as 0 when null, so only a stored 1 marks the layout as a template.
    return LayoutExp{q.fieldByName("ID_LAYOUT_EXP").value(), q.fieldByName("DESCRICAO").asString(),
                     q.fieldByName("SQL").asString(), q.fieldByName("ATIVO").value(),
                     q.fieldByName("NOVO_LAYOUT").asInteger() == 1};
}

}  // namespace veska::labels
