#include "routine_args.h"
#include "routines.h"

namespace veska::suite {
namespace {

constexpr const char* kSituacaoTabelaPcp =
    "VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP";

// The state of a production order as the production control sees it: "Encerrada" once the
// order is closed, "Iniciada" while a time-history row runs ('A' or 'S', not yet ended),
// otherwise "Não Iniciada" (an unknown order included).
db::Variant situacaoTabelaPcp(db::Connection& c, const std::vector<db::Variant>& args) {
    requireArgs(kSituacaoTabelaPcp, args, 1, 1);
    db::Binds binds;
    binds.set("ID_TABELA_PCP", args[0]);
    const auto encerrada = c.select(
        "SELECT 1 FROM VESKA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = :ID_TABELA_PCP "
        "AND DATA_ENCERRAMENTO IS NOT NULL",
        binds);
    if (!encerrada.rows.empty()) return db::Variant("Encerrada");
    const auto rodando = c.select(
        "SELECT 1 FROM VESKA_PCP.HISTORICO_HORAS_TABELA_PCP WHERE ID_TABELA_PCP = :ID_TABELA_PCP "
        "AND SITUACAO IN ('A', 'S') AND DATA_FIM IS NULL",
        binds);
    return db::Variant(rodando.rows.empty() ? "Não Iniciada" : "Iniciada");
}

}  // namespace

void registerProductionOrderPackages(db::Connection& connection) {
    connection.registerRoutine(kSituacaoTabelaPcp, situacaoTabelaPcp);
}

}  // namespace veska::suite
