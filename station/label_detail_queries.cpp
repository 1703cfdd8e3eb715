/*
 * Holds the SQL of the label window and cuts the box number out of a scanned code by a layout kept
 * in the database. The rows of kParametoCodigoBarras and the flag of kImprimeEmpresa go into
 * corteDoLayout; cortaNumeroCaixa applies the resulting cut, and the window binds the box number
 * to kEtiqueta. The remaining queries check the order and list the reasons.
 */
#include "station/label_detail_queries.h"

#include "platform/db/query.h"

namespace veska::station::detalhe {

// The label's columns; the two halves differ only in where the entry comes from.
#define VESKA_COLUNAS_ETIQUETA(PRE)                                                          \
    "SELECT /*PRG# 4903*/ le.numero_caixa, le.numero_caixa numero_etiqueta,\n"               \
    "       le.numero_caixa codigo_barra, le.data_producao, le.peso, pl.numero_lote,\n"      \
    "       le.data_validade, le.quantidade, le.tara_total,\n"                               \
    "       LPAD(p.codigo_produto, 5, '0') codigo_produto, p.codigo_produto cod_produto,\n"  \
    "       p.descricao, LENGTH(le.numero_caixa) quantidade_digitos, p.id_embalagem,\n"      \
    "       p.quantidade_embalagem, le.tara_embalagem peso_embalagem, le.TARA_CAIXA,\n"      \
    "       le.reprocessamento, le.peso + NVL(le.tara_total, 0) PESO_BRUTO,\n"               \
    "       le.peso PESO_LIQUIDO, DECODE(le.segunda_via, 1, '2ª VIA', NULL) SEGUNDA_VIA,\n" \
    "       le.sequencial_produto,\n"                                                        \
    "       NVL(le.codigo_almoxarifado, m.codigo_almoxarifado) codigo_almoxarifado,\n"       \
    "       le.id_lote_entrada, le.tipo_movimento, le.especie_movimento, i.id_idioma,\n"     \
    "       le.usuario_criacao, le.cancelado, le.Id_Linha_Producao, le.id_lote_anterior,\n"  \
    "       le.id_tabela_pcp,\n"                                                             \
    "       NVL(pd.pesagem_gerada_processo_autom, 0) pesagem_gerada_processo_autom,\n" PRE   \
    "       le.data_etiqueta,\n"                                                             \
    "       (SYSDATE - le.data_etiqueta) * 86400 limite_segundos_etiqueta\n"
// Left joins, so a label without a product, lot or weighing row still comes back. Both halves must
// name the entry le for this text to fit.
#define VESKA_JUNCOES_ETIQUETA                                                                  \
    "  LEFT JOIN VESKA_VEN.PRODUTO p ON p.sequencial_produto = le.sequencial_produto\n"         \
    "  LEFT JOIN VESKA_MAT.MATERIAL m ON m.codigo_material = p.codigo_material\n"               \
    "  LEFT JOIN VESKA_PCP.PARAMETRO_LOTE pl ON pl.id_parametro_lote = le.id_parametro_lote\n"  \
    "  LEFT JOIN VESKA_PCP.ITEM_TABELA_PCP i ON i.id_item_tabela_pcp = le.id_item_tabela_pcp\n" \
    "  LEFT JOIN VESKA_PEC.PESAGEM_DESOSSA pd ON pd.id_lote_entrada = le.id_lote_entrada\n"

// :PRE_ETIQUETA lets only one half return rows: 0 searches entries by box number, 1 searches
// pre-labels by id. UNION ALL needs matching columns in the same order, so the first half gives
// NULL for the two pre-label columns. In the second half NVL keeps a pre-label that has no entry.
// The date difference is in days, so half a day times 86400 gives 43200 seconds.
const char* const kEtiqueta =
    VESKA_COLUNAS_ETIQUETA("       NULL mensagem_erro, NULL id_pre_etiqueta,\n")
    "  FROM VESKA_PCP.LOTE_ENTRADA le\n" VESKA_JUNCOES_ETIQUETA
    " WHERE :PRE_ETIQUETA = 0 AND le.numero_caixa = :numero_caixa\n"
    "   AND le.expedido = 0 AND le.id_item_pedido_lote IS NULL\n"
    "UNION ALL\n" VESKA_COLUNAS_ETIQUETA("       pa.mensagem_erro, pa.id_pre_etiqueta,\n")
    "  FROM VESKA_PCP.PRODUCAO_AUTOMATICA pa\n"
    "  LEFT JOIN VESKA_PCP.LOTE_ENTRADA le ON le.id_lote_entrada = pa.id_lote_entrada\n"
    VESKA_JUNCOES_ETIQUETA
    " WHERE :PRE_ETIQUETA = 1 AND pa.id_pre_etiqueta = :numero_caixa\n"
    "   AND NVL(le.expedido, 0) = 0 AND le.id_item_pedido_lote IS NULL";

#undef VESKA_COLUNAS_ETIQUETA
#undef VESKA_JUNCOES_ETIQUETA

// campo_chave is compared with the length of the scanned code. Each part of a matching layout is
// one row; a null :coluna_relacionada leaves the parts unfiltered.
const char* const kParametoCodigoBarras =
    "SELECT /*PRG# 4903*/ i.*, p.descricao, p.campo_chave\n"
    "  FROM VESKA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS i\n"
    "  JOIN VESKA_PCP.PARAMETRO_CODIGO_BARRAS p\n"
    "    ON p.id_parametro_codigo_barras = i.id_parametro_codigo_barras\n"
    " WHERE p.campo_chave = :campo_chave\n"
    "   AND (:coluna_relacionada IS NULL OR i.coluna_relacionada = :coluna_relacionada)";

const char* const kImprimeEmpresa =
    "SELECT /*PRG# 4903*/ NVL(imprime_empresa, 0) imprime_empresa\n"
    "  FROM VESKA_PCP.PARAMETRO_NUMERO_ETIQUETA\n"
    " WHERE codigo_empresa = :codigo_empresa";

const char* const kSituacaoOrdem =
    "SELECT /*PRG# 4902*/ situacao FROM VESKA_PCP.TABELA_PCP WHERE id_tabela_pcp = :id_tabela_pcp";

// The alias "Código" is also the name pesquisaMotivo passes to the search; change both together.
const char* const kPesquisaMotivoEstorno =
    "SELECT /*PRG# 4903*/ id_motivo_estorno \"Código\", descricao \"Descrição\"\n"
    "  FROM VESKA_PCP.MOTIVO_ESTORNO_PRODUCAO ";

const char* const kPesquisaMotivoSegundaVia =
    "SELECT /*PRG# 4903*/ id_motivo_segunda_via \"Código\", descricao \"Descrição\"\n"
    "  FROM VESKA_PCP.MOTIVO_SEGUNDA_VIA ";

std::optional<CorteNumeroCaixa> corteDoLayout(db::Query& layout, bool imprimeEmpresa) {
    std::optional<CorteNumeroCaixa> corte;
    int fabrica = 0;
    for (layout.first(); !layout.eof(); layout.next()) {
        const std::string coluna = layout.fieldByName("COLUNA_RELACIONADA").asString();
        const auto digitos = static_cast<int>(layout.fieldByName("QTD_DIGITOS").asInteger());
        if (coluna == "NUMERO_CAIXA")
            corte = CorteNumeroCaixa{static_cast<int>(layout.fieldByName("POSICAO").asInteger()),
                                     digitos};
        else if (coluna == "CODIGO_FABRICA")
            fabrica = digitos;
    }
    // Added after the loop because the query sets no row order. With the box number at position 3
    // with 8 digits and 2 company digits, the cut stays at 3 and grows to 10.
    if (corte && imprimeEmpresa) corte->digitos += fabrica;
    return corte;
}

// Positions count from 1: position 3 with 5 digits takes "12345" from "0012345678".
std::string cortaNumeroCaixa(const std::string& codigo, const CorteNumeroCaixa& corte) {
    // Checked before the casts, since a negative number would turn into a huge unsigned one.
    if (corte.posicao < 1 || corte.digitos < 1) return {};
    const auto inicio = static_cast<std::size_t>(corte.posicao - 1);
    const auto tamanho = static_cast<std::size_t>(corte.digitos);
    // substr would quietly shorten the piece; a cut that does not fit whole gives an empty text
    // instead.
    if (inicio + tamanho > codigo.size()) return {};
    return codigo.substr(inicio, tamanho);
}

}  // namespace veska::station::detalhe
