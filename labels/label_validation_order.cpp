/*
 * Decides whether a box may be labelled against its production order and, for generic orders,
 * concludes the order item that the box takes past its limit. validaOrdemProducao hands its checks
 * to verifica one at a time: the order, lot and contents of the box, then the state of the item,
 * the language and the weight range. The first refusal clears validouEtq and verifica skips what
 * follows, so the sequence decides which message the operator sees.
 */
#include <exception>
#include <vector>

#include "host/session_helpers.h"
#include "host/text_helpers.h"
#include "labels/label_validation_checks.h"
#include "labels/number_picture.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"

namespace veska::labels::validacao {

namespace {

// A value the checks only test for null: a failed read counts as null.
db::Variant buscaOuNulo(const std::string& tabela, const std::string& coluna,
                        const std::string& colunaChave, const db::Variant& chave,
                        const std::string& condicao = {}) {
    try {
        return host::BuscaValor(tabela, coluna, colunaChave, chave, condicao);
    } catch (const std::exception& erro) {
        // An unreachable database must not look like a missing record, so that error travels on to
        // verifica, which refuses the label with the error's own text.
        if (db::isUnavailable(erro)) throw;
        return {};
    }
}

// The text is built before the call even when the condition is false, so whatever is concatenated
// into it must also work for a label that passes.
std::optional<Recusa> recusaSe(bool condicao, const std::string& texto, std::int32_t fonte) {
    if (!condicao) return std::nullopt;
    return Recusa{texto, fonte};
}

// The order item may be neither paused nor concluded, nor already produced by hand.
std::optional<Recusa> situacaoItem(const TGeraEtiquetaTesteira& engine) {
    const TEtiqueta& etq = engine.etiqueta;
    std::string situacao;
    double produzida = 0;
    try {
        db::Query q(engine.dataBaseNameThread);
        q.addSql(" select /*PRG #8214*/ i.situacao, i.quantidade_produzida ");
        q.addSql("   from veska_pcp.item_tabela_pcp i ");
        q.addSql("   join veska_ven.produto p on p.sequencial_produto = i.sequencial_produto ");
        q.addSql("  where i.id_item_tabela_pcp = :id_item_tabela_pcp ");
        q.addSql("    and p.codigo_produto = :codigo_produto ");
        q.setFloat("id_item_tabela_pcp", etq.idItemTabelaPcp.toDouble());
        q.setString("codigo_produto", etq.codigoProduto);
        q.open();
        // An item and product without a matching row raise no objection here, and the next check
        // takes over.
        if (q.isEmpty()) return std::nullopt;
        situacao = q.fieldByName("situacao").asString();
        produzida = q.fieldByName("quantidade_produzida").asFloat();
    } catch (const std::exception& erro) {
        // Unlike buscaOuNulo, this turns every std::exception into a refusal: an item whose state
        // cannot be read is not taken as open.
        return Recusa{erro.what(), 12};
    }
    // The state is tested before the quantity, so a paused item that already has production
    // reports the pause.
    if (situacao == "P") return Recusa{"Item em Pausa!", 35};
    if (situacao == "C") return Recusa{"Item já concluído!", 35};
    return recusaSe(produzida > 0,
                    "Operação não permitida! Já existe lançamento de produção manual para este "
                    "produto " +
                        etq.codigoProduto + " e OP " + etq.idTabelaPcp.toString() + " !",
                    18);
}

// Concludes an active order item once this box takes it past its quantity plus tolerance.
void fechaItemProduzido(const TGeraEtiquetaTesteira& engine) {
    const TEtiqueta& etq = engine.etiqueta;
    try {
        db::Query q(engine.dataBaseNameThread);
        q.addSql(" select /*PRG #8214*/ count(*) quantidade, ");
        q.addSql("        sum(le.peso) peso, ");
        q.addSql("        i.situacao, ");
        // The limit is the quantity plus its percentage: 100 to produce with a tolerance of 5
        // gives 100 + 100 * 5 / 100 = 105. A null tolerance counts as 0.
        q.addSql("        i.quantidade_produzir ");
        q.addSql("        + i.quantidade_produzir * nvl(i.tolerancia, 0) / 100 produzir ");
        q.addSql("   from veska_pcp.lote_entrada le ");
        q.addSql("   join veska_pcp.item_tabela_pcp i ");
        q.addSql("     on i.id_item_tabela_pcp = le.id_item_tabela_pcp ");
        q.addSql("   join veska_ven.produto p on p.sequencial_produto = le.sequencial_produto ");
        q.addSql("  where le.id_tabela_pcp = :id_tabela_pcp ");
        q.addSql("    and p.codigo_produto = :codigo_produto ");
        q.addSql("    and le.id_item_tabela_pcp = :id_item_tabela_pcp ");
        // Because of the grouping, an item with no matching entries gives no row instead of a row
        // of zeros, and the function then returns without touching it.
        q.addSql("  group by i.situacao, i.quantidade_produzir, i.tolerancia ");
        q.setFloat("id_tabela_pcp", etq.idTabelaPcp.toDouble());
        q.setString("codigo_produto", etq.codigoProduto);
        q.setFloat("id_item_tabela_pcp", etq.idItemTabelaPcp.toDouble());
        q.open();
        // Only an item in state 'A' may move to 'C'; one in a different state is left as it is.
        if (q.isEmpty() || q.fieldByName("situacao").asString() != "A") return;
        // Adds the current box to the entries already booked: its net weight, or one more entry
        // when the unit is U. The limit is compared in that same measure.
        const double produzido =
            etq.unidadeMedidaProduto != "U"
                ? q.fieldByName("peso").asFloat() + static_cast<double>(etq.pesoLiquido)
                : q.fieldByName("quantidade").asFloat() + 1;
        // The limit itself does not conclude the item: with 105 allowed, 99 booked plus 6 makes
        // 105 and stays open, while 99 plus 7 makes 106 and goes on to the update.
        if (!(q.fieldByName("produzir").asFloat() < produzido)) return;
        db::Query fecha(engine.dataBaseNameThread);
        fecha.addSql(" update /*PRG #8214*/ veska_pcp.item_tabela_pcp ");
        fecha.addSql("    set situacao = 'C' ");
        fecha.addSql("  where id_item_tabela_pcp = :id_item_tabela_pcp ");
        fecha.addSql("    and sequencial_produto = :sequencial_produto ");
        fecha.setFloat("id_item_tabela_pcp", etq.idItemTabelaPcp.toDouble());
        fecha.setFloat("sequencial_produto", etq.sequencialProduto);
        fecha.exec();
    } catch (const std::exception& erro) {
        // Closing the item is bookkeeping: the box itself is fine, unless the database
        // could not answer at all.
        if (db::isUnavailable(erro)) throw;
    }
}

std::string textoKg(long double peso) {
    return formataNumero(static_cast<double>(peso), "0.000 Kg");
}

// The order, the lot and what the box itself carries.
std::vector<Verificacao> verificacoesDaCaixa(const TEtiqueta& etq) {
    // The lambdas run after this function has returned and refer to the caller's request, which
    // must therefore outlive the vector. An entry's position is its priority, as only the first
    // refusal is shown.
    return {
        [&] {
            // Asks for the key column itself, so a non-null answer just proves that the row
            // exists. An unknown order and a failed read end in the same message.
            const db::Variant ordem = buscaOuNulo("VESKA_PCP.TABELA_PCP", "ID_TABELA_PCP",
                                                  "ID_TABELA_PCP", etq.idTabelaPcp);
            return recusaSe(ordem.isNull(),
                            "Ordem de Produção não informada!\rÉ necessário Informar!", 24);
        },
        [&] {
            const db::Variant lote = buscaOuNulo("VESKA_PCP.PARAMETRO_LOTE", "Numero_Lote",
                                                 "Numero_Lote", db::Variant(etq.numeroLote));
            return recusaSe(lote.isNull(), "Informe o Lote!", 35);
        },
        [&] {
            return recusaSe(host::aparado(etq.codigoProduto).empty(), "Informe o Produto!", 35);
        },
        [&] { return recusaSe(etq.qtdPC == 0, "Informe a Quantidade de Peças!", 35); },
        [&] {
            // A tare of zero passes; without validaTara even a negative one is not looked at here.
            return recusaSe(etq.validaTara && etq.tara < 0, "Tara inválida, não pode ser negativa!",
                            30);
        },
        [&] {
            // A negative net weight is as wrong as none: it would take stock away.
            return recusaSe(etq.validaPeso && etq.pesoLiquido <= 0,
                            "Peso inválido!\rPeso 0(zerado)!", 30);
        },
        [&] {
            // The minimum itself is allowed: with 10 required, 10 pieces pass and 9 are refused.
            return recusaSe(etq.validaQtdMinima && etq.qtdPC < etq.qtdPcMinima,
                            "Quantidade inferior à quantidade mínima exigida para cada caixa!\r( "
                            "Mínimo: " +
                                std::to_string(etq.qtdPcMinima) + " )",
                            20);
        },
        [&] {
            // The maximum is allowed too: with a limit of 20, 20 pieces pass and 21 are refused.
            return recusaSe(etq.validaQtdMaxima && etq.qtdPC > etq.qtdPcMaxima,
                            "Quantidade superior à quantidade máxima permitida para cada caixa! ( "
                            "Máximo: " +
                                std::to_string(etq.qtdPcMaxima) + " )",
                            20);
        },
    };
}

}  // namespace

void validaOrdemProducao(TGeraEtiquetaTesteira& engine) {
    const TEtiqueta& etq = engine.etiqueta;
    for (const auto& verificacao : verificacoesDaCaixa(etq)) verifica(engine, verificacao);
    // Must come before fechaItemProduzido: the box that crosses the limit still finds the item
    // open, and a later box that reads 'C' is refused. In the opposite order a box would be
    // refused because of the state it had just set.
    verifica(engine, [&] { return situacaoItem(engine); });
    if (etq.OrdemProducaoGenerica)
        verifica(engine, [&] {
            // Wrapped in verifica for its guard and error handling: a label already refused
            // concludes nothing, and an unreachable database refuses the label although this step
            // itself returns no refusal.
            fechaItemProduzido(engine);
            return std::optional<Recusa>();
        });
    verifica(engine, [&] {
        // The && spares the lookup when the language is not to be validated. A row with a null
        // DESCRICAO counts as not registered, and so does a failed read.
        const bool semIdioma = etq.validaIdiomaProduto &&
                               buscaOuNulo("VESKA_VEN.PRODUTO_PCP", "DESCRICAO",
                                           "SEQUENCIAL_PRODUTO", db::Variant(etq.sequencialProduto),
                                           "ID_IDIOMA = " + etq.idIdioma.toString())
                                   .isNull();
        return recusaSe(semIdioma, "Idioma não cadastrado para o produto selecionado!", 20);
    });
    verifica(engine, [&] {
        // Both ends of the range are allowed: between 10 and 12, a net weight of 12 passes and
        // 12.001 is refused.
        return recusaSe(etq.validaPesoMinimoMaximo &&
                            (etq.pesoLiquido > etq.pesoMaximo || etq.pesoLiquido < etq.pesoMinimo),
                        "Peso inválido!\rDeve estar entre " + textoKg(etq.pesoMinimo) + " e " +
                            textoKg(etq.pesoMaximo),
                        23);
    });
}

}  // namespace veska::labels::validacao
