#include "station/weighing_queries.h"

namespace veska::station::sql {

const char* const kTara =
    "SELECT /*PRG# 4902*/ NVL(e.utiliza_embalagem_plastica, 0) utiliza_embalagem_plastica,\n"
    "       NVL(e.peso_embalagem_plastica, 0) peso_embalagem_plastica,\n"
    "       NVL(DECODE(NVL(i.tara_ordem_producao, 0), 0, e.peso, i.tara_ordem_producao), 0)\n"
    "         peso_embalagem,\n"
    "       NVL(p.quantidade_embalagem, 0) quantidade_embalagem,\n"
    "       NVL(p.embalagem_individual, 0) embalagem_individual,\n"
    "       NVL(p.embalagem_coletiva, 0) embalagem_coletiva,\n"
    "       NVL(i.tara_embalagem, 0) + NVL(i.tara_ordem_producao, 0) tara_embalagem_prg,\n"
    "       NVL(i.tara_embalagem,\n"
    "           VESKA_VEN.PESO_BRUTO_PRODUTO(p.sequencial_produto, 0, :p_qtd_pc, 1,\n"
    "                                        NVL(i.tara_ordem_producao, 0))\n"
    "           - NVL(DECODE(NVL(i.tara_ordem_producao, 0), 0, e.peso, i.tara_ordem_producao),\n"
    "                 0)) tara_embalagem,\n"
    "       VESKA_VEN.PESO_BRUTO_PRODUTO(p.sequencial_produto, 0, :p_qtd_pc, 1, 0) tara_total,\n"
    "       p.tipo_classificacao, NVL(p.tara_carretilha, 0) tara_carretilha,\n"
    "       NVL(p.tara_gancheira, 0) tara_gancheira, NVL(p.utiliza_gancheira, 0) "
    "utiliza_gancheira\n"
    "  FROM VESKA_VEN.PRODUTO p\n"
    "  LEFT JOIN VESKA_VEN.EMBALAGEM e ON e.id_embalagem = p.id_embalagem\n"
    "  LEFT JOIN VESKA_PCP.ITEM_TABELA_PCP i\n"
    "    ON i.sequencial_produto = p.sequencial_produto\n"
    "   AND i.id_item_tabela_pcp = :id_item_tabela_pcp\n"
    " WHERE p.codigo_produto = :codigo_produto";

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

const char* const kParametroLote =
    "SELECT /*PRG# 4902*/ id_parametro_lote, descricao, valida_peso, operacao operacao_lote,\n"
    "       amostra, valida_qtde_peca, sobra_producao\n"
    "  FROM VESKA_PCP.PARAMETRO_LOTE\n"
    " WHERE codigo_empresa = :codigo_empresa\n"
    "   AND numero_lote = :numero_lote";

const char* const kDiasLimiteProducao =
    "SELECT /*PRG# 4902*/ NVL(DIAS_LIMITE_PRODUCAO, 0) DIAS_LIMITE_PRODUCAO\n"
    "  FROM VESKA_PCP.PARAMETROS\n"
    " WHERE CODIGO_EMPRESA = :codigo_empresa";

}  // namespace veska::station::sql
