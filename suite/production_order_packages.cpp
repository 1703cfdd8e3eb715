#include "routine_args.h"
#include "routines.h"

namespace veska::suite {
namespace {

constexpr const char* kSituacaoTabelaPcp =
    "VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP";
constexpr const char* kSituacaoHistorico =
    "VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO";
constexpr const char* kVisualizaOpTurno = "VESKA_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO";
constexpr const char* kEncerraOrdem = "VESKA_PCP.PKG_TABELA_PCP.ENCERRA_ORDEM_PRODUCAO";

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

// The situation of the order's running time-history row ('A' or 'S'), null when none runs.
db::Variant situacaoHistorico(db::Connection& c, const std::vector<db::Variant>& args) {
    requireArgs(kSituacaoHistorico, args, 1, 1);
    db::Binds binds;
    binds.set("ID_TABELA_PCP", args[0]);
    const auto linhas = c.select(
        "SELECT SITUACAO FROM VESKA_PCP.HISTORICO_HORAS_TABELA_PCP "
        "WHERE ID_TABELA_PCP = :ID_TABELA_PCP AND DATA_FIM IS NULL "
        "ORDER BY ID_HISTORICO_HORAS_TABELA_PCP DESC",
        binds);
    return linhas.rows.empty() ? db::Variant() : linhas.rows.front().front();
}

// The demo plant works one shift: every order of a line may be seen (order, line, 'I').
db::Variant visualizaOpTurno(db::Connection&, const std::vector<db::Variant>& args) {
    requireArgs(kVisualizaOpTurno, args, 3, 3);
    return db::Variant(1);
}

// Closes an active order once none of its items is still open ('A' or 'P'): situation 'I'
// and the closing date.
db::Variant encerraOrdemProducao(db::Connection& c, const std::vector<db::Variant>& args) {
    requireArgs(kEncerraOrdem, args, 1, 1);
    db::Binds binds;
    binds.set("ID_TABELA_PCP", args[0]);
    c.execute(
        "UPDATE VESKA_PCP.TABELA_PCP SET SITUACAO = 'I', DATA_ENCERRAMENTO = SYSDATE "
        "WHERE ID_TABELA_PCP = :ID_TABELA_PCP AND SITUACAO = 'A' AND NOT EXISTS "
        "(SELECT 1 FROM VESKA_PCP.ITEM_TABELA_PCP I WHERE I.ID_TABELA_PCP = :ID_TABELA_PCP "
        "AND I.SITUACAO IN ('A', 'P'))",
        binds);
    return {};
}

}  // namespace

void registerProductionOrderPackages(db::Connection& connection) {
    connection.registerRoutine(kSituacaoTabelaPcp, situacaoTabelaPcp);
    connection.registerRoutine(kSituacaoHistorico, situacaoHistorico);
    connection.registerRoutine(kVisualizaOpTurno, visualizaOpTurno);
    connection.registerRoutine(kEncerraOrdem, encerraOrdemProducao);
}

}  // namespace veska::suite
