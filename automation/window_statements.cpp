/*
 * Supplies the queries behind the automated window: its lines, the company's parameters, the
 * line's manual-exit processes, the day's records and the workstation's device row. The line
 * chosen in the first one feeds the others, its company going to kParametros and its id to
 * kProcesso and kMainTable, where 0 stands for all lines. In the record list the gross weight is
 * the net plus a tare, the product's own if it has one: 20.0 net with tare 0 on the product and
 * 0.5 on the entry shows 20.5, with 0.8 on the product 20.8. Its two halves exclude each other, so
 * no record appears twice.
 */
#include "window_statements.h"

#include "devices/device_parameters.h"
#include "platform/db/query.h"

namespace veska::automation::janela {

// The first half makes up one row, id 0 and 'TODAS', which lets the user watch all lines and is
// there even if no line is assigned to them. Most of its columns are null, so readers must accept
// nulls. UNION ALL pairs columns by position and takes the names from the first half: a new line
// column has to be added to both, at the same place, and to kLinhaProducao if the reading thread
// needs it. The outer SELECT sorts both halves together, so 'TODAS' stands in its alphabetical
// place rather than at the top.
const char* const kEmpresa =
    "SELECT * FROM (\n"
    "SELECT 0 id_linha_producao, 1 codigo_empresa, 'TODAS' descricao,\n"
    "       NULL codigo_almoxarifado_producao, NULL fornecedor_esteira_automat,\n"
    "       1 utiliza_esteira_automatizada, NULL id_layout_pre_etq_produto,\n"
    "       NULL id_layout_pre_etq_quantidade, NULL tipo_processo, NULL codigo_fabrica,\n"
    "       NULL desativar_controle_pc_produz, NULL permite_selecionar_op,\n"
    "       NULL lote_abate_etiqueta_op_destino, NULL informar_qtde_pecas,\n"
    "       NULL possui_etapas_producao, NULL localiza_op_said_prod_codbarra,\n"
    "       NULL identifica_produto_produzir, NULL permite_alt_dt_impres_sd_prd,\n"
    "       NULL id_layout_etq_entrada_desossa, NULL id_layout_pre_etq_erro,\n"
    "       1 imprime_etiqueta_erro, 7000 timeout_pesagem, NULL host_automatizacao,\n"
    "       NULL port_automatizacao\n"
    "  FROM DUAL\n"
    "UNION ALL\n"
    "SELECT l.id_linha_producao, l.codigo_empresa, l.descricao,\n"
    "       l.codigo_almoxarifado_producao, l.fornecedor_esteira_automat,\n"
    "       l.utiliza_esteira_automatizada, l.id_layout_pre_etq_produto,\n"
    "       l.id_layout_pre_etq_quantidade, l.tipo_processo, l.codigo_fabrica,\n"
    "       l.desativar_controle_pc_produz, l.permite_selecionar_op,\n"
    "       l.lote_abate_etiqueta_op_destino, l.informar_qtde_pecas,\n"
    "       l.possui_etapas_producao, l.localiza_op_said_prod_codbarra,\n"
    "       l.identifica_produto_produzir, l.permite_alt_dt_impres_sd_prd,\n"
    "       l.id_layout_etq_entrada_desossa, l.id_layout_pre_etq_erro,\n"
    "       l.imprime_etiqueta_erro, l.timeout_pesagem, l.host_automatizacao,\n"
    "       l.port_automatizacao\n"
    "  FROM VESKA_PCP.LINHA_PRODUCAO l\n"
    "  JOIN VESKA_FIS.EMPRESA e ON e.codigo_empresa = l.codigo_empresa\n"
    "  JOIN VESKA_PCP.USUARIO_LINHA_PRODUCAO u ON u.id_linha_producao = l.id_linha_producao\n"
    " WHERE VESKA.PERMISSAO_EMPRESA(e.codigo_empresa) = 1\n"
    "   AND l.ativa = 1\n"
    "   AND l.utiliza_esteira_automatizada = 1\n"
    "   AND u.usuario = TRIM(USER))\n"
    " ORDER BY descricao";

// The side tables are left-joined so that a company without a row in one of them still gets its
// parameters; habilitado_ue then falls back to 0, while imprime_empresa and sif stay null.
// hora_transacao is the server's time when the query ran and does not move on while the row stays
// open, so a later check of the day start needs a new read, as kHoraInicioDia does.
const char* const kParametros =
    "SELECT NVL(t.PRODUCAO, '') PRODUCAO, NVL(t.REPROCESSAMENTO, '') REPROCESSAMENTO,\n"
    "       NVL(t.RECLASSIFICACAO, '') RECLASSIFICACAO, t.miudos, t.desossa,\n"
    "       TO_CHAR(t.hora_inicio_dia, 'HH24:MI') hora_inicio_dia,\n"
    "       TO_CHAR(SYSDATE, 'HH24:MI') hora_transacao,\n"
    "       t.atualiza_tara_embalagem, t.informar_layout_reprocesso,\n"
    "       t.impressao_automatica_producao, t.impressao_automatica_miudos,\n"
    "       t.impressao_automatica_tendal, t.sql_carne_com_osso, t.utiliza_estocagem_producao,\n"
    "       t.utiliza_estocagem_miudos, t.tipo_mov_industrializado, t.tara_carretilha,\n"
    "       t.tara_gancheira, t.desmontar_pallet_ler_etq_exp,\n"
    "       NVL(pec.habilitado_ue, 0) habilitado_ue, t.imprime_lote_abate_testeira,\n"
    "       t.utiliza_controle_paradas, t.id_motivo_estorno, n.imprime_empresa, e.sif\n"
    "  FROM VESKA_PCP.PARAMETROS t\n"
    "  LEFT JOIN VESKA_PEC.PARAMETROS pec ON pec.codigo_empresa = t.codigo_empresa\n"
    "  LEFT JOIN VESKA_PCP.PARAMETRO_NUMERO_ETIQUETA n ON n.codigo_empresa = t.codigo_empresa\n"
    "  LEFT JOIN VESKA_FIS.EMPRESA e ON e.codigo_empresa = t.codigo_empresa\n"
    " WHERE t.codigo_empresa = :codigo_empresa";

// The order matters: the first row, the manual exit with the lowest SEQUENCIA, is the one copied
// for the reading thread. POSSUI_PROCESSO_IRMAO is a count that includes the process itself, so 1
// means it is alone in its group and 2 or more that it has siblings, whatever their exit type. A
// null AGRUPAR equals nothing, not even itself, and gives 0. The DECODEs show every value other
// than 'A', null included, as Manual.
const char* const kProcesso =
    "SELECT LP.ID_LINHA_PRODUCAO_PROCESSO, LP.ID_LINHA_PRODUCAO, LP.ID_PROCESSO,\n"
    "       P.DESCRICAO DESCRICAO_PROCESSO, LP.SEQUENCIA, LP.PESAGEM_ENTRADA,\n"
    "       DECODE(LP.PESAGEM_ENTRADA, 'A', 'Automática', 'Manual') DESC_PESAGEM_ENTRADA,\n"
    "       LP.PESAGEM_SAIDA,\n"
    "       DECODE(LP.PESAGEM_SAIDA, 'A', 'Automática', 'Manual') DESC_PESAGEM_SAIDA,\n"
    "       LP.AGRUPAR, LP.IMPRIMIR_ETIQUETA, LP.CODIGO_ALMOXARIFADO,\n"
    "       (SELECT COUNT(*) FROM VESKA_PCP.LINHA_PRODUCAO_PROCESSO LP2\n"
    "         WHERE LP2.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO\n"
    "           AND LP2.AGRUPAR = LP.AGRUPAR) POSSUI_PROCESSO_IRMAO\n"
    "  FROM VESKA_PCP.LINHA_PRODUCAO_PROCESSO LP\n"
    "  JOIN VESKA_PCP.PROCESSO P ON P.ID_PROCESSO = LP.ID_PROCESSO\n"
    " WHERE LP.ID_LINHA_PRODUCAO = :id_linha_producao\n"
    "   AND LP.PESAGEM_SAIDA = 'M'\n"
    " ORDER BY LP.SEQUENCIA";

// Records with a pre-label show its box; the others only their message.
const char* const kMainTable =
    "SELECT * FROM (\n"
    "SELECT pa.id_producao_automatica, TO_CHAR(pa.id_pre_etiqueta) id_pre_etiqueta,\n"
    "       pa.id_linha_producao, pa.data_criacao, pa.mensagem_erro mensagem,\n"
    "       le.data_etiqueta, NVL(le.id_tabela_pcp, pa.id_tabela_pcp) op, le.numero_caixa,\n"
    "       le.peso + DECODE(NVL(pr.tara_producao, 0), 0, le.tara_total, pr.tara_producao) peso,\n"
    "       DECODE(NVL(pr.tara_producao, 0), 0, le.tara_total, pr.tara_producao) tara,\n"
    "       NVL(le.peso, pe.peso_liquido) peso_liquido, pr.codigo_produto,\n"
    "       pr.descricao descproduto, le.quantidade qtd_pecas\n"
    "  FROM VESKA_PCP.PRODUCAO_AUTOMATICA pa\n"
    "  JOIN VESKA_PCP.PRE_ETIQUETA pe ON pe.id_pre_etiqueta = pa.id_pre_etiqueta\n"
    "  JOIN VESKA_VEN.PRODUTO pr ON pr.sequencial_produto = pe.sequencial_produto\n"
    "  LEFT JOIN VESKA_PCP.LOTE_ENTRADA le ON le.id_lote_entrada = pa.id_lote_entrada\n"
    " WHERE TRUNC(pa.data_criacao) = :data_criacao\n"
    "   AND (pa.id_linha_producao = :id_linha_producao OR :id_linha_producao = 0)\n"
    "   AND pa.origem_automatica = 1\n"
    "UNION ALL\n"
    "SELECT pa.id_producao_automatica, NULL, pa.id_linha_producao, pa.data_criacao,\n"
    "       pa.mensagem_erro, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL\n"
    "  FROM VESKA_PCP.PRODUCAO_AUTOMATICA pa\n"
    " WHERE TRUNC(pa.data_criacao) = :data_criacao\n"
    "   AND (pa.id_linha_producao = :id_linha_producao OR :id_linha_producao = 0)\n"
    "   AND pa.origem_automatica = 1\n"
    "   AND NOT EXISTS (SELECT 1 FROM VESKA_PCP.PRE_ETIQUETA pe\n"
    "                    WHERE pe.id_pre_etiqueta = pa.id_pre_etiqueta))\n"
    " ORDER BY id_producao_automatica DESC";

// This text is built by a call instead of being a constant because the devices module composes the
// query, and the window then uses the same statement as that module.
std::string parametrosProducao() {
    db::Query q;
    // The local query only carries the text: it is not opened here, and the returned string
    // outlives it.
    devices::MontaConsultaParametros(q, 0);
    return q.sqlText();
}

}  // namespace veska::automation::janela
