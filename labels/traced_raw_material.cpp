#include "labels/traced_raw_material.h"

#include <string_view>

#include "platform/db/query.h"

namespace veska::labels {

namespace {

// Heads that entered the item's order, one per weighing row: deboning weighings of the
// order on 'D' lines (raw material of the product's group or not alike), plus the
// carcasses weighed for the item on 'M' lines whose slaughter lot was bought for the
// order's programming date and company. A carcass counts when its inspection result suits
// the model of the sales order's slaughter destination; an item without a sales order
// counts it once per domestic destination.
//
// Produced besides the product's own pieces (which each caller counts its way): entries of
// the other products of its group, each brought back to heads by its own item's factor; and
// the compositions: the largest
// per-product sum in the groups listed for this product (nested one level deeper than
// Oracle lets a correlation reach, so it is keyed by the parameters) plus the entries of
// the products listed under the product's group.
constexpr const char* kFigurasAntes = R"(SELECT i.FATOR_RASTREABILIDADE_DESOSSA FATOR,
               (SELECT COUNT(*)
                  FROM VESKA_PEC.PESAGEM_DESOSSA pd
                  JOIN VESKA_PCP.LINHA_PRODUCAO lp ON lp.ID_LINHA_PRODUCAO = pd.ID_LINHA_PRODUCAO
                 WHERE pd.ID_TABELA_PCP = i.ID_TABELA_PCP
                   AND lp.TIPO_PROCESSO = 'D')
             + (SELECT COUNT(*)
                  FROM VESKA_PEC.CARCACA_PESAGEM c
                  JOIN VESKA_PCP.LINHA_PRODUCAO lc ON lc.ID_LINHA_PRODUCAO = c.ID_LINHA_PRODUCAO
                  JOIN VESKA_PEC.LOTE_ABATE la ON la.ID_LOTE_ABATE = c.ID_LOTE_ABATE
                  JOIN VESKA_PEC.ORDEM_COMPRA_GADO oc
                    ON oc.ID_ORDEM_COMPRA_GADO = la.ID_ORDEM_COMPRA_GADO
                  JOIN VESKA_PEC.REGISTRO_ABATE ra ON ra.ID_REGISTRO_ABATE = c.ID_REGISTRO_ABATE
                  JOIN VESKA_PEC.DESTINO_ABATE d
                    ON (d.ID_DESTINO_ABATE IN (SELECT ov.ID_DESTINO_ABATE
                                                 FROM VESKA_VEN.ORDEM_VENDA ov
                                                WHERE ov.ID_ORDEM_VENDA = i.ID_ORDEM_VENDA)
                        OR (i.ID_ORDEM_VENDA IS NULL
                            AND d.MERCADO_INTERNO = 1
                            AND d.TIPO_DESTINO = 'D'))
                 WHERE c.ID_ITEM_TABELA_PCP = i.ID_ITEM_TABELA_PCP
                   AND lc.TIPO_PROCESSO = 'M'
                   AND oc.CODIGO_EMPRESA = t.CODIGO_EMPRESA
                   AND TRUNC(oc.DATA_PROGRAMACAO) = TRUNC(t.DATA_PROGRAMACAO)
                   AND ((d.MODELO_RASTREABILIDADE = 'N' AND ra.RESULTADO IN ('EX', 'NR'))
                        OR (d.MODELO_RASTREABILIDADE IN ('S', 'B') AND ra.RESULTADO = 'EX')))
               ENTRADA,
               )";

constexpr const char* kFigurasDepois = R"( SAIDA_PRODUTO,
               NVL((SELECT SUM(CASE WHEN NVL(ie.FATOR_RASTREABILIDADE_DESOSSA, 0) = 0
                                    THEN le.QUANTIDADE
                                    ELSE le.QUANTIDADE / ie.FATOR_RASTREABILIDADE_DESOSSA
                               END)
                      FROM VESKA_PCP.LOTE_ENTRADA le
                      JOIN VESKA_VEN.PRODUTO pg ON pg.SEQUENCIAL_PRODUTO = le.SEQUENCIAL_PRODUTO
                      LEFT JOIN VESKA_PCP.ITEM_TABELA_PCP ie
                        ON ie.ID_ITEM_TABELA_PCP = le.ID_ITEM_TABELA_PCP
                     WHERE le.ID_TABELA_PCP = i.ID_TABELA_PCP
                       AND pg.ID_GRUPO = p.ID_GRUPO
                       AND pg.SEQUENCIAL_PRODUTO <> p.SEQUENCIAL_PRODUTO), 0) SAIDA_GRUPO,
               NVL((SELECT MAX(s.QUANTIDADE)
                      FROM (SELECT SUM(le.QUANTIDADE) QUANTIDADE
                              FROM VESKA_PCP.LOTE_ENTRADA le
                              JOIN VESKA_VEN.PRODUTO pc
                                ON pc.SEQUENCIAL_PRODUTO = le.SEQUENCIAL_PRODUTO
                             WHERE le.ID_TABELA_PCP =
                                   (SELECT ic.ID_TABELA_PCP
                                      FROM VESKA_PCP.ITEM_TABELA_PCP ic
                                     WHERE ic.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP)
                               AND pc.ID_GRUPO IN
                                   (SELECT fc.ID_GRUPO
                                      FROM VESKA_PCP.FAMILIA_COMPOSICAO_PRODUTO fc
                                      JOIN VESKA_VEN.PRODUTO pf
                                        ON pf.SEQUENCIAL_PRODUTO = fc.SEQUENCIAL_PRODUTO
                                     WHERE pf.CODIGO_PRODUTO = :CODIGO_PRODUTO)
                             GROUP BY le.SEQUENCIAL_PRODUTO) s), 0)
             + NVL((SELECT SUM(le.QUANTIDADE)
                      FROM VESKA_PCP.LOTE_ENTRADA le
                     WHERE le.ID_TABELA_PCP = i.ID_TABELA_PCP
                       AND le.SEQUENCIAL_PRODUTO IN
                           (SELECT fg.SEQUENCIAL_PRODUTO
                              FROM VESKA_PCP.FAMILIA_COMPOSICAO_PRODUTO fg
                             WHERE fg.ID_GRUPO = p.ID_GRUPO)), 0) COMPOSICAO
          FROM VESKA_PCP.ITEM_TABELA_PCP i
          JOIN VESKA_VEN.PRODUTO p ON p.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO
          JOIN VESKA_PCP.TABELA_PCP t ON t.ID_TABELA_PCP = i.ID_TABELA_PCP
         WHERE i.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP
           AND p.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

// The label check counts every entry of the product on the item's order.
constexpr const char* kSaidaProdutoDaOrdem = R"(NVL((SELECT SUM(le.QUANTIDADE)
                      FROM VESKA_PCP.LOTE_ENTRADA le
                     WHERE le.ID_TABELA_PCP = i.ID_TABELA_PCP
                       AND le.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO), 0))";

}  // namespace

std::string sqlPecasRastreadas(std::string_view saidaProduto) {
    return kFigurasAntes + std::string(saidaProduto) + kFigurasDepois;
}

std::optional<double> quantidadePcRestante(const std::string& databaseName, double idItemTabelaPcp,
                                           const std::string& codigoProduto) {
    static const std::string sql =
        "SELECT /*PRG #8214*/\n"
        "       ROUND(x.ENTRADA * x.FATOR\n"
        "             - (x.SAIDA_PRODUTO + ROUND(x.SAIDA_GRUPO * x.FATOR, 2) + x.COMPOSICAO), 2)\n"
        "       QUANTIDADE_PC_RESTANTE\n"
        "  FROM (" +
        sqlPecasRastreadas(kSaidaProdutoDaOrdem) + ") x";
    db::Query q(databaseName);
    q.setSql(sql);
    q.setFloat("ID_ITEM_TABELA_PCP", idItemTabelaPcp);
    q.setString("CODIGO_PRODUTO", codigoProduto);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    const db::Field restante = q.fieldByName("QUANTIDADE_PC_RESTANTE");
    if (restante.isNull()) return std::nullopt;
    return restante.asFloat();
}

}  // namespace veska::labels
