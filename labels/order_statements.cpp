/*
 * Holds the SQL that finds, lists and describes production orders and their products, with the
 * functions that run part of it. The longer order statements are joined at startup from shared
 * fragments, which rely on the table aliases t, i, pr and p; the filter fragments begin with AND
 * and so must follow a WHERE. The functions work on a query the caller owns. Those that run a
 * statement close the query before giving it new SQL, while leTara expects it already open on a
 * row of kTara.
 */
#include "order_statements.h"

#include <cmath>
#include "platform/db/query.h"

namespace veska::ordens {
namespace {

// The conditions both halves of the default candidates share with Q_Prioridade_OP.
const std::string kFiltroItem =
    "   AND (pr.codigo_produto = :codigo_produto OR :codigo_produto = '0')\n"
    "   AND i.situacao NOT IN ('C', 'P') AND i.situacao = 'A' AND t.situacao = 'A'\n"
    "   AND t.id_linha_producao = :id_linha_producao\n"
    "   AND (NVL(i.id_processo, 0) = :id_processo OR :id_processo = 0)\n";

// Needs the aliases p and t. A flag of 0 or null lets the order through; with the flag at 1 the
// order must be Iniciada and its history S or A. The NVL also serves kPrioridadeOP, where p is
// left joined and may have no row.
const std::string kControleProducao =
    "   AND (NVL(p.utiliza_controle_producao, 0) = 0 OR\n"
    "        (p.utiliza_controle_producao = 1 AND\n"
    "         VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.situacao_tabela_pcp(t.id_tabela_pcp)"
    " = 'Iniciada' AND\n"
    "         VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.situacao_historico(t.id_tabela_pcp)"
    " IN ('S', 'A')))\n";

// Ends in a comma so that each half of the UNION adds its own ordem while both keep the same
// columns. TO_CHAR pads the id to nine digits after a blank kept for the sign, so 123 becomes a
// blank followed by 000000123.
const std::string kColunasDefault =
    "SELECT TO_CHAR(t.id_tabela_pcp, '000000000') id_tabela_pcp, i.id_item_tabela_pcp,\n"
    "       DECODE(t.data_programacao, NULL, 1, 0) generica, t.id_linha_producao,\n"
    "       i.data_etiqueta, t.prioridade, i.prioridade_producao, ";

// Expects t to be in the FROM already. The inner joins give one row per item, so an order without
// items yields none.
const std::string kJuncaoItem =
    "  JOIN VESKA_PCP.ITEM_TABELA_PCP i ON i.id_tabela_pcp = t.id_tabela_pcp\n"
    "  JOIN VESKA_VEN.PRODUTO pr ON pr.sequencial_produto = i.sequencial_produto\n";

}  // namespace

// The first half takes the order named in the company's parameters as ordem 2, the second the
// orders programmed for :data as ordem 1, so the day's orders sort ahead and the parameters' order
// comes after them. An item found by both halves comes twice, because its ordem differs and UNION
// keeps both rows. The fragments must stay defined above: strings of one source file are built in
// order of definition, and one placed below would not be built yet.
const std::string kOrdemProducaoDefault =
    "SELECT /*PRG# 4902*/ * FROM (\n" + kColunasDefault +
    "2 ordem\n"
    "  FROM VESKA_PCP.PARAMETROS p\n"
    "  JOIN VESKA_PCP.TABELA_PCP t ON t.id_tabela_pcp = p.id_tabela_pcp\n" +
    kJuncaoItem + " WHERE p.codigo_empresa = :codigo_empresa\n" + kFiltroItem + kControleProducao +
    "UNION\n" + kColunasDefault +
    "1 ordem\n"
    "  FROM VESKA_PCP.TABELA_PCP t\n"
    "  JOIN VESKA_PCP.LINHA_PRODUCAO lp ON lp.id_linha_producao = t.id_linha_producao\n"
    "  JOIN VESKA_PCP.PARAMETROS p ON p.codigo_empresa = lp.codigo_empresa\n" +
    kJuncaoItem + " WHERE t.data_programacao = :data\n" + kFiltroItem + kControleProducao +
    ") ORDER BY ordem, prioridade, prioridade_producao";

// WHERE 1 = 1 is there because the fragments begin with AND. The candidates are not limited to a
// day, and a null from visualizaOpTurno counts as 1, so such an order is kept. The closing 3 sorts
// by the third column, data_etiqueta_ordem, so a column inserted before it would change the sort.
const std::string kPrioridadeOP =
    "SELECT /*PRG# 4902*/ TO_CHAR(t.id_tabela_pcp, '000000000') id_tabela_pcp, t.prioridade,\n"
    "       TRUNC(NVL(i.data_etiqueta, SYSDATE)) data_etiqueta_ordem, i.id_item_tabela_pcp,\n"
    "       DECODE(t.data_programacao, NULL, 1, 0) generica, i.data_etiqueta, t.descricao\n"
    "  FROM VESKA_PCP.TABELA_PCP t\n"
    "  JOIN VESKA_PCP.LINHA_PRODUCAO lp ON lp.id_linha_producao = t.id_linha_producao\n" +
    kJuncaoItem +
    "  LEFT JOIN VESKA_PCP.PARAMETROS p ON p.codigo_empresa = lp.codigo_empresa\n"
    " WHERE 1 = 1\n" +
    kFiltroItem +
    "   AND NVL(veska_pcp.pkg_linha_producao.visualizaOpTurno(t.id_tabela_pcp,\n"
    "           t.id_linha_producao, 'I'), 1) = 1\n" +
    kControleProducao + " ORDER BY t.prioridade, i.prioridade_producao, 3";

// The order list over the key-9 orders; the station lists only the orders programmed for
// today or earlier.
const std::string kListaOrdens =
    "SELECT t.ID_TABELA_PCP, t.ID_TABELA_PCP || ' - ' || t.DESCRICAO DESCRICAO, t.OPERACAO,\n"
    "       it.id_item_tabela_pcp, it.situacao, it.codigo_produto, it.prioridade_producao,\n"
    "       it.codigo_almoxarifado, it.imprime_etiqueta_pallet, it.id_layout_etiqueta_pallet,\n"
    "       it.quantidade_produzida_pallet, it.unidade_produzida_pallet,\n"
    "       NVL(it.enderecar_automaticamente, 0) enderecar_automaticamente,\n"
    "       it.id_endereco_almoxarifado, NVL(it.pallet_distinto, 0) pallet_distinto\n"
    "  FROM VESKA_PCP.TABELA_PCP t\n"
    "  LEFT JOIN (SELECT * FROM (\n"
    "     SELECT i.id_item_tabela_pcp, i.situacao, pr.codigo_produto, i.prioridade_producao,\n"
    "            i.id_tabela_pcp, m.codigo_almoxarifado, lp.permite_selecionar_op,\n"
    "            i.imprime_etiqueta_pallet, i.id_layout_etiqueta_pallet,\n"
    "            i.quantidade_produzida_pallet, i.unidade_produzida_pallet,\n"
    "            i.enderecar_automaticamente, i.id_endereco_almoxarifado, i.pallet_distinto,\n"
    "            ROW_NUMBER() OVER (ORDER BY t2.prioridade, i.prioridade_producao) posicao\n"
    "       FROM VESKA_PCP.ITEM_TABELA_PCP i\n"
    "       JOIN VESKA_VEN.PRODUTO pr ON pr.sequencial_produto = i.sequencial_produto\n"
    "       LEFT JOIN VESKA_MAT.MATERIAL m ON m.codigo_material = pr.codigo_material\n"
    "       JOIN VESKA_PCP.TABELA_PCP t2 ON t2.id_tabela_pcp = i.id_tabela_pcp\n"
    "       JOIN VESKA_PCP.LINHA_PRODUCAO lp ON lp.id_linha_producao = t2.id_linha_producao\n"
    "      WHERE pr.codigo_produto = :codigo_produto AND i.situacao <> 'C'\n"
    "        AND i.id_tabela_pcp IN (SELECT c.NUMERO FROM VESKA.CLAUSULA_IN c\n"
    "                                 WHERE c.CHAVE = 9))\n"
    "   WHERE NVL(permite_selecionar_op, 0) = 1 OR posicao = 1) it\n"
    "    ON it.id_tabela_pcp = t.id_tabela_pcp\n"
    " WHERE t.ID_TABELA_PCP IN (SELECT c.NUMERO FROM VESKA.CLAUSULA_IN c WHERE c.CHAVE = 9)\n";

// Carries the ORDER BY, so it has to be the last piece joined: a condition added after it would
// break the statement. A null from visualizaOpTurno keeps the order in the list.
const std::string kOrdemNoTurno =
    "   AND NVL(veska_pcp.pkg_linha_producao.visualizaOpTurno(t.id_tabela_pcp,\n"
    "           t.id_linha_producao, 'I'), 1) = 1\n"
    " ORDER BY t.prioridade";

// The date condition can be appended because kListaOrdens ends inside its WHERE. An order with a
// null data_programacao fails the comparison and is left out.
const std::string kOrdemProducao =
    kListaOrdens + "   AND t.data_programacao <= TRUNC(SYSDATE)\n" + kOrdemNoTurno;
// Without the date condition, orders programmed for later days and those with no date are listed
// as well.
const std::string kOrdemProducaoTodas = kListaOrdens + kOrdemNoTurno;

// Looks the code up in PRODUTO_EAN, not in the product's own codigo_barra; a code without a row
// there finds nothing.
const char* const kCodigoBarra =
    "SELECT /*PRG# 4902*/ pr.CODIGO_PRODUTO\n"
    "  FROM VESKA_VEN.PRODUTO pr\n"
    "  JOIN VESKA_VEN.PRODUTO_EAN e ON e.SEQUENCIAL_PRODUTO = pr.SEQUENCIAL_PRODUTO\n"
    " WHERE e.CODIGO_EAN = :CODIGO_BARRA";

// With :filtra_processo at 0 the lots of the order and terminal are listed whatever their process;
// otherwise only those of :id_processo, which drops lots whose process is null. The newest come
// first, and the id settles lots of the same moment.
const char* const kResumo =
    "SELECT le.id_lote_entrada, pr.codigo_produto, TO_CHAR(le.data_etiqueta, 'HH24:MI') hora,\n"
    "       le.numero_caixa, le.peso\n"
    "  FROM VESKA_PCP.LOTE_ENTRADA le\n"
    "  JOIN VESKA_VEN.PRODUTO pr ON pr.sequencial_produto = le.sequencial_produto\n"
    " WHERE le.id_tabela_pcp = :id_tabela_pcp AND le.nome_terminal = :nome_terminal\n"
    "   AND (:filtra_processo = 0 OR le.id_processo = :id_processo)\n"
    " ORDER BY le.data_etiqueta DESC, le.id_lote_entrada DESC";

// Can give several rows when the order holds the product more than once; the sort puts the item
// with the lowest prioridade_producao first. A null data_abate becomes the current moment.
const char* const kSituacaoOrdem =
    "SELECT /*PRG# 4902*/ t.situacao, t.operacao, NVL(it.data_abate, SYSDATE) data_abate,\n"
    "       it.imprimir_data_abate_reprocesso\n"
    "  FROM VESKA_PCP.TABELA_PCP t\n"
    "  JOIN VESKA_PCP.ITEM_TABELA_PCP it ON it.id_tabela_pcp = t.id_tabela_pcp\n"
    "  JOIN VESKA_VEN.PRODUTO pr ON pr.sequencial_produto = it.sequencial_produto\n"
    " WHERE t.id_tabela_pcp = :ordem_producao AND pr.codigo_produto = :codigo_produto\n"
    " ORDER BY it.prioridade_producao";

// The item's id is tested in the ON clause, so a product without that item keeps its row, with the
// item's values null; tested in the WHERE, the row would be lost. A tara_ordem_producao other than
// 0 replaces the packaging's weight: 0.30 over an e.peso of 0.50 gives peso_embalagem 0.30, while
// 0 or null gives 0.50. The item's own tara_embalagem wins over the one worked out from the gross
// weight. leTara reads these columns by name, so renaming one breaks it.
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

// The item, its order, lot, sales order (the item's or the order's) and destination; one row
// at most. The product's row must exist and the order's origin (the sales line's without an
// order) must be the station's.
const char* const kDetalhesProduto =
    "SELECT /*PRG# 4902*/ pr.sequencial_produto, pr.codigo_produto, pr.descricao,\n"
    "       pr.codigo_barra, pr.id_embalagem, pr.permite_peso_padrao, pr.tipo_peso_padrao,\n"
    "       NVL(pr.quantidade_embalagem, 0) quantidade_embalagem,\n"
    "       NVL(pr.embalagem_individual, 0) embalagem_individual,\n"
    "       NVL(pr.embalagem_coletiva, 0) embalagem_coletiva, pr.especie_volume,\n"
    "       NVL(pr.peso_liquido, 0) peso_liquido, NVL(pr.peso_bruto, 0) peso_bruto,\n"
    "       pr.tipo_classificacao, pr.utiliza_gancheira, pr.tara_gancheira, pr.tara_carretilha,\n"
    "       pr.valida_producao_peso_padrao, pr.variacao_peso_padrao_minimo,\n"
    "       pr.variacao_peso_padrao_maximo, m.id_layout_exp, l.origem,\n"
    "       it.id_tabela_pcp, it.id_item_tabela_pcp, it.id_ordem_venda, it.data_producao,\n"
    "       it.operacao, NVL(it.qtd_minima_pecas, 0) qtd_minima_pecas,\n"
    "       NVL(it.qtd_maxima_pecas, 0) qtd_maxima_pecas, it.quantidade_produzir,\n"
    "       NVL(it.dias_validade, pr.dias_validade) dias_validade,\n"
    "       NVL(it.tipo_unidade_medida, 'U') tipo_unidade_medida,\n"
    "       NVL(it.limite_minimo_peso, 0) limite_minimo_peso,\n"
    "       NVL(it.limite_maximo_peso, 0) limite_maximo_peso,\n"
    "       it.numero_lote, it.operacao_lote, it.id_parametro_lote,\n"
    "       NVL(it.tara_ordem_producao, 0) tara_ordem_producao,\n"
    "       NVL(it.id_idioma, lx.id_idioma) id_idioma,\n"
    "       CASE WHEN NVL(pr.calcula_validade_sobre, 'E') = 'E'\n"
    "            THEN it.data_etiqueta + NVL(it.dias_validade, pr.dias_validade)\n"
    "            ELSE it.data_abate + NVL(it.dias_validade, pr.dias_validade) END data_validade,\n"
    "       it.data_etiqueta, NVL(it.imprime_validade, 1) imprime_validade,\n"
    "       it.tara_embalagem tara_embalagem_Ordem, it.data_abate, it.dias_congelamento, it.sexo,\n"
    "       CASE WHEN NVL(pr.peso_bruto, 0) = 0 THEN 0\n"
    "            WHEN l.origem = 'T' THEN pr.peso_bruto - pr.peso_bruto * 0.9\n"
    "            WHEN it.id_item_tabela_pcp IS NOT NULL\n"
    "            THEN NVL(it.limite_minimo_peso,\n"
    "                     pr.peso_bruto - pr.peso_bruto * NVL(it.percentual_variacao_embalagem, 0)"
    " / 100)\n"
    "            ELSE pr.peso_bruto - pr.peso_bruto * 0.7 END limite_peso,\n"
    "       lx.ativo, NVL(it.lote_abate_etiqueta, 0) LOTE_ABATE_ETIQUETA,\n"
    "       CASE WHEN it.operacao = 'P' AND (NVL(pr.exige_etiqueta_interna, 0) = 1\n"
    "                                       OR NVL(it.exige_etiqueta_destino, 0) = 1)\n"
    "            THEN 1 ELSE 0 END EXIGE_ETIQUETA_INTERNA\n"
    "  FROM VESKA_VEN.PRODUTO pr\n"
    "  LEFT JOIN VESKA_MAT.MATERIAL m ON m.codigo_material = pr.codigo_material\n"
    "  LEFT JOIN VESKA_VEN.LINHA l ON l.id_linha = pr.id_linha\n"
    "  LEFT JOIN VESKA_VEN.LAYOUT_EXP lx ON lx.id_layout_exp = m.id_layout_exp\n"
    "  LEFT JOIN (SELECT i.sequencial_produto, i.id_tabela_pcp, i.id_item_tabela_pcp,\n"
    "                    NVL(i.id_ordem_venda, t.id_ordem_venda) id_ordem_venda,\n"
    "                    i.data_producao, t.operacao, t.origem origem_ordem,\n"
    "                    i.qtd_minima_pecas, i.qtd_maxima_pecas,\n"
    "                    NVL(i.quantidade_produzir, 0) * (1 + NVL(i.tolerancia, 0) / 100)"
    " quantidade_produzir,\n"
    "                    i.dias_validade, i.tipo_unidade_medida, i.limite_minimo_peso,\n"
    "                    i.limite_maximo_peso, i.percentual_variacao_embalagem,\n"
    "                    pl.numero_lote, pl.operacao operacao_lote, i.id_parametro_lote,\n"
    "                    i.tara_ordem_producao, i.tara_embalagem, i.id_idioma, i.data_etiqueta,\n"
    "                    i.imprime_validade, i.data_abate, i.dias_congelamento, i.sexo,\n"
    "                    t.lote_abate_etiqueta, d.exige_etiqueta_interna exige_etiqueta_destino\n"
    "               FROM VESKA_PCP.ITEM_TABELA_PCP i\n"
    "               LEFT JOIN VESKA_PCP.TABELA_PCP t ON t.id_tabela_pcp = i.id_tabela_pcp\n"
    "               LEFT JOIN VESKA_PCP.PARAMETRO_LOTE pl\n"
    "                      ON pl.id_parametro_lote = i.id_parametro_lote\n"
    "               LEFT JOIN VESKA_VEN.ORDEM_VENDA ov\n"
    "                      ON ov.id_ordem_venda = NVL(i.id_ordem_venda, t.id_ordem_venda)\n"
    "               LEFT JOIN VESKA_PEC.DESTINO_ABATE d\n"
    "                      ON d.id_destino_abate = ov.id_destino_abate\n"
    "              WHERE i.id_item_tabela_pcp = :id_item_tabela_pcp\n"
    "                AND i.id_tabela_pcp = :ordem_producao) it\n"
    "         ON it.sequencial_produto = pr.sequencial_produto\n"
    " WHERE pr.codigo_produto = :codigo_produto\n"
    "   AND NVL(it.origem_ordem, l.origem) = :origem";
// The item's layout of the product on the order; :layout_reprocesso 'S' takes the item's
// reprocessing layout. Only items with that layout set count.
const char* const kLayoutOrdem =
    "SELECT /*PRG# 4902*/ x.id_layout_exp, x.id_idioma, x.id_layout_exp_reprocesso, l.ativo\n"
    "  FROM (SELECT DECODE(:layout_reprocesso, 'S', i.id_layout_exp_reprocesso,\n"
    "                      i.id_layout_exp) id_layout_exp,\n"
    "               i.id_idioma, i.id_layout_exp_reprocesso\n"
    "          FROM VESKA_PCP.ITEM_TABELA_PCP i\n"
    "          JOIN VESKA_VEN.PRODUTO pr ON pr.sequencial_produto = i.sequencial_produto\n"
    "         WHERE pr.codigo_produto = :codigo_produto AND i.id_tabela_pcp = :id_tabela_pcp) x\n"
    "  LEFT JOIN VESKA_VEN.LAYOUT_EXP l ON l.id_layout_exp = x.id_layout_exp\n"
    " WHERE x.id_layout_exp IS NOT NULL";

// Reads the layout from the product's material, without regard to an order. A product with no
// material row gives nothing, while a material without a layout still gives a row with null
// values; kLayoutOrdem leaves such rows out.
const char* const kLayoutMaterial =
    "SELECT /*PRG# 4902*/ m.id_layout_exp, l.id_idioma, l.ativo\n"
    "  FROM VESKA_VEN.PRODUTO pr\n"
    "  JOIN VESKA_MAT.MATERIAL m ON m.codigo_material = pr.codigo_material\n"
    "  LEFT JOIN VESKA_VEN.LAYOUT_EXP l ON l.id_layout_exp = m.id_layout_exp\n"
    " WHERE pr.codigo_produto = :codigo_produto";

// Gives the production day of a transaction when that day starts after midnight. The hours are
// compared as text, which holds only when both have the same zero-padded form. With a start of
// 05:00, a transaction at 03:20 counts for the day before and one at 05:00 for the server's day.
// An empty start keeps the server's day.
db::TDateTime diaProducao(const std::string& horaInicioDia, const std::string& horaTransacao,
                          db::TDateTime servidor) {
    double dia = std::floor(servidor.value);
    if (!horaInicioDia.empty() && horaTransacao < horaInicioDia) dia -= 1;
    return db::TDateTime{dia};
}

// Serves both kOrdemProducaoDefault and kPrioridadeOP, whose parameters differ: the company and
// the day are set only when the text names them. A produto of '0' or a processo of 0 turns that
// filter off in kFiltroItem.
void abreCandidatas(db::Query& q, const std::string& sql, double empresa, double linha,
                    const std::string& produto, double processo, db::TDateTime dia) {
    q.close();
    q.setSql(sql);
    // Q_Prioridade_OP takes the company through the line and reads no day.
    if (sql.find(":codigo_empresa") != std::string::npos) q.setFloat("codigo_empresa", empresa);
    // This is a plain text search: a parameter whose name merely starts with data would match as
    // well, so a new candidate statement must not use one.
    if (sql.find(":data") != std::string::npos) q.setDate("data", dia);
    q.setString("codigo_produto", produto);
    q.setFloat("id_linha_producao", linha);
    q.setFloat("id_processo", processo);
    q.open();
}

// Closes the item once the lots with producao 1 reach its quantidade_produzir, and returns whether
// it did. Unit U, also the default for null, counts lots; other units add up their weights. The
// tolerancia that kDetalhesProduto adds to the quantity is not applied here. With 100 planned, a
// total of 99.9996 rounds to 100000 thousandths and closes the item, while 99.999 gives 99999 and
// leaves it open.
bool encerraItemProduzido(db::Query& q, double item, const std::string& produto) {
    q.close();
    q.setSql(
        "SELECT /*PRG# 4902*/ pr.codigo_produto, NVL(i.quantidade_produzir, 0) "
        "quantidade_produzir,\n"
        "       (SELECT DECODE(NVL(i.tipo_unidade_medida, 'U'), 'U', COUNT(1), SUM(le.peso))\n"
        "          FROM VESKA_PCP.LOTE_ENTRADA le\n"
        "         WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp AND le.producao = 1)"
        " quantidade_produzida\n"
        "  FROM VESKA_PCP.ITEM_TABELA_PCP i\n"
        "  JOIN VESKA_VEN.PRODUTO pr ON pr.sequencial_produto = i.sequencial_produto\n"
        " WHERE i.id_item_tabela_pcp = :id_item_tabela_pcp AND pr.codigo_produto = "
        ":codigo_produto");
    q.setFloat("id_item_tabela_pcp", item);
    q.setString("codigo_produto", produto);
    q.open();
    // The item does not exist or belongs to another product, so there is nothing to close.
    if (q.isEmpty()) return false;
    // Whole grams, so that a sum of decimals that reaches the quantity is not missed.
    if (std::llround(q.fieldByName("quantidade_produzir").asFloat() * 1000.0) >
        std::llround(q.fieldByName("quantidade_produzida").asFloat() * 1000.0))
        return false;
    // The same query object now carries the update, so the select is closed first. Both quantities
    // have been read by this point.
    q.close();
    q.setSql(
        "UPDATE /*PRG# 4902*/ VESKA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C'\n"
        " WHERE ID_ITEM_TABELA_PCP = :id_item_tabela_pcp\n"
        "   AND SEQUENCIAL_PRODUTO = (SELECT SEQUENCIAL_PRODUTO FROM VESKA_VEN.PRODUTO\n"
        "                              WHERE CODIGO_PRODUTO = :codigo_produto)");
    q.setFloat("id_item_tabela_pcp", item);
    q.setString("codigo_produto", produto);
    // With situacao C the item leaves the candidates, which take only A, and the joined items of
    // kListaOrdens, which leave out C. This statement has no COMMIT of its own, unlike the block
    // in encerraOrdemProducao.
    q.exec();
    return true;
}

// The block commits by itself, and a COMMIT covers the whole session, so earlier uncommitted work
// on the same connection becomes permanent with it.
void encerraOrdemProducao(db::Query& q, double ordem) {
    q.close();
    q.setSql(
        "BEGIN /*PRG# 4902*/\n"
        "  veska_pcp.pkg_tabela_pcp.encerra_ordem_producao(:id_tabela_pcp);\n"
        "  COMMIT;\n"
        "END;");
    q.setFloat("id_tabela_pcp", ordem);
    q.exec();
}

// Turns the current row of kTara into the tares of a box; the caller must have opened q and found
// a row. parametro is asked by name for a tare the product does not give.
TaraEmbalagem leTara(db::Query& q, const std::function<double(const char*)>& parametro) {
    const auto valor = [&q](const char* c) { return q.fieldByName(c).asFloat(); };
    TaraEmbalagem t;
    t.vUtilizaEmbalagemPlastica = valor("utiliza_embalagem_plastica");
    t.peso_embalagem_externa = valor("peso_embalagem");
    t.tara_embalagem = valor("tara_embalagem");
    double deducao = 0;
    // With plastic packaging, its weight takes the place of the outer one in p_tara. An outer
    // weight of 0.50 and a plastic one of 0.10 give a deducao of 0.40, so a tare of 0.90 ends as
    // 0.50. Otherwise deducao stays 0, and peso_embalagem_agregado and taraAgregada keep their
    // initial values.
    if (t.vUtilizaEmbalagemPlastica == 1) {
        t.peso_embalagem_agregado = valor("peso_embalagem_plastica");
        t.taraAgregada = t.peso_embalagem_externa;
        deducao = t.peso_embalagem_externa - t.peso_embalagem_agregado;
    }
    // The item's own tares win when their sum is above 0; otherwise the product's tara_total is
    // used. deducao is taken off in both cases.
    const double prg = valor("tara_embalagem_prg");
    t.p_tara = (prg > 0 ? prg : valor("tara_total")) - deducao;
    // These two tares are filled only for products classed CCO. A product value of 0, which is
    // also what the statement makes of null, falls back to parametro under the same name.
    if (q.fieldByName("tipo_classificacao").asString() == "CCO") {
        t.p_pesoCarretilha =
            valor("tara_carretilha") > 0 ? valor("tara_carretilha") : parametro("tara_carretilha");
        // The product must ask for this tare with utiliza_gancheira at 1; otherwise
        // p_pesoGancheira keeps its initial value and parametro is not asked for it.
        if (valor("utiliza_gancheira") == 1)
            t.p_pesoGancheira =
                valor("tara_gancheira") > 0 ? valor("tara_gancheira") : parametro("tara_gancheira");
    }
    return t;
}

}  // namespace veska::ordens
