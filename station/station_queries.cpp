/*
 * Holds the SQL text the station runs when it opens, changes line or picks a scale. Callers bind
 * the company, and for scales also the workstation, then read columns by name, so renaming an
 * alias here breaks those reads. The two scale statements are strings built at program start from
 * the shared device queries, so no other static initialiser should depend on them.
 */
#include "station_queries.h"

#include "devices/scale_item_queries.h"

namespace veska::station::sql {

// The left join keeps the company's row when the second parameter table has none; habilitado_ue is
// then 0. A null reversal time limit reads as 5.
const char* const kParametros =
    "SELECT /*PRG# 4902*/ t.PRODUCAO, t.REPROCESSAMENTO, t.RECLASSIFICACAO, t.miudos, t.desossa,\n"
    "       TO_CHAR(t.hora_inicio_dia, 'HH24:MI') hora_inicio_dia,\n"
    "       TO_CHAR(SYSDATE, 'HH24:MI') hora_transacao,\n"
    "       t.atualiza_tara_embalagem, t.informar_layout_reprocesso,\n"
    "       t.impressao_automatica_producao, t.impressao_automatica_miudos,\n"
    "       t.impressao_automatica_tendal, t.sql_carne_com_osso, t.utiliza_estocagem_producao,\n"
    "       t.utiliza_estocagem_miudos, t.tipo_mov_industrializado, t.tara_carretilha,\n"
    "       t.tara_gancheira, t.desmontar_pallet_ler_etq_exp,\n"
    "       NVL(pec.habilitado_ue, 0) habilitado_ue, t.imprime_lote_abate_testeira,\n"
    "       t.utiliza_controle_paradas, t.id_motivo_estorno,\n"
    "       NVL(t.limite_tempo_estorno_etiqueta, 5) limite_tempo_estorno_etiqueta,\n"
    "       t.utiliza_coleta_amostra_lote, t.quantidade_segunda_via,\n"
    "       t.confirmar_produto_saida_prod\n"
    "  FROM VESKA_PCP.PARAMETROS t\n"
    "  LEFT JOIN VESKA_PEC.PARAMETROS pec ON pec.codigo_empresa = t.codigo_empresa\n"
    " WHERE t.codigo_empresa = :codigo_empresa";

// The first row becomes the selected scale. A null PADRAO counts as 1, so rows with 1 and null
// mix, ordered by item id, ahead of rows with 0.
const std::string kBalancas =
    "SELECT /*PRG# 4902*/ DESCRICAO_BALANCA, ID_BALANCA, ID_PARAMETRO_BALANCA_ITEM, PORTA,\n"
    "       ID_PARAMETRO_BALANCA, INDICE, PADRAO, CODIGO_EMPRESA, NOME_MODELO_BALANCA\n"
    "  FROM (" +
    devices::sql::itensBalanca() +
    ")\n"
    " ORDER BY NVL(PADRAO, 1) DESC, ID_PARAMETRO_BALANCA_ITEM";

const std::string kListaBalanca = devices::sql::listaBalanca("/*PRG# 4902*/ ");

const char* const kParametroNumeroEtiqueta =
    "SELECT /*PRG# 4902*/ n.CODIGO_EMPRESA, n.FORMATO_NUMERO_CAIXA, n.IMPRIME_EMPRESA, e.SIF\n"
    "  FROM VESKA_PCP.PARAMETRO_NUMERO_ETIQUETA n\n"
    "  JOIN VESKA_FIS.EMPRESA e ON e.CODIGO_EMPRESA = n.CODIGO_EMPRESA\n"
    " WHERE n.CODIGO_EMPRESA = :codigo_empresa";

// USER is the database session's own user, so there is no parameter to bind.
const char* const kUsuario =
    "SELECT /*PRG# 4902*/ UTILIZA_PESO_PADRAO, PERMITE_ALTERAR_DATA_IMPRESSA\n"
    "  FROM VESKA_RH.FUNCIONARIO\n"
    " WHERE USERNAME = USER";

}  // namespace veska::station::sql
