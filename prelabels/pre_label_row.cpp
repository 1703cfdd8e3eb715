/*
 * Stores one pre-label as a row of PRE_ETIQUETA and turns its id into the text used as box number.
 * The id is drawn before the insert because the alphanumeric form is computed from it, and both go
 * into the same row.
 */
#include "pre_label_row.h"

#include <cmath>

#include "host/session_helpers.h"
#include "platform/db/query.h"

namespace veska::prelabels {
namespace {

db::Variant idAlfanumerico(double sequencia) {
    db::Query q;
    q.setSql("SELECT veska_pcp.sequence_alphanumerico(:p_sequencia, 7) id_alfa FROM dual");
    q.setFloat("p_sequencia", sequencia);
    q.open();
    return q.fieldByName("ID_ALFA").value();
}

}  // namespace

double gerarEtiqueta(const DadosPreEtiqueta& dados) {
    const double id = host::ProximoSequencial("VESKA_PCP.SQ_PRE_ETIQUETA");
    db::Query q;
    q.addSql("INSERT INTO veska_pcp.pre_etiqueta (id_pre_etiqueta, usuario_criacao, data_criacao,");
    q.addSql("  sequencial_produto, id_familia_rendimento, id_linha_producao, pecas,");
    q.addSql("  quantidade_pecas, id_alfa)");
    q.addSql("VALUES (:id_pre_etiqueta, user, sysdate, :sequencial_produto,");
    q.addSql("  :id_familia_rendimento, :id_linha_producao, :pecas, :quantidade_pecas, :id_alfa)");
    q.setFloat("id_pre_etiqueta", id);
    q.setFloat("sequencial_produto", dados.sequencialProduto);
    q.setVariant("id_familia_rendimento", dados.idFamilia);
    q.setFloat("id_linha_producao", dados.idLinhaProducao);
    q.setVariant("pecas", dados.pecas);
    q.setVariant("quantidade_pecas", dados.quantidadePecas);
    // Without the flag no query runs and the empty variant is bound in place of the code.
    q.setVariant("id_alfa", dados.idAlfanumerico ? idAlfanumerico(id) : db::Variant());
    q.exec();
    return id;
}

std::string numeroPreEtiqueta(double id) {
    // The id travels as a double, and std::to_string on a double writes six decimals: 1234 would
    // become "1234.000000" instead of "1234".
    return std::to_string(std::llround(id));
}

}  // namespace veska::prelabels
