/*
 * Builds the request for one box label from two database lookups, the caller's options and a set
 * of fixed switches. The product code leads to an active order item, whose line gives the company,
 * and the company selects the lot, so the lookups depend on their order. Either one raises
 * std::runtime_error when it finds no row, and the caller then gets no request at all.
 */
#include "box_request.h"

#include <stdexcept>

#include "host/session_helpers.h"
#include "host/workstation.h"
#include "platform/db/query.h"

namespace veska::app {

namespace {

constexpr double kTaraCaixa = 1.0;
constexpr double kTaraEmbalagem = 0.2;
constexpr double kDiasValidade = 30;

// The order item, line and product a box of `codigoProduto` is produced for.
void preencheItem(labels::TEtiqueta& etq, const std::string& codigoProduto) {
    db::Query q;
    q.addSql("SELECT l.ID_LINHA_PRODUCAO, l.TIPO_PROCESSO, l.CODIGO_EMPRESA, t.ID_TABELA_PCP,");
    q.addSql("       t.DATA_PROGRAMACAO, i.ID_ITEM_TABELA_PCP, p.SEQUENCIAL_PRODUTO,");
    q.addSql("       p.CODIGO_UNIDADE_MEDIDA, e.SIF");
    q.addSql("  FROM VESKA_PCP.ITEM_TABELA_PCP i");
    q.addSql("  JOIN VESKA_PCP.TABELA_PCP t ON t.ID_TABELA_PCP = i.ID_TABELA_PCP");
    q.addSql("  JOIN VESKA_PCP.LINHA_PRODUCAO l ON l.ID_LINHA_PRODUCAO = t.ID_LINHA_PRODUCAO");
    q.addSql("  JOIN VESKA_VEN.PRODUTO p ON p.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO");
    q.addSql("  JOIN VESKA_FIS.EMPRESA e ON e.CODIGO_EMPRESA = l.CODIGO_EMPRESA");
    q.addSql(" WHERE p.CODIGO_PRODUTO = :codigo_produto AND i.SITUACAO = 'A' AND t.SITUACAO = 'A'");
    // Several active items can match the product. Only the first row is read, so the one with the
    // lowest ID_ITEM_TABELA_PCP is used.
    q.addSql(" ORDER BY i.ID_ITEM_TABELA_PCP");
    q.setString("codigo_produto", codigoProduto);
    q.open();
    if (q.isEmpty())
        throw std::runtime_error("no active production order item for product " + codigoProduto);
    etq.idLinhaProducao = q.fieldByName("ID_LINHA_PRODUCAO").asFloat();
    etq.origemProcessoLinha = q.fieldByName("TIPO_PROCESSO").asString();
    etq.codigoEmpresa = q.fieldByName("CODIGO_EMPRESA").value();
    etq.idTabelaPcp = q.fieldByName("ID_TABELA_PCP").value();
    etq.OrdemProducaoGenerica = !q.fieldByName("DATA_PROGRAMACAO").isNull();
    etq.idItemTabelaPcp = q.fieldByName("ID_ITEM_TABELA_PCP").value();
    etq.sequencialProduto = q.fieldByName("SEQUENCIAL_PRODUTO").asFloat();
    etq.unidadeMedidaProduto = q.fieldByName("CODIGO_UNIDADE_MEDIDA").asString();
    etq.codigoSif = q.fieldByName("SIF").asString();
    etq.codigoProduto = codigoProduto;
}

void preencheLote(labels::TEtiqueta& etq) {
    db::Query q;
    // The descending order puts the company's highest ID_PARAMETRO_LOTE first, and only that row
    // is read.
    q.setSql(
        "SELECT ID_PARAMETRO_LOTE, NUMERO_LOTE FROM VESKA_PCP.PARAMETRO_LOTE "
        "WHERE CODIGO_EMPRESA = :codigo_empresa ORDER BY ID_PARAMETRO_LOTE DESC");
    // codigoEmpresa is set by preencheItem, which must therefore have run on the same etq.
    q.setVariant("codigo_empresa", etq.codigoEmpresa);
    q.open();
    if (q.isEmpty()) throw std::runtime_error("no lot for the line's company");
    etq.idParametroLote = q.fieldByName("ID_PARAMETRO_LOTE").asFloat();
    etq.numeroLote = q.fieldByName("NUMERO_LOTE").asFloat();
}

}  // namespace

labels::TEtiqueta pedidoCaixa(const BoxRequestOptions& options) {
    labels::TEtiqueta etq;
    preencheItem(etq, options.codigoProduto);
    preencheLote(etq);
    // One reading serves all the dates below, so a request built around midnight cannot mix two
    // days.
    const db::TDateTime agora = host::DataHoraServidor();
    etq.qtdEtiquetas = options.etiquetas;
    etq.validaTesteira = true;
    etq.geraLoteEntrada = true;
    etq.imprimeTesteira = !options.porta.empty();
    etq.portaImpressora = options.porta;
    etq.idLayoutImpressao = options.idLayout;
    etq.operacaoProcessoTela = "PR";
    etq.qtdPC = options.pecas;
    etq.validaTara = true;
    etq.taraCaixa = kTaraCaixa;
    etq.taraEmbalagem = kTaraEmbalagem;
    etq.tara = kTaraCaixa + kTaraEmbalagem;
    etq.validaPeso = true;
    etq.pesoLiquido = options.pesoLiquido;
    // With the default net weight of 10, the tare of 1.0 + 0.2 gives a gross weight of 11.2.
    etq.pesoBruto = options.pesoLiquido + etq.tara;
    etq.dataProducao = agora.datePart();
    etq.dataImpressa = agora.datePart();
    etq.validarDataValidade = true;
    // datePart drops the time of day and the value counts days, so a box produced on day 45000 is
    // valid until day 45030.
    etq.dataValidade = db::TDateTime{agora.datePart().value + kDiasValidade};
    etq.utilizaRendimento = true;
    etq.validaIdiomaProduto = true;
    etq.idIdioma = 1;
    etq.imprimeCodigoFabricaCodBar = true;
    etq.nomeTerminal = host::NomeTerminal();
    return etq;
}

}  // namespace veska::app
