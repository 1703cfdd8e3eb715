/*
 * Holds the SQL that carries a production pallet through its states, kept in PALLET.situacao: it
 * is inserted as 'I', closed as 'C', discarded as 'E' and set back to 'I' when reopened. The
 * look-ups for the open and the earlier pallet must agree on origem 'P' and on the terminal rule
 * of pallet_distinto, or a station would reopen a pallet that it cannot find again. Produced
 * quantities are worked out from the LOTE_ENTRADA rows at each look-up and are not stored on the
 * pallet. The station's methods bind the parameters and read the columns by name, so a renamed one
 * has to change on both sides.
 */
#include "station/pallet_statements.h"

namespace veska::station::pallets {

// Boxes when the item counts its pallets in boxes ('C'), else kilograms. The oldest open
// pallet comes first, so that the look-up always answers the same pallet.
const char* const kBuscaPallet =
    "SELECT id_pallet, situacao, quantidade_programada, unidade_produzida_pallet,\n"
    "       quantidade_produzida, quantidade_programada - quantidade_produzida saldo\n"
    "  FROM (SELECT p.id_pallet, p.situacao,\n"
    "               NVL(i.quantidade_produzida_pallet, 0) quantidade_programada,\n"
    "               i.unidade_produzida_pallet,\n"
    "               NVL(DECODE(i.unidade_produzida_pallet, 'C', COUNT(le.id_lote_entrada),\n"
    "                          SUM(le.peso)), 0) quantidade_produzida\n"
    "          FROM VESKA_PCP.PALLET p\n"
    "          JOIN VESKA_PCP.ITEM_TABELA_PCP i ON i.id_item_tabela_pcp = p.id_item_tabela_pcp\n"
    "          LEFT JOIN VESKA_PCP.LOTE_ENTRADA le ON le.id_pallet = p.id_pallet\n"
    "                AND le.id_item_tabela_pcp = p.id_item_tabela_pcp\n"
    "         WHERE p.id_item_tabela_pcp = :id_item_tabela_pcp\n"
    "           AND p.situacao = 'I' AND p.origem = 'P'\n"
    "           AND ((NVL(i.pallet_distinto, 0) = 1 AND p.nome_terminal = :nome_terminal)\n"
    "                OR NVL(i.pallet_distinto, 0) = 0)\n"
    "         GROUP BY p.id_pallet, p.situacao, i.quantidade_produzida_pallet,\n"
    "                  i.unidade_produzida_pallet)\n"
    " ORDER BY id_pallet";

// Always one row; its id_pallet is null when the item has no earlier pallet.
const char* const kBuscaPalletAnterior =
    "SELECT a.id_pallet,\n"
    "       NVL((SELECT DECODE(:unidade_produzida, 'C', COUNT(le.id_lote_entrada),\n"
    "                          SUM(le.peso))\n"
    "              FROM VESKA_PCP.LOTE_ENTRADA le WHERE le.id_pallet = a.id_pallet), 0)\n"
    "         quantidade_produzida\n"
    "  FROM (SELECT MAX(p.id_pallet) id_pallet\n"
    "          FROM VESKA_PCP.PALLET p\n"
    "         WHERE p.id_item_tabela_pcp = :id_item_tabela_pcp\n"
    "           AND p.id_pallet < :id_pallet\n"
    "           AND p.situacao <> 'E' AND p.origem = 'P'\n"
    "           AND ((:pallet_distinto = 1 AND p.nome_terminal = :nome_terminal)\n"
    "                OR :pallet_distinto = 0)) a";

// The left join keeps the company's row when its layout is missing, so the caller has to test the
// layout id and ativo_homogeneo as well as an empty result.
const char* const kLayoutPallet =
    "SELECT p.layout_pallet_homogeneo, l.ativo ativo_homogeneo\n"
    "  FROM VESKA_PCP.PARAMETROS p\n"
    "  LEFT JOIN VESKA_VEN.LAYOUT_EXP l ON l.id_layout_exp = p.layout_pallet_homogeneo\n"
    " WHERE p.codigo_empresa = :codigo_empresa";

// Inactive layouts are returned too, because layoutDoPallet tests ATIVO itself and refuses an
// inactive and a missing layout alike.
const char* const kArquivos =
    "SELECT /*PRG# 4902*/ ID_LAYOUT_EXP, DESCRICAO, PREFIXO, EXTENSAO, TIPO, ID_IDIOMA, ATIVO\n"
    "  FROM VESKA_VEN.LAYOUT_EXP\n"
    " WHERE ID_LAYOUT_EXP = :ID_LAYOUT";

// The COMMIT makes the pallet permanent at once and also commits whatever the session still has
// pending, so this block must not run inside a transaction that may have to roll back.
const char* const kAbrePallet =
    "BEGIN\n"
    "  INSERT INTO VESKA_PCP.PALLET\n"
    "    (id_pallet, sequencial_produto, data_abertura, usuario_abertura, situacao,\n"
    "     codigo_almoxarifado, codigo_cliente, id_camara, id_ordem_venda,\n"
    "     desmontar_automatico, id_destino_abate, tipo, tara_pallet, tara_rack, tara_strech,\n"
    "     tara_cantoneira, id_item_tabela_pcp, origem, nome_terminal)\n"
    "  VALUES (:id_pallet, :sequencial_produto, SYSDATE, TRIM(USER), 'I',\n"
    "     :codigo_almoxarifado, NULL, NULL, NULL,\n"
    "     :desmontar_automatico, NULL, 'N', 0, 0, 0,\n"
    "     0, :id_item_tabela_pcp, 'P', :nome_terminal);\n"
    "  COMMIT;\n"
    "END;";

// The block has no COMMIT of its own: ConcluirPallet runs it in one transaction with kFechaPallet,
// and a COMMIT here would split the two.
const char* const kAlocaPallet =
    "BEGIN\n"
    "  veska_pcp.pkg_pallet.alocar_pallet(:id_pallet, :id_endereco_almoxarifado, :id_camara);\n"
    "END;";

// A closed pallet drops out of kBuscaPallet, which wants 'I', but kBuscaPalletAnterior still finds
// it, since that one leaves out only 'E'.
const char* const kFechaPallet =
    "BEGIN\n"
    "  UPDATE VESKA_PCP.PALLET SET situacao = 'C' WHERE id_pallet = :id_pallet;\n"
    "END;";

// The current pallet is discarded only while it holds no box.
const char* const kReabrePalletAnterior =
    "BEGIN\n"
    "  UPDATE VESKA_PCP.PALLET SET situacao = 'E'\n"
    "   WHERE id_pallet = :id_pallet\n"
    "     AND NOT EXISTS (SELECT 1 FROM VESKA_PCP.LOTE_ENTRADA le\n"
    "                      WHERE le.id_pallet = :id_pallet);\n"
    "  UPDATE VESKA_PCP.PALLET SET situacao = 'I' WHERE id_pallet = :id_pallet_anterior;\n"
    "END;";

}  // namespace veska::station::pallets
