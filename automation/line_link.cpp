/*
 * Turns a production line's id into the link that delivers its boxes. LerLinhaAutomatizada reads
 * the supplier and address, and CriarLink chooses the link class by supplier, opens it and hands
 * it back with its warnings. For the TCP and serial links a port that fails to open is a warning
 * and the link is still returned. Asuan set-up can also report an error, which is written to the
 * database before the result goes back.
 */
#include "line_link.h"

#include "automation/aplipack_link.h"
#include "automation/asuan_link.h"
#include "automation/reader_scale_setup.h"
#include "automation/thread_statements.h"
#include "automation/torfresma_link.h"
#include "platform/db/query.h"

namespace veska::automation {

LinhaAutomatizada LerLinhaAutomatizada(std::int32_t idLinhaProducao) {
    db::Query q;
    q.setSql(
        "SELECT codigo_empresa, fornecedor_esteira_automat, host_automatizacao,\n"
        "       port_automatizacao\n"
        "  FROM VESKA_PCP.LINHA_PRODUCAO\n"
        " WHERE id_linha_producao = :id_linha_producao");
    q.setInteger("id_linha_producao", idLinhaProducao);
    q.open();
    LinhaAutomatizada linha;
    linha.idLinhaProducao = idLinhaProducao;
    // An unknown line returns just its id. Its supplier is then empty, which CriarLink takes to
    // the serial reader and scale.
    if (q.isEmpty()) return linha;
    linha.codigoEmpresa = static_cast<std::int32_t>(q.fieldByName("codigo_empresa").asInteger());
    linha.fornecedor =
        QString::fromStdString(q.fieldByName("fornecedor_esteira_automat").asString());
    linha.host = QString::fromStdString(q.fieldByName("host_automatizacao").asString());
    const auto porta = q.fieldByName("port_automatizacao").asInteger();
    // The range is checked before narrowing to 16 bits, where 70000 would turn into 4464.
    // Out-of-range values become 0, which CriarLink reads as "keep the link's default port".
    linha.porta = porta > 0 && porta <= 65535 ? static_cast<quint16>(porta) : 0;
    return linha;
}

namespace {

// Link needs an abrir() that returns an empty text on success. It is called on the concrete type,
// before ownership passes to the FonteCaixas pointer, and the link is handed over whether or not
// it opened.
template <typename Link>
LinkCriado abre(std::unique_ptr<Link> link) {
    LinkCriado criado;
    const QString aviso = link->abrir();
    if (!aviso.isEmpty()) criado.avisos << aviso;
    criado.fonte = std::move(link);
    return criado;
}

LinkCriado asuan(const LinhaAutomatizada& linha, const std::string& estacao,
                 const QString& biblioteca) {
    PreparoAsuan p = PrepararAsuan(biblioteca, linha.codigoEmpresa, estacao);
    LinkCriado criado{std::move(p.link), {}, p.vERRO, p.pararProcesso};
    if (!p.aviso.isEmpty()) criado.avisos << p.aviso;
    return criado;
}

// The record of a set-up failure: the selected line (none for all lines) and the error.
void registraFalha(std::int32_t idLinhaProducao, const QString& vERRO) {
    db::Query q;
    q.setSql("SELECT VESKA_PCP.SQ_PRODUCAO_AUTOMATICA.NEXTVAL id FROM DUAL");
    q.open();
    // The new id is copied out before the query is closed and reused for the insert.
    const db::Variant id = q.fieldByName("id").value();
    q.close();
    q.setSql(sql::kInsereProducaoAutomatica);
    q.setVariant("id_producao_automatica", id);
    if (idLinhaProducao > 0)
        q.setInteger("id_linha_producao", idLinhaProducao);
    else
        q.setNull("id_linha_producao");
    // A set-up failure happens before there is a box, so the box's columns are bound to null
    // explicitly.
    for (const char* nulo :
         {"id_pre_etiqueta", "id_lote_entrada", "data_producao", "string_plc", "id_tabela_pcp"})
        q.setNull(nulo);
    q.setString("mensagem_erro", vERRO.toStdString());
    q.exec();
}

LinkCriado leitorBalanca(const LinhaAutomatizada& linha, const std::string& estacao,
                         StatusLink status) {
    PerifericosVerificados p = VerificarPerifericos(linha.codigoEmpresa, estacao);
    // Without a configuration the result carries a warning and no link, which tells the caller to
    // abandon the thread's creation. The optional must be tested before its content is moved out
    // below.
    if (!p.configuracao) return {{}, {p.aviso}, {}, false};
    auto link = std::make_unique<LinkLeitorBalanca>(std::move(*p.configuracao), std::move(status));
    LinkCriado criado;
    criado.avisos = link->abrir();
    criado.fonte = std::move(link);
    return criado;
}

}  // namespace

LinkCriado CriarLink(const LinhaAutomatizada& linha, const std::string& estacao, StatusLink status,
                     const QString& bibliotecaOpc) {
    // Supplier names are compared exactly, case included: "asuan" would fall through to the reader
    // and scale at the end.
    if (linha.fornecedor == QStringLiteral("Asuan")) {
        LinkCriado criado = asuan(linha, estacao, bibliotecaOpc);
        if (!criado.vERRO.isEmpty()) registraFalha(linha.idLinhaProducao, criado.vERRO);
        return criado;
    }
    if (linha.fornecedor == QStringLiteral("Aplipack")) {
        ConfiguracaoAplipack c;
        c.servidor = linha.host;
        if (linha.porta) c.porta = linha.porta;
        return abre(std::make_unique<LinkAplipack>(c, std::move(status)));
    }
    if (linha.fornecedor == QStringLiteral("Torfresma")) {
        ConfiguracaoTorfresma c;
        c.enderecoEsteira = linha.host;
        if (linha.porta) c.porta = linha.porta;
        return abre(std::make_unique<LinkTorfresma>(c, std::move(status)));
    }
    return leitorBalanca(linha, estacao, std::move(status));
}

}  // namespace veska::automation
