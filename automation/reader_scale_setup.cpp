/*
 * Loads from the database what a line needs to open its reader and scale. VerificarPerifericos
 * takes the workstation's default scale, uses its item id to load the device record and its list
 * index to find the port, then adds the port map. Either check can end it early with a warning and
 * no settings, so a caller has to look at configuracao first.
 */
#include "reader_scale_setup.h"

#include "devices/scale_item_queries.h"
#include "devices/settings_folder.h"
#include "platform/db/query.h"

namespace veska::automation {

namespace {

std::string sqlBalanca() {
    return "SELECT DESCRICAO_BALANCA, ID_BALANCA, ID_PARAMETRO_BALANCA_ITEM, PORTA,\n"
           "       ID_PARAMETRO_BALANCA, INDICE, PADRAO, CODIGO_EMPRESA, NOME_MODELO_BALANCA\n"
           "  FROM (" +
           devices::sql::itensBalanca() +
           ")\n"
           " WHERE PADRAO = 1\n"
           " ORDER BY PADRAO DESC";
}

// Both parameters belong to the inner statements, so sqlBalanca() must keep them when it wraps
// one; the text is set before they are bound.
void abre(db::Query& q, const std::string& sql, std::int32_t empresa, const std::string& estacao) {
    q.setSql(sql);
    q.setInteger("codigo_empresa", empresa);
    q.setString("estacao", estacao);
    q.open();
}

// The port of the workstation's list entry at `indice`.
QString portaDaLista(std::int32_t empresa, const std::string& estacao, std::int64_t indice) {
    db::Query Q_ListaBalanca;
    abre(Q_ListaBalanca, devices::sql::listaBalanca(""), empresa, estacao);
    // The first match wins; no match returns an empty string, and VerificarPerifericos goes on
    // without a warning.
    for (; !Q_ListaBalanca.eof(); Q_ListaBalanca.next())
        if (Q_ListaBalanca.fieldByName("INDICE").asInteger() == indice)
            return QString::fromStdString(Q_ListaBalanca.fieldByName("PORTA").asString());
    return {};
}

}  // namespace

PerifericosVerificados VerificarPerifericos(std::int32_t empresa, const std::string& estacao) {
    db::Query Q_Balanca;
    abre(Q_Balanca, sqlBalanca(), empresa, estacao);
    if (Q_Balanca.isEmpty())
        return {{}, "ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."};
    ConfiguracaoLeitorBalanca c;
    c.parametroPeriferico = devices::CarregaParametrosPeriferico(
        empresa, estacao,
        static_cast<std::int32_t>(Q_Balanca.fieldByName("ID_PARAMETRO_BALANCA_ITEM").asInteger()));
    if (c.parametroPeriferico.TerminalSemPortaSerial == 1)
        return {{}, "ATENÇÃO! Terminal sem porta serial configurada. Por favor verifique."};
    c.parametroPeriferico.Parametrizado = true;
    c.portaBalanca = portaDaLista(empresa, estacao, Q_Balanca.fieldByName("INDICE").asInteger());
    c.mapa = io::PortMap(devices::ArquivoPortas());
    return {std::move(c), {}};
}

}  // namespace veska::automation
