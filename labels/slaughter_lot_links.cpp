#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "host/session_helpers.h"
#include "labels/entry_undo.h"
#include "labels/label_engine.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/guard.h"

namespace veska::labels {
namespace {

// The insert lines of the link block keep one width.
std::string linha(std::string texto) {
    constexpr std::size_t kLargura = 60;
    if (texto.size() < kLargura) texto.resize(kLargura, ' ');
    return texto;
}

void addVinculoSql(db::Query& q) {
    q.addSql(" begin ");
    q.addSql("   update/*prg #8214*/ veska_pcp.lote_entrada_lote_abate ");
    q.addSql("      set quantidade_peca = quantidade_peca + :quantidade_peca ");
    q.addSql("    where id_lote_entrada = :id_lote_entrada ");
    q.addSql("      and id_lote_abate = :id_lote_abate; ");
    q.addSql(linha("   if sql%notfound then"));
    q.addSql(linha("     insert into veska_pcp.lote_entrada_lote_abate"));
    q.addSql(linha("       (quantidade_peca, id_lote_entrada_lote_abate,"));
    q.addSql(linha("        id_lote_entrada, id_lote_abate)"));
    q.addSql(linha("     values"));
    q.addSql(linha("       (:quantidade_peca, :id_lote_entrada_lote_abate,"));
    q.addSql(linha("        :id_lote_entrada, :id_lote_abate);"));
    q.addSql(linha("   end if;"));
    q.addSql(linha(" end;"));
}

// Adds the box's pieces to its link with each lot, or creates the link. All the lots are
// one unit, so a failure leaves the entry with no links at all.
void vinculaLotes(const std::string& base, const db::Variant& idLoteEntrada,
                  const std::vector<TLoteAbateItem>& lotes) {
    db::Query q(base);
    addVinculoSql(q);
    q.setVariant("id_lote_entrada", idLoteEntrada);
    db::Session::defaultSession().connection(base)->atomically([&] {
        for (const auto& item : lotes) {
            q.setVariant("quantidade_peca", item.lote.quantidadePeca);
            q.setFloat("id_lote_entrada_lote_abate",
                       host::ProximoSequencial("VESKA_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE"));
            q.setVariant("id_lote_abate", item.lote.idLoteAbate);
            q.exec();
        }
    });
}

}  // namespace

void TGeraEtiquetaTesteira::VinculaLotesAbate() {
    if (!validouEtq || !etiqueta.listaLoteAbate) return;
    // The list is used once: later labels of the job find none, also after a failure.
    const std::vector<TLoteAbateItem> lotes = std::move(*etiqueta.listaLoteAbate);
    etiqueta.listaLoteAbate.reset();
    try {
        vinculaLotes(dataBaseNameThread, etiqueta.idLoteEntradaGerado, lotes);
    } catch (const std::exception& erro) {
        const std::string mensagem = mensagemFalhaLancamento(erro);
        mostraMensagem(mensagem, 12, true);
        DesfazLancamento("06-" + mensagem);
        throw ui::Abort();
    }
}

}  // namespace veska::labels
