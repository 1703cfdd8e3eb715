/*
 * Checks a label's production data: its dates, the state of its order, the yield setup of its
 * product and the balance of its traced receiving. A check returns nothing when the label passes
 * or the check does not apply, and otherwise a Recusa with the text and a number. validaProducao
 * hands the checks to verifica in a fixed order. Where a check runs its own statement, a failure
 * counts as a pass, except that an unavailable database is thrown on to the caller.
 */
#include <exception>

#include "host/text_helpers.h"
#include "labels/label_validation_checks.h"
#include "labels/number_picture.h"
#include "labels/traced_origin.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"

namespace veska::labels::validacao {

namespace {

// The first row of a statement that takes the product's or the order's key; nothing when
// it finds no row or fails (these checks then pass).
std::optional<db::Variant> primeiroValor(const TGeraEtiquetaTesteira& engine,
                                         const std::string& sql, const std::string& parametro,
                                         const db::Variant& valor) {
    try {
        db::Query q(engine.dataBaseNameThread);
        q.setSql(sql);
        q.setVariant(parametro, valor);
        q.open();
        if (q.isEmpty()) return std::nullopt;
        return q.field(0).value();
    } catch (const std::exception& erro) {
        // An unavailable database must not look like a pass, so that error goes on; other failures
        // become nothing.
        if (db::isUnavailable(erro)) throw;
        return std::nullopt;
    }
}

// The production date may lie at most the materials parameter's days ahead of today.
std::optional<Recusa> horizonteEstoque(const TGeraEtiquetaTesteira& engine, db::TDateTime agora) {
    const TEtiqueta& etq = engine.etiqueta;
    if (!etq.validarDataValidade) return std::nullopt;
    // NVL turns an unset parameter into 0, and then a production date later than today is refused.
    // A product with no warehouse or parameter row finds nothing and passes.
    const auto dias = primeiroValor(
        engine,
        "SELECT /*PRG #8214*/ NVL(dias_futuros_estoque,0) dias_futuros_estoque   FROM "
        "veska_ven.produto pr,        veska_mat.almoxarifado a,        "
        "veska_mat.parametro_materiais "
        "p  WHERE p.codigo_empresa      = a.codigo_empresa    AND a.codigo_almoxarifado = "
        "pr.codigo_almoxarifado    AND pr.codigo_produto     = :codigo_produto",
        "codigo_produto", db::Variant(etq.codigoProduto));
    if (!dias) return std::nullopt;
    // Both sides are cut to whole days, so the hour plays no part. With agora at 45000.6 and dias
    // at 2 the limit is 45002: a production date of 45002.9 passes, one of 45003.1 is refused.
    const db::TDateTime limite{agora.datePart().value + dias->toDouble()};
    if (!(limite.value < etq.dataProducao.datePart().value)) return std::nullopt;
    return Recusa{"Data de Produção(" + textoData(etq.dataProducao) + ") inválida!!" + "\r" +
                      "A maior data possível setada nos parâmetros de Materiais (parâmetro \"Dias "
                      "Futuro Estoque\") é " +
                      textoData(limite) + "." + "\r" +
                      "Altere o parâmetro ou modifique a data de produção na Ordem de Produção.",
                  20};
}

std::optional<Recusa> validade(const TEtiqueta& etq, db::TDateTime agora) {
    // Compared with the time of day included: with agora at 45000.5 an expiry of 45000.4 is
    // refused, while 45000.5 itself passes.
    if (!(etq.dataValidade < agora)) return std::nullopt;
    return Recusa{"Data de Validade(" + textoData(etq.dataValidade) + ") inválida!!", 20};
}

// Shared gate of ordemIniciada and parametroRendimento: yield control must be on and the line's
// process origin must be D.
bool rendimentoNaDesossa(const TEtiqueta& etq) {
    return etq.utilizaRendimento && etq.origemProcessoLinha == "D";
}

// With yield control, a deboning order must have been started by the production control.
std::optional<Recusa> ordemIniciada(const TGeraEtiquetaTesteira& engine) {
    const TEtiqueta& etq = engine.etiqueta;
    if (!rendimentoNaDesossa(etq) || etq.operacaoProcessoTela == "RE") return std::nullopt;
    const auto situacao = primeiroValor(
        engine,
        "SELECT /*PRG #8214*/ "
        "substr(veska_pcp.pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(:id_tabela_pcp),1,30) "
        "situacao FROM dual",
        "id_tabela_pcp", db::Variant(etq.idTabelaPcp.toDouble()));
    // Of the texts the query can return, only the exact Iniciada passes. No row or a failed query
    // passes too.
    if (!situacao || situacao->toString() == "Iniciada") return std::nullopt;
    return Recusa{"Ordem de Produção não Iniciada pelo Controle de Produção!", 25};
}

// With yield control, the product's family must name its raw material.
std::optional<Recusa> parametroRendimento(const TGeraEtiquetaTesteira& engine) {
    const TEtiqueta& etq = engine.etiqueta;
    if (!rendimentoNaDesossa(etq) || etq.producao != 1) return std::nullopt;
    // primeiroValor gives nothing both for no row and for a failure, yet here no row is the
    // refusal. The query is therefore run in place and falhou keeps the two apart.
    bool falhou = false;
    bool temParametro = false;
    try {
        db::Query q(engine.dataBaseNameThread);
        q.setSql(
            "SELECT /*PRG #8214*/ 1   FROM veska_ven.produto p,        veska_pcp.grupo g,        "
            "veska_pcp.familia f,        veska_pcp.familia_materia_prima mp,        "
            "veska_mat.material m,        veska_ven.produto pmp  WHERE p.sequencial_produto = "
            ":sequencial_produto    AND p.id_grupo           = g.id_grupo    AND g.id_familia      "
            "   = f.id_familia    AND f.id_familia         = mp.id_familia    AND "
            "mp.codigo_material   = m.codigo_material    AND m.codigo_material    = "
            "pmp.codigo_material");
        q.setFloat("sequencial_produto", etq.sequencialProduto);
        q.open();
        temParametro = !q.isEmpty();
    } catch (const std::exception& erro) {
        if (db::isUnavailable(erro)) throw;
        falhou = true;
    }
    if (falhou || temParametro) return std::nullopt;
    return Recusa{"Rendimento ativado!!!\rProduto " + host::aparado(etq.codigoProduto) +
                      " não possui \"parâmetro de rendimento\" cadastrado." + "\r" +
                      "Processo abortado!",
                  25};
}

// A box made from a traced receiving may not weigh more than what is left of it.
std::optional<Recusa> saldoRastreio(const TEtiqueta& etq) {
    if (etq.idRastreioOrigem.isNull()) return std::nullopt;
    const auto rastreio = CarregaRastreioOrigem(etq.idRastreioOrigem);
    // Passes when no record is found, when the unit is not KG in upper or lower case, or when the
    // net weight fits. A box that takes exactly the balance passes: with 12.50 left, 12.50 is
    // accepted and 12.51 refused.
    if (!rastreio || !(etq.pesoLiquido > rastreio->saldoProduzir) ||
        host::textoMaiusculo(rastreio->unidadeMedida) != "KG")
        return std::nullopt;
    return Recusa{"Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: " +
                      formataNumero(rastreio->pesoRecepcionado, "#####0.00") +
                      " Kg, Quantidade Produzida " +
                      formataNumero(rastreio->pesoProduzido, "#####0.00") +
                      " Kg. Ordem de Recebimento " + db::floatToText(rastreio->idOrdemRecebimento) +
                      " de " + textoData(rastreio->dataRecebimento) +
                      " ID. Rastreio: " + db::floatToText(rastreio->idRastreioOrigem),
                  18};
}

}  // namespace

// agora is passed in so that both date checks judge the same moment. Each check goes to verifica
// as a callable, so its query runs only if verifica calls it.
void validaProducao(TGeraEtiquetaTesteira& engine, db::TDateTime agora) {
    const TEtiqueta& etq = engine.etiqueta;
    verifica(engine, [&] { return horizonteEstoque(engine, agora); });
    verifica(engine, [&] { return validade(etq, agora); });
    verifica(engine, [&] { return ordemIniciada(engine); });
    verifica(engine, [&] { return parametroRendimento(engine); });
    verifica(engine, [&] { return saldoRastreio(etq); });
}

}  // namespace veska::labels::validacao
