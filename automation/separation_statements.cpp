/*
 * Supplies the Oracle SQL that puts weighed boxes into separation lots and keeps those lots'
 * weights, samples and state. The reads find the order's destination settings, a lot, the active
 * orders and the next free sequence; the writes open a lot, place a pre-label in it, and update or
 * close it. The statements meet only in the tables: what kAlteraPreEtiqueta writes decides what
 * the sample count, the lot view and kBuscaOPAtiva return next. Several parameters occur more than
 * once in a statement, so each name has to be bound for all its places.
 */
#include "separation_statements.h"

namespace veska::automation::sql {

// The quantity is in kg: the item's own for unit 'P', else its count times the net weight.
const char* const kDestinoOP =
    "SELECT d.ID_DESTINO_ABATE, d.SIGLA, d.UTILIZA_SEPARACAO_LOTE, d.QTDE_MAXIMA_KG_LOTE,\n"
    "       d.FORMATACAO_LOTE, d.TEMPO_PARADA_LOTE, d.COLETA_PRIMEIRA_CAIXA_LOTE,\n"
    "       d.COLETA_ULTIMA_CAIXA_LOTE, d.COLETA_ALEATORIA_CAIXA_LOTE, d.QTDE_CAIXA_COLETA_LOTE,\n"
    "       d.UTILIZA_COLETA_LOTE, t.ID_FAMILIA,\n"
    "       DECODE(i.TIPO_UNIDADE_MEDIDA, 'P', i.QUANTIDADE_PRODUZIR,\n"
    "              i.QUANTIDADE_PRODUZIR * p.PESO_LIQUIDO) QUANTIDADE_PRODUZIR,\n"
    "       d.CONTROLE_LOTE_POR_OP\n"
    "  FROM VESKA_PCP.ITEM_TABELA_PCP i\n"
    "  JOIN VESKA_PCP.TABELA_PCP t ON t.ID_TABELA_PCP = i.ID_TABELA_PCP\n"
    "  JOIN VESKA_VEN.PRODUTO p ON p.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO\n"
    "  JOIN VESKA_VEN.ORDEM_VENDA ov\n"
    "    ON ov.ID_ORDEM_VENDA = NVL(i.ID_ORDEM_VENDA, t.ID_ORDEM_VENDA)\n"
    "  JOIN VESKA_PEC.DESTINO_ABATE d ON d.ID_DESTINO_ABATE = ov.ID_DESTINO_ABATE\n"
    " WHERE i.ID_TABELA_PCP = :id_tabela_pcp AND i.SEQUENCIAL_PRODUTO = :sequencial_produto";

// An id other than 0 picks exactly that lot; 0 picks the product's lot with the highest id on the
// date. With lots 40 and 42 that day, 0 gives 42 and 40 gives 40. A null id matches neither
// branch, and a day without lots makes MAX null, so both return no row. The column is truncated
// but the parameter is not, so :data_producao must carry no time of day. SITUACAO takes no part in
// the choice, so a closed lot can come back too.
const char* const kLoteSeparacao =
    "SELECT s.* FROM VESKA_PCP.LOTE_SEPARACAO s\n"
    " WHERE s.ID_LOTE_SEPARACAO = :id_lote_separacao\n"
    "    OR (:id_lote_separacao = 0 AND s.ID_LOTE_SEPARACAO =\n"
    "          (SELECT MAX(x.ID_LOTE_SEPARACAO) FROM VESKA_PCP.LOTE_SEPARACAO x\n"
    "            WHERE TRUNC(x.DATA_LOTE) = :data_producao\n"
    "              AND x.SEQUENCIAL_PRODUTO = :sequencial_produto))";

// An aggregate without GROUP BY returns one row even for a lot with no samples, so the caller
// reads 0 rather than an empty result.
const char* const kPreEtiquetaQtdAmostra =
    "SELECT COUNT(1) QTD_AMOSTRAS FROM VESKA_PCP.PRE_ETIQUETA\n"
    " WHERE AMOSTRA = 'S' AND ID_LOTE_SEPARACAO = :id_lote_separacao";

// The OVER sums repeat the lot's totals on each of its rows, and Oracle works them out after the
// WHERE: filtering by one pre-label or order narrows the totals as well. Weights 10.00, 12.50 and
// 11.00 give a total of 33.50 and a mean of 11.17. A filter of 0 is switched off, while the date
// always applies. The left joins keep boxes whose order has no sales order or destination.
// ETIQUETA has 19 characters: product 1234 and pre-label 56789 give 0000012340000056789; LPAD
// would cut a longer code to its width.
const char* const kPreEtiquetaLotes =
    "SELECT T.*, S.DATA_LOTE, S.SEQUENCIA_LOTE,\n"
    "       SUM(T.PESO_LIQUIDO) OVER (PARTITION BY T.ID_LOTE_SEPARACAO) TOTAL_PESO_LIQUIDO,\n"
    "       MAX(T.SEQUENCIA_ETIQUETA) OVER (PARTITION BY T.ID_LOTE_SEPARACAO) ULTIMA_SEQUENCIA,\n"
    "       SUM(T.AMOSTRA_AUTOMATICA) OVER (PARTITION BY T.ID_LOTE_SEPARACAO)\n"
    "         TOTAL_AMOSTRA_AUTOMATICA,\n"
    "       ROUND(SUM(T.PESO_LIQUIDO) OVER (PARTITION BY T.ID_LOTE_SEPARACAO) /\n"
    "             COUNT(1) OVER (PARTITION BY T.ID_LOTE_SEPARACAO), 2) MEDIA_PESO_LIQUIDO,\n"
    "       DECODE(T.AMOSTRA, 'S', 'Pesagem Selecionada para Amostra', NULL) DESCRICAO_AMOSTRA,\n"
    "       VESKA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(S.DATA_LOTE, PR.CODIGO_PRODUTO,\n"
    "         S.SEQUENCIA_LOTE, D.FORMATACAO_LOTE) ETIQUETA_LOTE,\n"
    "       D.QTDE_MAXIMA_KG_LOTE, D.QTDE_CAIXA_COLETA_LOTE, PR.CODIGO_PRODUTO,\n"
    "       PR.DESCRICAO DESCRICAO_PRODUTO, TO_CHAR(T.DATA_CRIACAO, 'HH24:MI') HORA_CRIACAO,\n"
    "       LPAD(PR.CODIGO_PRODUTO, 9, '0') || LPAD(TO_CHAR(T.ID_PRE_ETIQUETA), 10, '0') ETIQUETA\n"
    "  FROM VESKA_PCP.PRE_ETIQUETA T\n"
    "  JOIN VESKA_PCP.LOTE_SEPARACAO S ON S.ID_LOTE_SEPARACAO = T.ID_LOTE_SEPARACAO\n"
    "  JOIN VESKA_PCP.ITEM_TABELA_PCP IT\n"
    "    ON IT.ID_TABELA_PCP = T.ID_TABELA_PCP AND IT.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO\n"
    "  JOIN VESKA_PCP.TABELA_PCP OP ON OP.ID_TABELA_PCP = IT.ID_TABELA_PCP\n"
    "  LEFT JOIN VESKA_VEN.ORDEM_VENDA OV\n"
    "    ON OV.ID_ORDEM_VENDA = NVL(IT.ID_ORDEM_VENDA, OP.ID_ORDEM_VENDA)\n"
    "  LEFT JOIN VESKA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE\n"
    "  JOIN VESKA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO\n"
    " WHERE TRUNC(T.DATA_CRIACAO) = :DATA_PRODUCAO\n"
    "   AND (:SEQUENCIAL_PRODUTO = 0 OR T.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)\n"
    "   AND (:ID_PRE_ETIQUETA = 0 OR T.ID_PRE_ETIQUETA = :ID_PRE_ETIQUETA)\n"
    "   AND (:ID_TABELA_PCP = 0 OR T.ID_TABELA_PCP = :ID_TABELA_PCP)\n"
    " ORDER BY S.SEQUENCIA_LOTE DESC, T.SEQUENCIA_ETIQUETA DESC";

// QTDE_MAXIMA_KG_LOTE is the order's quota: its item's quantity in kg.
const char* const kBuscaOPAtiva =
    "SELECT t.ID_TABELA_PCP, t.ID_TABELA_PCP OP, t.DESCRICAO, t.PRIORIDADE,\n"
    "       t.DATA_ENCERRAMENTO, t.SITUACAO SITUACAO_OP,\n"
    "       i.QUANTIDADE_PRODUZIR,\n"
    "       VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.situacao_historico(t.ID_TABELA_PCP)\n"
    "         PROGRAMADO_OP,\n"
    "       DECODE(i.TIPO_UNIDADE_MEDIDA, 'P', i.QUANTIDADE_PRODUZIR,\n"
    "              i.QUANTIDADE_PRODUZIR * p.PESO_LIQUIDO) QTDE_MAXIMA_KG_LOTE,\n"
    "       NVL(pe.PESO_LIQUIDO, 0) PESO_LIQUIDO,\n"
    "       DECODE(i.TIPO_UNIDADE_MEDIDA, 'P', i.QUANTIDADE_PRODUZIR,\n"
    "              i.QUANTIDADE_PRODUZIR * p.PESO_LIQUIDO) - NVL(pe.PESO_LIQUIDO, 0) RESTANTE\n"
    "  FROM VESKA_PCP.TABELA_PCP t\n"
    "  JOIN VESKA_PCP.ITEM_TABELA_PCP i ON i.ID_TABELA_PCP = t.ID_TABELA_PCP\n"
    "  JOIN VESKA_VEN.PRODUTO p ON p.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO\n"
    "  JOIN VESKA_VEN.ORDEM_VENDA ov\n"
    "    ON ov.ID_ORDEM_VENDA = NVL(i.ID_ORDEM_VENDA, t.ID_ORDEM_VENDA)\n"
    "  LEFT JOIN (SELECT x.ID_TABELA_PCP, x.SEQUENCIAL_PRODUTO, SUM(x.PESO_LIQUIDO) PESO_LIQUIDO\n"
    "               FROM VESKA_PCP.PRE_ETIQUETA x\n"
    "              WHERE x.ID_LOTE_SEPARACAO IS NOT NULL\n"
    "              GROUP BY x.ID_TABELA_PCP, x.SEQUENCIAL_PRODUTO) pe\n"
    "    ON pe.ID_TABELA_PCP = t.ID_TABELA_PCP AND pe.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO\n"
    " WHERE t.ID_LINHA_PRODUCAO = :id_linha_producao\n"
    "   AND t.DATA_PROGRAMACAO = :data_producao\n"
    "   AND i.SEQUENCIAL_PRODUTO = :sequencial_produto\n"
    "   AND ov.ID_DESTINO_ABATE = :id_destino_abate\n"
    "   AND NOT EXISTS (SELECT 1 FROM VESKA_PCP.PRE_ETIQUETA u\n"
    "                    WHERE u.ID_TABELA_PCP = t.ID_TABELA_PCP\n"
    "                      AND u.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO\n"
    "                      AND u.ULTIMA_ETIQUETA_LOTE = 1)\n"
    " ORDER BY t.PRIORIDADE, t.ID_TABELA_PCP";

// A lot starts in state 'A', fixed here so that no caller can open one in another state. The id
// and the sequence are bound, so both must be known before the insert; kProximaSequenciaLote
// yields the sequence.
const char* const kInsereLoteSeparacao =
    "INSERT INTO VESKA_PCP.LOTE_SEPARACAO\n"
    "  (ID_LOTE_SEPARACAO, CODIGO_EMPRESA, DATA_LOTE, SEQUENCIAL_PRODUTO, SEQUENCIA_LOTE,\n"
    "   PESO_LIMITE_LOTE, PESO_PRODUZIDO, TOTAL_AMOSTRAS, SITUACAO)\n"
    "VALUES\n"
    "  (:id_lote_separacao, :codigo_empresa, :data_lote, :sequencial_produto, :sequencia_lote,\n"
    "   :peso_limite_lote, :peso_produzido, :total_amostras, 'A')";

// Every listed column is overwritten, so values that should stay must be bound again. Two of them
// steer kBuscaOPAtiva: a non-null lot makes the weight count against the order's quota (500 kg
// with 480 placed leaves RESTANTE 20), and ULTIMA_ETIQUETA_LOTE = 1 takes the order out of the
// search for that product. DATA_CRIACAO also sets the day under which kPreEtiquetaLotes lists the
// box.
const char* const kAlteraPreEtiqueta =
    "UPDATE VESKA_PCP.PRE_ETIQUETA\n"
    "   SET PESO_LIQUIDO = :peso_liquido, TARA = :tara, PECAS = :pecas,\n"
    "       ID_LOTE_SEPARACAO = :id_lote_separacao, DATA_CRIACAO = :data_criacao,\n"
    "       SEQUENCIA_ETIQUETA = :sequencia_etiqueta, AMOSTRA = :amostra,\n"
    "       AMOSTRA_AUTOMATICA = :amostra_automatica,\n"
    "       USER_SEPARACAO_AMOSTRA = :user_separacao_amostra,\n"
    "       DATA_SEPARACAO_AMOSTRA = :data_separacao_amostra,\n"
    "       ULTIMA_ETIQUETA_LOTE = :ultima_etiqueta_lote, ID_TABELA_PCP = :id_tabela_pcp\n"
    " WHERE ID_PRE_ETIQUETA = :id_pre_etiqueta";

// The weight replaces the stored one instead of being added to it, so the caller passes the lot's
// full total. The state is written as well: binding 'A' for a closed lot would open it again.
const char* const kAtualizaLoteSeparacao =
    "UPDATE VESKA_PCP.LOTE_SEPARACAO\n"
    "   SET PESO_PRODUZIDO = :peso_produzido, SITUACAO = :situacao\n"
    " WHERE ID_LOTE_SEPARACAO = :id_lote_separacao";

// Touches the state alone, so a lot can be closed without knowing its weight; closing it twice has
// the same result.
const char* const kFechaLoteSeparacao =
    "UPDATE VESKA_PCP.LOTE_SEPARACAO SET SITUACAO = 'F'\n"
    " WHERE ID_LOTE_SEPARACAO = :id_lote_separacao";

// The sequence runs over the lots of all products of the day: after 1, 2 and 5 it gives 6, and NVL
// makes the first lot 1. The number is read, not reserved, so it counts as taken only once its lot
// is inserted.
const char* const kProximaSequenciaLote =
    "SELECT NVL(MAX(SEQUENCIA_LOTE), 0) + 1 SEQUENCIA_LOTE FROM VESKA_PCP.LOTE_SEPARACAO\n"
    " WHERE TRUNC(DATA_LOTE) = :data_lote";

// A row with a null lot means the pre-label exists but is in no lot; no row means there is no such
// pre-label.
const char* const kLoteDaPreEtiqueta =
    "SELECT ID_LOTE_SEPARACAO FROM VESKA_PCP.PRE_ETIQUETA WHERE ID_PRE_ETIQUETA = :id_pre_etiqueta";

}  // namespace veska::automation::sql
