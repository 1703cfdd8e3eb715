/*
 * Holds the Oracle queries as constants, with the values to look up passed as named binds. The
 * buffer query only gives its columns: it returns no row, and its 22 blanks set the width of the
 * code column. The order query joins two halves that exclude each other through :tipo_etiqueta, so
 * a null type matches neither, and both must keep the same four columns in the same order.
 */
#include "station/label_check_statements.h"

namespace veska::station::leituras {

// Its update statements touch nothing, so rows appended to it never reach the database.
const char* const kBufferEtiquetas =
    "SELECT /*PRG# 4902*/ RPAD(' ', 22) CODBAR_ETIQUETA, 0 ID, 0 CODIGO_PRODUTO\n"
    "  FROM dual\n"
    " WHERE 1 = 2";

// The outer join keeps a label that has no entry lot yet; with an inner join the check window
// would report such a label as not found. i.* brings the id_lote_entrada and ID_ETIQUETA_INTERNA
// that confere reads.
const char* const kEtiquetaInterna =
    "SELECT /*PRG# 4902*/ i.*, le.numero_caixa\n"
    "  FROM VESKA_PCP.ETIQUETA_INTERNA i, VESKA_PCP.LOTE_ENTRADA le\n"
    " WHERE le.id_lote_entrada(+) = i.id_lote_entrada\n"
    "   AND i.codigo_barra = :codigo_barra";

// Gives the product code and the numeric id, the two values that kPreEtiqueta takes as binds.
const char* const kPreEtiquetaAlfa =
    "SELECT /*PRG# 4902*/ p.codigo_produto, e.id_pre_etiqueta\n"
    "  FROM VESKA_PCP.PRE_ETIQUETA e\n"
    "  JOIN VESKA_VEN.PRODUTO p ON p.sequencial_produto = e.sequencial_produto\n"
    " WHERE e.id_alfa = :id_alfa";

// Both binds must fit the same pre-label: an existing id given with another product's code returns
// no row.
const char* const kPreEtiqueta =
    "SELECT /*PRG# 4902*/ pe.id_pre_etiqueta, pe.id_linha_producao, pe.pecas, pe.amostra,\n"
    "       pe.data_coleta_amostra, pe.id_tabela_pcp, pr.codigo_produto,\n"
    "       pr.utiliza_pre_pesagem\n"
    "  FROM VESKA_PCP.PRE_ETIQUETA pe\n"
    "  JOIN VESKA_VEN.PRODUTO pr ON pr.sequencial_produto = pe.sequencial_produto\n"
    " WHERE pe.id_pre_etiqueta = :id_pre_etiqueta\n"
    "   AND pr.codigo_produto = :codigo_produto";

// Only the presence of a row counts, not its value. Production rows without an entry lot are left
// out, so they do not mark the pre-label as used.
const char* const kPreEtiquetaUsada =
    "SELECT /*PRG# 4902*/ 1\n"
    "  FROM VESKA_PCP.PRODUCAO_AUTOMATICA pa\n"
    " WHERE pa.id_pre_etiqueta = :id_pre_etiqueta\n"
    "   AND pa.id_lote_entrada IS NOT NULL";

// The first half serves a label that is only an order id: the items of the order in the
// selected process. The second serves an "OP" label: the order found through the boning
// weighing that the labelled item's output came from.
const char* const kBuscaOP =
    "SELECT /*PRG# 4902*/ pr.codigo_produto, 0 id_processo, 0 possui_processo_agrupado,\n"
    "       :id_tabela_pcp id_tabela_pcp\n"
    "  FROM VESKA_PCP.ITEM_TABELA_PCP it\n"
    "  JOIN VESKA_VEN.PRODUTO pr ON pr.sequencial_produto = it.sequencial_produto\n"
    " WHERE :tipo_etiqueta <> 'OP'\n"
    "   AND it.situacao <> 'C'\n"
    "   AND it.id_tabela_pcp = :id_tabela_pcp\n"
    "   AND it.id_processo = :id_processo\n"
    "UNION ALL\n"
    "SELECT * FROM (\n"
    "SELECT pr2.codigo_produto, itd.id_processo,\n"
    "       (SELECT COUNT(*) FROM VESKA_PCP.LINHA_PRODUCAO_PROCESSO lp2\n"
    "         WHERE lp2.id_processo = lp.id_processo AND lp2.agrupar = lp.agrupar\n"
    "           AND lp2.id_linha_producao = t.id_linha_producao) possui_processo_agrupado,\n"
    "       t.id_tabela_pcp\n"
    "  FROM VESKA_PCP.ITEM_TABELA_PCP it\n"
    "  JOIN VESKA_VEN.PRODUTO pri ON pri.sequencial_produto = it.sequencial_produto\n"
    "  JOIN VESKA_PCP.SAIDA_PRODUCAO_PROCESSOS sp\n"
    "    ON sp.id_item_tabela_pcp_origem = it.id_item_tabela_pcp\n"
    "  JOIN VESKA_PEC.PESAGEM_DESOSSA pd ON pd.id_pesagem_desossa = sp.id_pesagem_desossa\n"
    "  JOIN VESKA_PCP.ORDEM_PRODUCAO op ON op.id_ordem_producao = pd.id_ordem_producao\n"
    "  JOIN VESKA_PCP.ITEM_TABELA_PCP itd ON itd.id_tabela_pcp = op.id_tabela_pcp\n"
    "  JOIN VESKA_VEN.PRODUTO pr2 ON pr2.sequencial_produto = itd.sequencial_produto\n"
    "  JOIN VESKA_PCP.TABELA_PCP t ON t.id_tabela_pcp = itd.id_tabela_pcp\n"
    "  JOIN VESKA_PCP.LINHA_PRODUCAO_PROCESSO lp\n"
    "    ON lp.id_processo = itd.id_processo AND lp.id_linha_producao = t.id_linha_producao\n"
    " WHERE :tipo_etiqueta = 'OP'\n"
    "   AND it.id_tabela_pcp = :id_tabela_pcp\n"
    "   AND pri.codigo_produto = :codigo_produto\n"
    "   AND EXISTS (SELECT 1\n"
    "                 FROM VESKA_VEN.PRODUTO pm\n"
    "                 JOIN VESKA_PCP.FICHA_TECNICA_ITEM fti\n"
    "                   ON fti.codigo_material = pm.codigo_material\n"
    "                WHERE pm.sequencial_produto = pd.sequencial_produto\n"
    "                  AND fti.especie = 'M')\n"
    "   AND ROWNUM = 1)";

// Searches upwards, from the given product to its material, to the sheet items of kind 'M' that
// use it, and to the products of those sheets. It can return several products, lowest code first,
// or none.
const char* const kProdutoMateriaPrima =
    "SELECT /*PRG# 4902*/ pr3.codigo_produto\n"
    "  FROM VESKA_VEN.PRODUTO pr3\n"
    "  JOIN VESKA_PCP.FICHA_TECNICA ft ON ft.sequencial_produto = pr3.sequencial_produto\n"
    "  JOIN VESKA_PCP.FICHA_TECNICA_ITEM fti ON fti.id_ficha_tecnica = ft.id_ficha_tecnica\n"
    "  JOIN VESKA_VEN.PRODUTO pr4 ON pr4.codigo_material = fti.codigo_material\n"
    " WHERE fti.especie = 'M'\n"
    "   AND pr4.codigo_produto = :codigo_produto\n"
    " ORDER BY pr3.codigo_produto";

}  // namespace veska::station::leituras
