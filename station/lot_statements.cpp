/*
 * Holds the SQL texts for changing the operator's lot and for listing slaughter lots, as constants
 * without state. Callers bind the named parameters before they open or execute a statement. Some
 * statements take the user from the database session through USER instead of a parameter, so their
 * result depends on who is connected.
 */
#include "station/lot_statements.h"

namespace veska::station::lotes {

// The selected value merely repeats the parameter; what counts is whether a row exists, which
// means the user is assigned to the lot.
const char* const kValidaLote =
    "SELECT /*PRG# 4902*/ id_parametro_lote\n"
    "  FROM VESKA_PCP.PARAMETRO_LOTE_USUARIO\n"
    " WHERE usuario = :usuario\n"
    "   AND id_parametro_lote = :id_parametro_lote";

const char* const kFuncionario =
    "SELECT PERMITE_REIMPRESSAO_ETIQUETAS, PERMITE_ALTERAR_LOTE_IMP_EQTA,\n"
    "       SOLICITA_SENHA_ALTERA_LOTE\n"
    "  FROM VESKA_RH.FUNCIONARIO\n"
    " WHERE USERNAME = USER";

// Upper case on both sides lets the name be typed in either case. The right is part of the
// condition, so a row by itself is the approval.
const char* const kFuncionarioLiberacao =
    "SELECT /*PRG# 4902*/ USERNAME\n"
    "  FROM VESKA_RH.FUNCIONARIO\n"
    " WHERE UPPER(USERNAME) = UPPER(:username)\n"
    "   AND PERMITE_ALTERAR_LOTE_IMP_EQTA = 1";

const char* const kLoteDefinitivo =
    "UPDATE /*PRG# 4902*/ VESKA_PCP.ITEM_TABELA_PCP\n"
    "   SET id_parametro_lote = :id_parametro_lote\n"
    " WHERE id_tabela_pcp = :id_tabela_pcp\n"
    "   AND sequencial_produto = :sequencial_produto";

// The inner join hides lots the session user is not assigned to. The number is searched within one
// company, origin and operation, so the same number elsewhere does not match.
const char* const kParametroLoteDialogo =
    "SELECT t.id_parametro_lote, t.descricao, t.valida_qtde_peca, t.numero_lote, t.valida_peso\n"
    "  FROM VESKA_PCP.PARAMETRO_LOTE t\n"
    "  JOIN VESKA_PCP.PARAMETRO_LOTE_USUARIO u ON u.id_parametro_lote = t.id_parametro_lote\n"
    " WHERE t.codigo_empresa = :codigo_empresa\n"
    "   AND t.numero_lote = :numero_lote\n"
    "   AND t.origem = :origem\n"
    "   AND t.operacao = :operacao\n"
    "   AND u.usuario = TRIM(USER)";

// A sequencia of 0 switches its filter off: 0 lists every lot of the order, 7 just those with
// sequence 7. The grouping folds a lot reached through several production orders into one row.
const char* const kLoteAbateOrdemProducao =
    "SELECT lo.numero_lote, opl.id_lote_abate\n"
    "  FROM VESKA_PCP.ORDEM_PRODUCAO op\n"
    "  JOIN VESKA_PCP.ORDEM_PRODUCAO_LOTE opl ON opl.id_ordem_producao = op.id_ordem_producao\n"
    "  JOIN VESKA_PEC.LOTE_ABATE lo ON lo.id_lote_abate = opl.id_lote_abate\n"
    " WHERE op.id_tabela_pcp = :id_tabela_pcp\n"
    "   AND (:sequencia = 0 OR lo.sequencia = :sequencia)\n"
    " GROUP BY lo.numero_lote, opl.id_lote_abate\n"
    " ORDER BY lo.numero_lote DESC";

// The subquery takes the highest entry id for the product and order. Without an entry MAX gives
// null, which equals nothing, so the result is empty. Otherwise the rows are that entry's
// slaughter lots in ascending id order.
const char* const kUltimoLoteInformado =
    "SELECT lo.numero_lote, lo.id_lote_abate, lo.sequencia, l.quantidade_peca\n"
    "  FROM VESKA_PCP.LOTE_ENTRADA_LOTE_ABATE l\n"
    "  JOIN VESKA_PEC.LOTE_ABATE lo ON lo.id_lote_abate = l.id_lote_abate\n"
    " WHERE l.id_lote_entrada =\n"
    "       (SELECT MAX(le.id_lote_entrada)\n"
    "          FROM VESKA_PCP.LOTE_ENTRADA le\n"
    "          JOIN VESKA_VEN.PRODUTO p ON p.sequencial_produto = le.sequencial_produto\n"
    "         WHERE p.codigo_produto = :codigo_produto\n"
    "           AND le.id_tabela_pcp = :id_tabela_pcp)\n"
    " ORDER BY l.id_lote_entrada_lote_abate";

// Takes a given entry instead of looking up the latest, and lists its rows with the highest id
// first.
const char* const kResumoLote =
    "SELECT lo.numero_lote, l.quantidade_peca, l.id_lote_entrada_lote_abate, l.id_lote_entrada,\n"
    "       l.id_lote_abate, lo.sequencia\n"
    "  FROM VESKA_PCP.LOTE_ENTRADA_LOTE_ABATE l\n"
    "  JOIN VESKA_PEC.LOTE_ABATE lo ON lo.id_lote_abate = l.id_lote_abate\n"
    " WHERE l.id_lote_entrada = :id_lote_entrada\n"
    " ORDER BY l.id_lote_entrada_lote_abate DESC";

// The sales order's destination, else the domestic one.
const char* const kDestinoLoteAbate =
    "SELECT NVL(d.lote_abate_testeira, 0) lote_abate_testeira\n"
    "  FROM VESKA_PEC.DESTINO_ABATE d\n"
    " WHERE d.ID_DESTINO_ABATE =\n"
    "       NVL((SELECT ov.ID_DESTINO_ABATE FROM VESKA_VEN.ORDEM_VENDA ov\n"
    "             WHERE ov.ID_ORDEM_VENDA = :id_ordem_venda),\n"
    "           (SELECT MIN(d2.ID_DESTINO_ABATE) FROM VESKA_PEC.DESTINO_ABATE d2\n"
    "             WHERE d2.MERCADO_INTERNO = 1 AND d2.TIPO_DESTINO = 'D'))";

}  // namespace veska::station::lotes
