/*
 * Draws the next box number for a production line and formats it. The line leads to its company,
 * the company to the picture and to whether the plant code is appended. Errors are turned into
 * text in the result, and the engine's method copies that result into the label and its failure
 * field.
 */
#include "labels/box_number.h"

#include <exception>
#include <optional>
#include <utility>

#include "host/session_helpers.h"
#include "labels/label_engine.h"
#include "labels/number_picture.h"
#include "platform/db/query.h"

namespace veska::labels {

namespace {

// The box number's picture and whether the plant code follows it, for the line's company.
struct FormatoCaixa {
    std::string formato;
    bool imprimeEmpresa = false;
};

FormatoCaixa leFormatoCaixa(const std::string& databaseName, double idLinhaProducao) {
    const db::Variant empresa =
        host::BuscaValor("VESKA_PCP.LINHA_PRODUCAO", "CODIGO_EMPRESA", "ID_LINHA_PRODUCAO",
                         db::Variant(idLinhaProducao), "");
    db::Query q(databaseName);
    q.setSql(
        " select /*PRG #8214*/ p.*,         e.sif,         p.imprime_empresa    from "
        "veska_pcp.parametro_numero_etiqueta p,         veska_fis.empresa e   where "
        "p.codigo_empresa = e.codigo_empresa      and e.codigo_empresa = :codigo_empresa ");
    q.setFloat("codigo_empresa", empresa.toDouble());
    q.open();
    // A company without a parameter row gets an empty picture and no plant code, so the caller's
    // default applies.
    if (q.isEmpty()) return {};
    return {q.fieldByName("formato_numero_caixa").asString(),
            q.fieldByName("imprime_empresa").asInteger() == 1};
}

// The plant code only matters when the company prints it; that step fails then.
std::optional<std::string> leCodigoFabrica(const std::string& databaseName,
                                           double idLinhaProducao) {
    // An error here must not stop the numbering, so it becomes nullopt. That differs from a line
    // that is not found, which gives an empty code.
    try {
        db::Query q(databaseName);
        q.setSql(
            " select /*PRG #8214*/         lp.codigo_fabrica    from veska_pcp.linha_producao lp "
            "  where lp.id_linha_producao = :id_linha_producao ");
        q.setFloat("id_linha_producao", idLinhaProducao);
        q.open();
        return q.isEmpty() ? "" : q.fieldByName("codigo_fabrica").asString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

NumeroCaixaGerado geraNumeroCaixa(const std::string& dataBaseName, double idLinhaProducao,
                                  const std::string& formatoPadrao) {
    NumeroCaixaGerado gerado;
    // Read outside the try block below, so the plant code is returned even when the number fails.
    gerado.codigoFabrica = leCodigoFabrica(dataBaseName, idLinhaProducao);
    try {
        const FormatoCaixa formato = leFormatoCaixa(dataBaseName, idLinhaProducao);
        // Drawn after the format was read, so a failure there does not use up a sequence value.
        const double sequencial = host::ProximoSequencial("VESKA_PCP.SQ_NUMERO_CAIXA");
        // The company's picture comes first, then the caller's, then eight zeros.
        std::string numero = formataNumero(sequencial, !formato.formato.empty() ? formato.formato
                                                       : formatoPadrao.empty()  ? "00000000"
                                                                                : formatoPadrao);
        if (formato.imprimeEmpresa)
            numero +=
                formataNumero(db::Variant(gerado.codigoFabrica.value_or("")).toDouble(), "000");
        // Set only after every step has succeeded; a failure while the plant code is appended
        // leaves no half-built number.
        gerado.numero = std::move(numero);
    } catch (const std::exception& erro) {
        // A busy or broken database must not pass for a missing number: its text goes along.
        gerado.falha = erro.what();
    }
    return gerado;
}

std::string TGeraEtiquetaTesteira::GeraNumeroCaixa() {
    NumeroCaixaGerado gerado =
        geraNumeroCaixa(dataBaseNameThread, static_cast<double>(etiqueta.idLinhaProducao),
                        etiqueta.formatoNumeroCaixaPadrao);
    // An unreadable code leaves the label's present one in place, while an empty one overwrites
    // it.
    if (gerado.codigoFabrica) etiqueta.codigoFabricaCodBar = *gerado.codigoFabrica;
    falhaNumeroCaixa = std::move(gerado.falha);
    return std::move(gerado.numero);
}

}  // namespace veska::labels
