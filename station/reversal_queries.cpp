/*
 * Holds the SQL for taking a produced box back: reads that describe the box, its pallet, its
 * reprints and a user's right, and statements that undo its links. The undoing statements share
 * the key id_lote_entrada, which kProduto yields from a box number. Values arrive through named
 * binds, except for one column name placed into the text.
 */
#include "station/reversal_queries.h"

namespace veska::station::estornos {

// The left joins keep a box that has no order, order item, lot parameter or layout; inner joins
// there would make it look nonexistent. The order's origin wins over the lot parameter's, and a
// missing layout counts as ativo 0.
const char* const kProduto =
    "SELECT /*PRG# 4902*/ le.id_lote_entrada, le.id_lote_anterior, le.id_tabela_pcp,\n"
    "       le.id_item_tabela_pcp, le.id_item_pedido_lote, le.id_pallet, le.segunda_via,\n"
    "       le.estorno, le.reprocessamento, m.id_layout_exp,\n"
    "       i.id_layout_exp_secundario, NVL(i.id_idioma, le.id_idioma) id_idioma,\n"
    "       NVL(t.origem, pl.origem) origem, p.codigo_produto,\n"
    "       i.qtd_minima_pecas qtde_min_pecas, i.qtd_maxima_pecas qtde_max_pecas,\n"
    "       le.expedido, NVL(l.ativo, 0) ativo,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM VESKA_PCP.PRODUCAO_AUTOMATICA pa\n"
    "                          WHERE pa.id_lote_entrada = le.id_lote_entrada)\n"
    "            THEN 1 ELSE 0 END possui_pre_etiqueta,\n"
    "       p.utiliza_pre_pesagem\n"
    "  FROM VESKA_PCP.LOTE_ENTRADA le\n"
    "  JOIN VESKA_VEN.PRODUTO p ON p.sequencial_produto = le.sequencial_produto\n"
    "  JOIN VESKA_MAT.MATERIAL m ON m.codigo_material = p.codigo_material\n"
    "  LEFT JOIN VESKA_PCP.ITEM_TABELA_PCP i ON i.id_item_tabela_pcp = le.id_item_tabela_pcp\n"
    "  LEFT JOIN VESKA_PCP.TABELA_PCP t ON t.id_tabela_pcp = le.id_tabela_pcp\n"
    "  LEFT JOIN VESKA_PCP.PARAMETRO_LOTE pl ON pl.id_parametro_lote = le.id_parametro_lote\n"
    "  LEFT JOIN VESKA_VEN.LAYOUT_EXP l ON l.id_layout_exp = m.id_layout_exp\n"
    " WHERE le.numero_caixa = :numero_caixa";

// With :ID_TABELA_PCP at 0 the order filter drops out, but a null would match no row. The inner
// join still leaves out boxes without an order. The id breaks ties between equal label dates.
const char* const kUltimaEtiqueta =
    "SELECT /*PRG# 4902*/ le.ID_LOTE_ENTRADA, NVL(le.NUMERO_CAIXA, 0) ULTIMA_ETIQUETA,\n"
    "       le.ID_ITEM_TABELA_PCP, le.ID_TABELA_PCP, le.DATA_ETIQUETA\n"
    "  FROM VESKA_PCP.LOTE_ENTRADA le\n"
    "  JOIN VESKA_PCP.LINHA_PRODUCAO lp ON lp.ID_LINHA_PRODUCAO = le.ID_LINHA_PRODUCAO\n"
    "  JOIN VESKA_PCP.TABELA_PCP t ON t.ID_TABELA_PCP = le.ID_TABELA_PCP\n"
    " WHERE le.PRODUCAO = 1 AND le.NOME_TERMINAL = :NOME_TERMINAL\n"
    "   AND lp.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND (:ID_TABELA_PCP = 0 OR le.ID_TABELA_PCP = :ID_TABELA_PCP)\n"
    "   AND t.ORIGEM = :ORIGEM\n"
    " ORDER BY le.DATA_ETIQUETA DESC, le.ID_LOTE_ENTRADA DESC";

// A box on no pallet gives no row; otherwise qtde includes the box itself and is at least 1.
const char* const kPalletDaCaixa =
    "SELECT /*PRG# 4902*/ p.situacao, p.id_pallet,\n"
    "       (SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA c WHERE c.id_pallet = p.id_pallet) qtde\n"
    "  FROM VESKA_PCP.PALLET p\n"
    "  JOIN VESKA_PCP.LOTE_ENTRADA le ON le.id_pallet = p.id_pallet\n"
    " WHERE le.numero_caixa = :numero_caixa";

const char* const kQuantidadeSegundaVia =
    "SELECT /*PRG# 4902*/ COUNT(id_lote_entrada) qtd_segunda_via\n"
    "  FROM VESKA_PCP.SEGUNDA_VIA WHERE id_lote_entrada = :id_lote_entrada";

const char* const kLiberaPrateleira =
    "UPDATE /*PRG# 4902*/ VESKA_PCP.ITEM_PRATELEIRA SET id_lote_entrada = NULL\n"
    " WHERE id_lote_entrada = :id_lote_entrada";

const char* const kApagaProcessos =
    "BEGIN /*PRG# 4902*/\n"
    "  VESKA_PCP.PKG_LOTE_ENTRADA.APAGAR_PROCESSOS_FABRICACAO(:id_lote_entrada);\n"
    "END;";

// Once this has run, kProduto returns possui_pre_etiqueta 0 for the box, so that flag has to be
// read beforehand.
const char* const kEstornaAutomacao =
    "UPDATE /*PRG# 4902*/ VESKA_PCP.PRODUCAO_AUTOMATICA\n"
    "   SET id_lote_entrada = NULL, mensagem_erro = :mensagem_erro\n"
    " WHERE id_lote_entrada = :id_lote_entrada";

const char* const kLiberaEtiquetasInternas =
    "BEGIN /*PRG# 4902*/\n"
    "  UPDATE VESKA_PCP.ETIQUETA_INTERNA SET ID_LOTE_ENTRADA = NULL\n"
    "   WHERE ID_LOTE_ENTRADA = :id_lote_entrada;\n"
    "END;";

const char* const kEstornaLoteEntrada =
    "BEGIN /*PRG# 4902*/\n"
    "  veska_pcp.pkg_lote_entrada.estorna_lote_entrada(:id_lote_entrada, :id_motivo);\n"
    "END;";

// %1 takes a column name, which a bind cannot supply. MAX yields a row even for an unknown user,
// and NVL turns its null into 0.
const char* const kPermissaoFuncionario =
    "SELECT /*PRG #6312*/ NVL(MAX(%1), 0) FROM VESKA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO";

}  // namespace veska::station::estornos
