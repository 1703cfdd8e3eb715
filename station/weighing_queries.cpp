/*
 * SQL texts for choosing a production lot and reading its settings, with named parameters that the
 * caller must bind before opening. The company is a parameter of each statement, so rows of one
 * company do not show up in another's.
 */
#include "station/weighing_queries.h"

namespace veska::station::sql {

// The join with the user table limits the list to lots granted to :username; a lot without such a
// row is not listed.
const char* const kBuscaLote =
    "SELECT /*PRG# 4902*/ t.Numero_Lote \"Número do Lote\", t.DESCRICAO \"Descrição\",\n"
    "       t.Operacao \"Operação\", t.id_parametro_lote\n"
    "  FROM VESKA_PCP.PARAMETRO_LOTE t\n"
    "  JOIN VESKA_PCP.PARAMETRO_LOTE_USUARIO u ON u.id_parametro_lote = t.id_parametro_lote\n"
    " WHERE t.codigo_empresa = :codigo_empresa\n"
    "   AND t.Origem = :origem\n"
    "   AND t.operacao = :operacao\n"
    "   AND u.usuario = :username\n"
    " ORDER BY t.Numero_Lote, t.id_parametro_lote";

// Reaches the lot through the product's item in the order table instead of by operation. It
// returns the same columns in the same order as kBuscaLote, so both results can be read alike.
const char* const kBuscaLoteOP =
    "SELECT /*PRG# 4902*/ t.Numero_Lote \"Número do Lote\", t.DESCRICAO \"Descrição\",\n"
    "       t.Operacao \"Operação\", t.id_parametro_lote\n"
    "  FROM VESKA_VEN.PRODUTO p\n"
    "  JOIN VESKA_PCP.ITEM_TABELA_PCP i ON i.sequencial_produto = p.sequencial_produto\n"
    "  JOIN VESKA_PCP.PARAMETRO_LOTE t ON t.id_parametro_lote = i.id_parametro_lote\n"
    "  JOIN VESKA_PCP.PARAMETRO_LOTE_USUARIO u ON u.id_parametro_lote = t.id_parametro_lote\n"
    " WHERE t.codigo_empresa = :codigo_empresa\n"
    "   AND t.Origem = :origem\n"
    "   AND i.id_item_tabela_pcp = :id_item_tabela_pcp\n"
    "   AND i.id_tabela_pcp = :id_tabela_pcp\n"
    "   AND u.usuario = :username\n"
    " ORDER BY t.Numero_Lote, t.id_parametro_lote";

// Not limited by user, unlike the two searches above. The operation comes back under the name
// operacao_lote.
const char* const kParametroLote =
    "SELECT /*PRG# 4902*/ id_parametro_lote, descricao, valida_peso, operacao operacao_lote,\n"
    "       amostra, valida_qtde_peca, sobra_producao\n"
    "  FROM VESKA_PCP.PARAMETRO_LOTE\n"
    " WHERE codigo_empresa = :codigo_empresa\n"
    "   AND numero_lote = :numero_lote";

// NVL turns an empty limit into 0, but a company without a parameter row still gives no row at
// all.
const char* const kDiasLimiteProducao =
    "SELECT /*PRG# 4902*/ NVL(DIAS_LIMITE_PRODUCAO, 0) DIAS_LIMITE_PRODUCAO\n"
    "  FROM VESKA_PCP.PARAMETROS\n"
    " WHERE CODIGO_EMPRESA = :codigo_empresa";

}  // namespace veska::station::sql
