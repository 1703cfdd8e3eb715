/*
 * Assigns a box to a shelf slot with a single PL/SQL block that both chooses the slot and fills
 * it. The block finds the entry by box number, so the entry must already be in lote_entrada. On
 * failure AtualizaPrateleira clears validouEtq and undoes the entry instead of throwing, and steps
 * that test the flag, such as InsereLoteEntrada, then do nothing.
 */
#include <exception>
#include <string>

#include "labels/label_engine.h"
#include "platform/db/query.h"

namespace veska::labels {
namespace {

// The box takes a free slot of its product's shelves ("P") or of the loose shelves ("A"),
// by corridor and shelf number. While the shelves fill up in order the next slot is the one
// past the highest taken; once the latest slot of a shelf is taken, boxes go back to the
// first free slot of each shelf.
void addPrateleiraSql(db::Query& q) {
    q.addSql(" DECLARE ");
    q.addSql("   v_produto NUMBER; ");
    q.addSql("   v_ultima_ocupada NUMBER; ");
    q.addSql("   v_ordem NUMBER; ");
    q.addSql(" BEGIN ");
    q.addSql("   IF :tipo_prateleira IN ('P', 'A') THEN ");
    q.addSql("     IF :tipo_prateleira = 'P' THEN ");
    // For type 'A' v_produto stays null, which selects the shelves without a product. DECODE
    // treats two nulls as equal, which a plain "=" in the queries below would not.
    q.addSql("       v_produto := :sequencial_produto; ");
    q.addSql("     END IF; ");
    // Counts the shelves whose slot with the highest id is taken; any count above 0 switches the
    // choice below to gap filling.
    q.addSql("     SELECT COUNT(*) INTO v_ultima_ocupada ");
    q.addSql("       FROM veska_pcp.prateleira p ");
    q.addSql("       JOIN veska_pcp.item_prateleira i ON i.id_prateleira = p.id_prateleira ");
    q.addSql("      WHERE DECODE(p.sequencial_produto, v_produto, 1, 0) = 1 ");
    q.addSql("        AND i.id_lote_entrada IS NOT NULL ");
    q.addSql("        AND i.id_item_prateleira = (SELECT MAX(u.id_item_prateleira) ");
    q.addSql("                                      FROM veska_pcp.item_prateleira u ");
    q.addSql("                                     WHERE u.id_prateleira = p.id_prateleira); ");
    // Takes the highest position in use over all matching shelves, plus one: 3 gives 4, and no
    // taken slot gives 1.
    q.addSql("     SELECT NVL(MAX(i.ordem), 0) + 1 INTO v_ordem ");
    q.addSql("       FROM veska_pcp.prateleira p ");
    q.addSql("       JOIN veska_pcp.item_prateleira i ON i.id_prateleira = p.id_prateleira ");
    q.addSql("      WHERE DECODE(p.sequencial_produto, v_produto, 1, 0) = 1 ");
    q.addSql("        AND i.id_lote_entrada IS NOT NULL; ");
    q.addSql("     FOR r IN (SELECT id_item_prateleira ");
    q.addSql("                 FROM (SELECT i.id_item_prateleira ");
    q.addSql("                         FROM veska_pcp.prateleira p ");
    q.addSql("                         JOIN veska_pcp.item_prateleira i ");
    q.addSql("                           ON i.id_prateleira = p.id_prateleira ");
    q.addSql("                        WHERE DECODE(p.sequencial_produto, v_produto, 1, 0) = 1 ");
    q.addSql("                          AND i.id_lote_entrada IS NULL ");
    // With slots 1 to 4 in id order, 4 taken and 2 free, the count is not 0 and the shelf offers
    // slot 2, its lowest free one.
    q.addSql("                          AND i.ordem = DECODE(v_ultima_ocupada, 0, v_ordem, ");
    q.addSql("                                (SELECT MIN(f.ordem) ");
    q.addSql("                                   FROM veska_pcp.item_prateleira f ");
    q.addSql("                                  WHERE f.id_prateleira = p.id_prateleira ");
    q.addSql("                                    AND f.id_lote_entrada IS NULL)) ");
    q.addSql("                        ORDER BY p.corredor, p.numero_prateleira) ");
    // ROWNUM is assigned before sorting, so it has to stay outside the ordered subquery. If no
    // slot qualifies, the loop does not run and the box stays unplaced without an error.
    q.addSql("                WHERE ROWNUM = 1) LOOP ");
    q.addSql("       UPDATE /*PRG #8214*/ veska_pcp.item_prateleira ");
    // When a box number has several entries, the one with the highest id gets the slot.
    q.addSql("          SET id_lote_entrada = (SELECT MAX(id_lote_entrada) ");
    q.addSql("                                   FROM veska_pcp.lote_entrada ");
    q.addSql("                                  WHERE numero_caixa = :numero_caixa) ");
    q.addSql("        WHERE id_item_prateleira = r.id_item_prateleira; ");
    q.addSql("     END LOOP; ");
    q.addSql("   END IF; ");
    // Runs for other shelf types too and commits everything pending on the connection, so this
    // block must not run inside a larger transaction.
    q.addSql("   COMMIT; ");
    q.addSql(" END; ");
}

}  // namespace

void TGeraEtiquetaTesteira::AtualizaPrateleira() {
    if (!validouEtq) return;
    try {
        db::Query q(dataBaseNameThread);
        addPrateleiraSql(q);
        q.setString("tipo_prateleira", etiqueta.tipoPrateleira);
        q.setFloat("sequencial_produto", etiqueta.sequencialProduto);
        q.setString("numero_caixa", etiqueta.numeroCaixa);
        q.exec();
    } catch (const std::exception& erro) {
        // No message: the label is simply not printed.
        validouEtq = false;
        DesfazLancamento("01-" + std::string(erro.what()));
    }
}

}  // namespace veska::labels
