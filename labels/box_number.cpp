#include <exception>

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
    if (q.isEmpty()) return {};
    return {q.fieldByName("formato_numero_caixa").asString(),
            q.fieldByName("imprime_empresa").asInteger() == 1};
}

}  // namespace

std::string TGeraEtiquetaTesteira::GeraNumeroCaixa() {
    const double idLinha = static_cast<double>(etiqueta.idLinhaProducao);
    try {
        db::Query q(dataBaseNameThread);
        q.setSql(
            " select /*PRG #8214*/         lp.codigo_fabrica    from veska_pcp.linha_producao lp "
            "  where lp.id_linha_producao = :id_linha_producao ");
        q.setFloat("id_linha_producao", idLinha);
        q.open();
        etiqueta.codigoFabricaCodBar =
            q.isEmpty() ? "" : q.fieldByName("codigo_fabrica").asString();
    } catch (const std::exception&) {
        // The plant code only matters when the company prints it; that step fails then.
    }
    try {
        const FormatoCaixa formato = leFormatoCaixa(dataBaseNameThread, idLinha);
        const double sequencial = host::ProximoSequencial("VESKA_PCP.SQ_NUMERO_CAIXA");
        std::string numero =
            formataNumero(sequencial, formato.formato.empty() ? "00000000" : formato.formato);
        if (formato.imprimeEmpresa)
            numero += formataNumero(db::Variant(etiqueta.codigoFabricaCodBar).toDouble(), "000");
        return numero;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace veska::labels
