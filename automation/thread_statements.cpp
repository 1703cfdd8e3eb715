/*
 * Supplies the SQL that takes one box from its pre-label to a production entry. The reads check
 * whether the box was used, find its pre-label and line, and fetch the day start, the item's state
 * and the piece control; the inserts then store the entry and the record that ties it to the
 * pre-label. The last two statements take back parts of that work when the label fails, so they
 * must stay in step with what the inserts and the item's closing write.
 */
#include "thread_statements.h"

namespace veska::automation::sql {

// Only records with an entry count as use. A record that holds just an error message has a null
// id_lote_entrada, so a box that failed can be read again.
const char* const kCaixaUtilizada =
    "SELECT id_lote_entrada FROM VESKA_PCP.PRODUCAO_AUTOMATICA\n"
    " WHERE id_pre_etiqueta = :id_pre_etiqueta AND id_lote_entrada IS NOT NULL";

// The company is the line's, not a column of the pre-label, and the inner join means a pre-label
// without a valid line returns no row.
const char* const kPreEtiqueta =
    "SELECT pe.id_pre_etiqueta, pe.id_linha_producao, pe.amostra, pe.data_coleta_amostra,\n"
    "       l.codigo_empresa\n"
    "  FROM VESKA_PCP.PRE_ETIQUETA pe\n"
    "  JOIN VESKA_PCP.LINHA_PRODUCAO l ON l.id_linha_producao = pe.id_linha_producao\n"
    " WHERE pe.id_pre_etiqueta = :id_pre_etiqueta";

// Keep its columns equal to those of kPreEtiqueta, so that a result can be read the same way
// whichever id found it. The numeric id it returns is the one the other statements take.
const char* const kPreEtiquetaAlfa =
    "SELECT pe.id_pre_etiqueta, pe.id_linha_producao, pe.amostra, pe.data_coleta_amostra,\n"
    "       l.codigo_empresa\n"
    "  FROM VESKA_PCP.PRE_ETIQUETA pe\n"
    "  JOIN VESKA_PCP.LINHA_PRODUCAO l ON l.id_linha_producao = pe.id_linha_producao\n"
    " WHERE pe.id_alfa = :id_alfa";

// Applies the same conditions as the window's list of lines: active, automated, assigned to the
// database user and in a permitted company. A line that has lost one of these since the window
// opened gives no row.
const char* const kLinhaProducao =
    "SELECT l.id_linha_producao, l.codigo_empresa, l.descricao, l.codigo_almoxarifado_producao,\n"
    "       l.fornecedor_esteira_automat, l.utiliza_esteira_automatizada,\n"
    "       l.id_layout_pre_etq_produto, l.id_layout_pre_etq_quantidade, l.tipo_processo,\n"
    "       l.codigo_fabrica, l.desativar_controle_pc_produz, l.permite_selecionar_op,\n"
    "       l.lote_abate_etiqueta_op_destino, l.informar_qtde_pecas, l.possui_etapas_producao,\n"
    "       l.localiza_op_said_prod_codbarra, l.identifica_produto_produzir,\n"
    "       l.permite_alt_dt_impres_sd_prd, l.id_layout_etq_entrada_desossa,\n"
    "       l.id_layout_pre_etq_erro, l.imprime_etiqueta_erro, l.timeout_pesagem,\n"
    "       l.host_automatizacao, l.port_automatizacao\n"
    "  FROM VESKA_PCP.LINHA_PRODUCAO l\n"
    "  JOIN VESKA_FIS.EMPRESA e ON e.codigo_empresa = l.codigo_empresa\n"
    "  JOIN VESKA_PCP.USUARIO_LINHA_PRODUCAO u\n"
    "    ON u.id_linha_producao = l.id_linha_producao AND u.usuario = TRIM(USER)\n"
    " WHERE VESKA.PERMISSAO_EMPRESA(e.codigo_empresa) = 1\n"
    "   AND l.ativa = 1 AND l.utiliza_esteira_automatizada = 1\n"
    "   AND l.id_linha_producao = :id_linha_producao";

// Both times are zero-padded 24-hour text, so comparing them as text also orders them by time:
// '05:30' sorts before '14:05'. The current time comes from the database server, not from the
// workstation's clock.
const char* const kHoraInicioDia =
    "SELECT TO_CHAR(hora_inicio_dia, 'HH24:MI') hora_inicio_dia,\n"
    "       TO_CHAR(SYSDATE, 'HH24:MI') hora_transacao\n"
    "  FROM VESKA_PCP.PARAMETROS WHERE codigo_empresa = :codigo_empresa";

// The inner join adds no column but leaves out an item whose product does not exist.
const char* const kSituacaoItem =
    "SELECT i.situacao, i.quantidade_produzida, i.id_processo\n"
    "  FROM VESKA_PCP.ITEM_TABELA_PCP i\n"
    "  JOIN VESKA_VEN.PRODUTO p ON p.sequencial_produto = i.sequencial_produto\n"
    " WHERE i.id_item_tabela_pcp = :id_item_tabela_pcp";

// An order without a destination gives no row, which is different from a row whose flag is 0.
const char* const kUtilizaControlePecaOrdem =
    "SELECT d.utiliza_controle_peca\n"
    "  FROM VESKA_VEN.ORDEM_VENDA ov\n"
    "  JOIN VESKA_PEC.DESTINO_ABATE d ON d.id_destino_abate = ov.id_destino_abate\n"
    " WHERE ov.id_ordem_venda = :id_ordem_venda";

// Takes no parameter: the destination is chosen by its own flags, and the single column matches
// kUtilizaControlePecaOrdem.
const char* const kUtilizaControlePecaInterno =
    "SELECT d.utiliza_controle_peca FROM VESKA_PEC.DESTINO_ABATE d\n"
    " WHERE d.mercado_interno = 1 AND d.tipo_destino = 'D'";

// Values match columns by position, so a new column needs its value at the same place. The seven
// zeros in a row fill estorno to tara_total_vara, and the 1 after them marks producao. peso is the
// net weight: the window's list adds the tare to it to show the gross.
const char* const kInsereLoteEntrada =
    "INSERT INTO VESKA_PCP.LOTE_ENTRADA\n"
    "  (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento,\n"
    "   especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, estorno,\n"
    "   segunda_via, liberado, utiliza_processo_producao, peso_recipiente, qtde_vara,\n"
    "   tara_total_vara, producao, reprocessamento, reimpressao, codigo_almoxarifado,\n"
    "   tara_embalagem, tara_caixa, data_etiqueta, usuario_criacao, id_idioma, data_impressa,\n"
    "   sexo, origem, nome_terminal, id_tabela_pcp, id_item_tabela_pcp, id_parametro_lote,\n"
    "   id_linha_producao, codigo_sif, id_ordem_venda, data_abate, peso_padrao_real,\n"
    "   id_processo)\n"
    "VALUES\n"
    "  (:id_lote_entrada, :numero_caixa, :data_producao, :sequencial_produto, :peso,\n"
    "   :tipo_movimento, :especie_movimento, :data_validade, :quantidade, '1', :tara_total, 0,\n"
    "   0, 0, 0, 0, 0, 0, 1, :reprocessamento, :reimpressao, :codigo_almoxarifado,\n"
    "   :tara_embalagem, :tara_caixa, :data_etiqueta, USER, :id_idioma, :data_impressa, :sexo,\n"
    "   :origem, :nome_terminal, :id_tabela_pcp, :id_item_tabela_pcp, :id_parametro_lote,\n"
    "   :id_linha_producao, :codigo_sif, :id_ordem_venda, :data_abate, :peso_padrao_real,\n"
    "   :id_processo)";

// Serves both outcomes: with an id_lote_entrada the box counts as used, without one the row only
// reports mensagem_erro. The fixed 1 in origem_automatica and SYSDATE are what the window's list
// filters on, so without them the record would not appear there.
const char* const kInsereProducaoAutomatica =
    "INSERT INTO VESKA_PCP.PRODUCAO_AUTOMATICA\n"
    "  (id_producao_automatica, id_linha_producao, id_pre_etiqueta, id_lote_entrada,\n"
    "   data_producao, data_criacao, usuario_criacao, string_plc, mensagem_erro, id_tabela_pcp,\n"
    "   origem_automatica)\n"
    "VALUES\n"
    "  (:id_producao_automatica, :id_linha_producao, :id_pre_etiqueta, :id_lote_entrada,\n"
    "   :data_producao, SYSDATE, USER, :string_plc, :mensagem_erro, :id_tabela_pcp, 1)";

// With the record gone, kCaixaUtilizada no longer finds the box and it can be read again. The row
// in LOTE_ENTRADA is not touched here.
const char* const kApagaProducaoAutomatica =
    "DELETE FROM VESKA_PCP.PRODUCAO_AUTOMATICA\n"
    " WHERE id_producao_automatica = :id_producao_automatica";

// The test on 'C' leaves an item in any other state as it is. The statement cannot tell which box
// closed the item, so the caller must know that.
const char* const kReabreItem =
    "UPDATE VESKA_PCP.ITEM_TABELA_PCP SET situacao = 'A'\n"
    " WHERE id_item_tabela_pcp = :id_item_tabela_pcp AND situacao = 'C'";

}  // namespace veska::automation::sql
