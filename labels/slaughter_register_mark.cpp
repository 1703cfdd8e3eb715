/*
 * Marks rows of the slaughter register as printed, or as printed again for a second copy.
 * MarcaRegistroAbate picks a plain UPDATE or a PL/SQL block, then binds the same three parameters,
 * since both texts share one WHERE clause.
 */
#include "labels/slaughter_register_mark.h"

#include "labels/label_parameters.h"
#include "platform/db/query.h"

namespace veska::labels {
namespace {

// The rows of the badge: its first four characters, slaughter date and company.
void condicoesCracha(db::Query& q) {
    q.addSql("    WHERE SUBSTR(CRACHA, 1, 4) = SUBSTR(:CRACHA, 1, 4) ");
    q.addSql("      AND DATA_ABATE = :DATA_ABATE ");
    q.addSql("      AND CODIGO_EMPRESA = :CODIGO_EMPRESA ");
}

// Ends without a semicolon because the text runs alone as plain SQL or inside the PL/SQL block,
// where the caller adds the terminator.
void marcaImpresso(db::Query& q) {
    q.addSql("   UPDATE /*PRG #8214*/ VESKA_PEC.REGISTRO_ABATE ");
    q.addSql("      SET IMPRIMIU = 1 ");
    condicoesCracha(q);
}

void marcaSegundaVia(db::Query& q) {
    q.addSql(" BEGIN ");
    q.addSql("   UPDATE /*PRG #8214*/ VESKA_PEC.REGISTRO_ABATE ");
    q.addSql("      SET SEGUNDA_VIA = 1, ");
    q.addSql("          USUARIO_SEGUNDA_VIA = TRIM(USER) ");
    condicoesCracha(q);
    q.addSql("      AND NVL(IMPRIMIU, 0) = 1; ");
    // No row was flagged as printed yet, so this request counts as the first print.
    q.addSql("   IF SQL%ROWCOUNT = 0 THEN ");
    marcaImpresso(q);
    q.addSql("   ; ");
    q.addSql("   END IF; ");
    q.addSql(" END; ");
}

}  // namespace

void MarcaRegistroAbate(const std::string& conexao, const TEtiqueta& etiqueta) {
    db::Query q(conexao);
    if (etiqueta.seta2ViaImpressa)
        marcaSegundaVia(q);
    else
        marcaImpresso(q);
    q.setString("CRACHA", etiqueta.cracha);
    // A null date matches no row, because SQL equality with NULL is never true.
    if (etiqueta.dataAbate.isNull())
        q.setNull("DATA_ABATE", db::FieldType::DateTime);
    else
        q.setDate("DATA_ABATE", etiqueta.dataAbate.toDateTime());
    AtribuiParametro(q, "CODIGO_EMPRESA", {"", etiqueta.codigoEmpresa, TipoDados::Decimal});
    q.exec();
}

}  // namespace veska::labels
