// The details of the product entered: the product with its packaging, weights, layout and
// sales line, and the order item it is produced for with its lot, label data and limits.
#include "station/station_window.h"

namespace veska::station {
namespace {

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

}  // namespace

void TF_ImpressaoEtiquetas::abreDetalhesProduto(double ordem, const db::Variant& item,
                                                const std::string& produto) {
    Q_DetalhesProduto.close();
    Q_DetalhesProduto.setSql(kDetalhesProduto);
    Q_DetalhesProduto.setFloat("ordem_producao", ordem);
    Q_DetalhesProduto.setVariant("id_item_tabela_pcp", item);
    Q_DetalhesProduto.setString("codigo_produto", produto);
    Q_DetalhesProduto.setString("origem", estado.Origem);
    Q_DetalhesProduto.open();
    auto& p = estado.pesagem;
    p.detalhesProdutoAbertos = Q_DetalhesProduto.active();
    p.limite_peso = Q_DetalhesProduto.isEmpty() ? 0 : detalhe("limite_peso").toDouble();
}

}  // namespace veska::station
