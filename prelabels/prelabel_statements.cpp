/*
 * Builds the SQL texts for choosing a line, reading its balance and its programmed products, and
 * keeping a product's pieces plan. The functions only return text and touch no database: whoever
 * runs a statement binds its named parameters and reads the columns by their aliases. Renaming a
 * parameter or an alias here therefore means changing its users too.
 */
#include "prelabel_statements.h"

namespace veska::prelabels {

// The companies the user may work for are those VESKA.PERMISSAO_EMPRESA allows.
std::string sqlLinhasAutomatizadas() {
    // The join on usuario_linha_producao hides a line that has no row for the database login, even
    // when its company is allowed. The three flags wrapped in NVL come back as 0 when unset; the
    // layout ids and informar_qtde_pecas can still be null.
    return "SELECT l.id_linha_producao, l.codigo_empresa, l.descricao,\n"
           "       l.codigo_almoxarifado_producao, l.fornecedor_esteira_automat,\n"
           "       l.utiliza_esteira_automatizada, l.id_layout_pre_etq_produto,\n"
           "       l.id_layout_pre_etq_quantidade, l.informar_qtde_pecas,\n"
           "       NVL(l.utiliza_pre_etq_quantidade, 0) utiliza_pre_etq_quantidade,\n"
           "       NVL(l.pre_etiqueta_qtd_produtos, 0) pre_etiqueta_qtd_produtos,\n"
           "       NVL(l.pre_etiqueta_idalfanumerico, 0) pre_etiqueta_idalfanumerico\n"
           "  FROM veska_pcp.linha_producao l\n"
           "  JOIN veska_fis.empresa e ON e.codigo_empresa = l.codigo_empresa\n"
           "  JOIN veska_pcp.usuario_linha_producao u ON u.id_linha_producao = "
           "l.id_linha_producao\n"
           " WHERE veska.permissao_empresa(e.codigo_empresa) = 1\n"
           "   AND l.ativa = 1\n"
           "   AND l.utiliza_esteira_automatizada = 1\n"
           "   AND u.usuario = TRIM(USER)\n"
           " ORDER BY l.descricao";
}

// Each pre-label counts once, whatever number of automation records it has: it is consumed
// when any of them has a production entry. Left over: made before today and not consumed.
std::string sqlSaldoPreEtiquetas() {
    // The WHERE keeps all of today's pre-labels but only the unconsumed earlier ones, so total is
    // not the count of everything ever made. With 3 unconsumed from before and 10 made today, 4 of
    // them consumed, the row shows sobras 3, geradas_hoje 10, total 13, consumidas 4 and saldo 13
    // - 4 = 9. The inner join on familia drops pre-labels without a family.
    return "SELECT b.sequencial_produto, p.codigo_produto, p.descricao desc_produto,\n"
           "       f.id_familia codigo_familia, f.descricao desc_familia,\n"
           "       SUM(1 - b.hoje) sobras, SUM(b.hoje) geradas_hoje, COUNT(*) total,\n"
           "       SUM(b.hoje * b.consumida) consumidas,\n"
           "       COUNT(*) - SUM(b.hoje * b.consumida) saldo\n"
           "  FROM (SELECT pe.sequencial_produto, pe.id_familia_rendimento,\n"
           "               CASE WHEN pe.data_criacao >= TRUNC(SYSDATE) THEN 1 ELSE 0 END hoje,\n"
           "               CASE WHEN EXISTS (SELECT 1 FROM veska_pcp.producao_automatica pa\n"
           "                                  WHERE pa.id_pre_etiqueta = pe.id_pre_etiqueta\n"
           "                                    AND pa.id_lote_entrada IS NOT NULL)\n"
           "                    THEN 1 ELSE 0 END consumida\n"
           "          FROM veska_pcp.pre_etiqueta pe\n"
           "         WHERE pe.id_linha_producao = :id_linha_producao) b\n"
           "  JOIN veska_ven.produto p ON p.sequencial_produto = b.sequencial_produto\n"
           "  JOIN veska_pcp.familia f ON f.id_familia = b.id_familia_rendimento\n"
           " WHERE b.hoje = 1 OR b.consumida = 0\n"
           " GROUP BY b.sequencial_produto, p.codigo_produto, p.descricao, f.id_familia,\n"
           "          f.descricao\n"
           " ORDER BY f.id_familia, p.codigo_produto";
}

// Kilograms are turned into boxes by the product's net weight; a product without one
// suggests no labels rather than dividing by zero.
std::string sqlProdutosProgramados() {
    // The inner select turns the programmed quantity into boxes (q) and the outer one adds the
    // margin: 500 KG at a net weight of 20 give 25 boxes, and a margin of 10 makes 27.5, rounded
    // to 28. A null unit counts as boxes in both the DECODE and the CASE. gerar starts at the
    // suggestion only while qtd_produtos is 0. The unit is part of the grouping, so a product
    // programmed in both units gives two rows, each showing the same existentes, which counts
    // labels made today whatever day is asked for.
    return "SELECT 0 sel, a.sequencial_produto, a.codigo_produto, a.desc_produto,\n"
           "       a.codigo_familia, a.id_familia, a.desc_familia, a.quantidade_produzir,\n"
           "       a.unidade, a.peso_medio, a.existentes, 0 impressas,\n"
           "       ROUND(a.q + a.q * :margem / 100, 0) sugerido,\n"
           "       CASE WHEN a.qtd_produtos = 0 THEN ROUND(a.q + a.q * :margem / 100, 0)\n"
           "            ELSE 0 END gerar\n"
           "  FROM (SELECT p.sequencial_produto, p.codigo_produto, p.descricao desc_produto,\n"
           "               f.id_familia codigo_familia, f.id_familia, f.descricao desc_familia,\n"
           "               SUM(i.quantidade_produzir) quantidade_produzir,\n"
           "               DECODE(i.tipo_unidade_medida, 'P', 'KG', 'CX') unidade,\n"
           "               p.peso_liquido peso_medio,\n"
           "               CASE WHEN NVL(i.tipo_unidade_medida, 'U') <> 'P'\n"
           "                    THEN SUM(i.quantidade_produzir)\n"
           "                    WHEN NVL(p.peso_liquido, 0) = 0 THEN 0\n"
           "                    ELSE SUM(i.quantidade_produzir) / p.peso_liquido END q,\n"
           "               NVL(l.pre_etiqueta_qtd_produtos, 0) qtd_produtos,\n"
           "               (SELECT COUNT(*) FROM veska_pcp.pre_etiqueta pe\n"
           "                 WHERE pe.id_familia_rendimento = f.id_familia\n"
           "                   AND pe.id_linha_producao = l.id_linha_producao\n"
           "                   AND pe.sequencial_produto = p.sequencial_produto\n"
           "                   AND pe.data_criacao >= TRUNC(SYSDATE)) existentes\n"
           "          FROM veska_pcp.tabela_pcp t\n"
           "          JOIN veska_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp\n"
           "          JOIN veska_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
           "          JOIN veska_pcp.familia f ON f.id_familia = t.id_familia\n"
           "          JOIN veska_pcp.linha_producao l ON l.id_linha_producao = "
           "t.id_linha_producao\n"
           "         WHERE t.id_linha_producao = :id_linha_producao\n"
           "           AND t.data_programacao = TRUNC(:data_programacao)\n"
           "         GROUP BY p.sequencial_produto, p.codigo_produto, p.descricao, f.id_familia,\n"
           "                  f.descricao, i.tipo_unidade_medida, p.peso_liquido,\n"
           "                  l.id_linha_producao, l.pre_etiqueta_qtd_produtos) a\n"
           " ORDER BY a.codigo_familia, a.codigo_produto";
}

std::string sqlPlanoPecas() {
    // Here the column is truncated and the parameter is not, so the caller must bind a day without
    // a time: a value at 14:30 would match no row. sqlProdutosProgramados does the reverse and
    // truncates its parameter.
    return "SELECT id_produto_pecas, sequencial_produto, quantidade_pecas, quantidade_etiquetas,\n"
           "       data_programacao\n"
           "  FROM veska_pcp.produto_pecas\n"
           " WHERE sequencial_produto = :sequencial_produto\n"
           "   AND TRUNC(data_programacao) = :data_programacao\n"
           " ORDER BY quantidade_pecas";
}

std::string sqlInserePeca() {
    // The key is a parameter like the others, so the caller must have an id before the insert
    // runs.
    return "INSERT INTO veska_pcp.produto_pecas (id_produto_pecas, sequencial_produto,\n"
           "       quantidade_pecas, quantidade_etiquetas, data_programacao)\n"
           "VALUES (:id_produto_pecas, :sequencial_produto, :quantidade_pecas,\n"
           "        :quantidade_etiquetas, :data_programacao)";
}

std::string sqlAlteraPeca() {
    // The key appears twice: :old_id_produto_pecas finds the row by the id it is stored under,
    // while :id_produto_pecas is the value written. Both must be bound even when the id stays the
    // same.
    return "UPDATE veska_pcp.produto_pecas\n"
           "   SET id_produto_pecas = :id_produto_pecas, sequencial_produto = "
           ":sequencial_produto,\n"
           "       quantidade_pecas = :quantidade_pecas,\n"
           "       quantidade_etiquetas = :quantidade_etiquetas,\n"
           "       data_programacao = :data_programacao\n"
           " WHERE id_produto_pecas = :old_id_produto_pecas";
}

std::string sqlExcluiPeca() {
    // Uses the same old_ parameter as the update, so a row whose id was edited but not yet stored
    // is still found.
    return "DELETE FROM veska_pcp.produto_pecas WHERE id_produto_pecas = :old_id_produto_pecas";
}

std::string sqlLayout() {
    // The ativo flag is returned rather than filtered on, which lets the caller tell an inactive
    // layout from one that does not exist.
    return "SELECT id_layout_exp, id_idioma, ativo FROM veska_ven.layout_exp\n"
           " WHERE id_layout_exp = :id_layout_exp";
}

}  // namespace veska::prelabels
