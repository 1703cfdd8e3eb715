/*
 * Reads one traced receiving item together with the weight received and the weight produced from
 * it, and works out the balance still to produce. The sums are made in a single grouped statement
 * over the item's stock entries; the function then copies its one row into the result structure.
 */
#include "labels/traced_origin.h"

#include "platform/db/query.h"

namespace veska::labels {

namespace {

// Entries that carry a receiving item are the weight received; the others, made by a
// production order and not a return, are what was produced from it.
constexpr const char* kRastreioOrigem = R"(
SELECT /*PRG #8214*/
       r.ID_RECEPCAO_PRODUTO,
       r.DATA_RECEPCAO,
       i.ID_RECEPCAO_ITEM_RASTREADO,
       NVL(SUM(CASE WHEN le.ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL THEN le.PESO END), 0)
       PESO_RECEPCIONADO,
       NVL(SUM(CASE WHEN le.ID_ITEM_RECEPCAO_PRODUTO IS NULL
                     AND le.ID_TABELA_PCP IS NOT NULL
                     AND le.ID_ITEM_LOTE_DEVOLUCAO IS NULL
                    THEN le.PESO END), 0) PESO_PRODUZIDO,
       pr.CODIGO_UNIDADE_MEDIDA
  FROM VESKA_PCP.RECEPCAO_ITEM_RASTREADO i
  JOIN VESKA_VEN.RECEPCAO_PRODUTO r ON r.ID_RECEPCAO_PRODUTO = i.ID_RECEPCAO_PRODUTO
  JOIN VESKA_VEN.PRODUTO pr ON pr.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO
  LEFT JOIN VESKA_PCP.LOTE_ENTRADA le ON le.ID_RASTREIO_ORIGEM = i.ID_RECEPCAO_ITEM_RASTREADO
 WHERE i.ID_RECEPCAO_ITEM_RASTREADO = :ID_RASTREIO_ORIGEM
   AND NVL(i.IGNORAR_RECEPCAO, 0) = 0
 GROUP BY r.ID_RECEPCAO_PRODUTO, r.DATA_RECEPCAO, i.ID_RECEPCAO_ITEM_RASTREADO,
          pr.CODIGO_UNIDADE_MEDIDA)";

}  // namespace

std::optional<TRastreioOrigem> CarregaRastreioOrigem(const db::Variant& idRastreioOrigem) {
    db::Query q("Data_Base");
    q.setSql(kRastreioOrigem);
    q.setVariant("ID_RASTREIO_ORIGEM", idRastreioOrigem);
    q.open();
    // Because the statement groups its rows, an unknown, null or ignored id gives no row at all
    // instead of a row of zeros. An item without stock entries still gives a row, through the
    // outer join, with both weights at 0.
    if (q.isEmpty()) return std::nullopt;
    TRastreioOrigem rastreio;
    rastreio.idOrdemRecebimento = q.fieldByName("ID_RECEPCAO_PRODUTO").asFloat();
    rastreio.dataRecebimento = q.fieldByName("DATA_RECEPCAO").asDateTime();
    rastreio.idRastreioOrigem = q.fieldByName("ID_RECEPCAO_ITEM_RASTREADO").asFloat();
    rastreio.pesoRecepcionado = q.fieldByName("PESO_RECEPCIONADO").asFloat();
    rastreio.pesoProduzido = q.fieldByName("PESO_PRODUZIDO").asFloat();
    // With 1000 received and 750 produced the balance is 250; it goes negative when more was
    // produced than received.
    rastreio.saldoProduzir = rastreio.pesoRecepcionado - rastreio.pesoProduzido;
    rastreio.unidadeMedida = q.fieldByName("CODIGO_UNIDADE_MEDIDA").asString();
    return rastreio;
}

}  // namespace veska::labels
