#include <string>
#include <vector>

#include "platform/db/database_error.h"
#include "routine_args.h"
#include "routines.h"

namespace veska::suite {
namespace {

constexpr const char* kApagar = "VESKA_PCP.PKG_LOTE_ENTRADA.APAGAR_PROCESSOS_FABRICACAO";
constexpr const char* kEstorna = "VESKA_PCP.PKG_LOTE_ENTRADA.ESTORNA_LOTE_ENTRADA";

db::Binds entrada(const db::Variant& id) {
    db::Binds binds;
    binds.set("ID", id);
    return binds;
}

// Removes the manufacturing-process records of a production entry.
db::Variant apagarProcessos(db::Connection& c, const std::vector<db::Variant>& args) {
    requireArgs(kApagar, args, 1, 1);
    c.execute("DELETE FROM VESKA_PCP.PROCESSO_FABRICACAO WHERE ID_LOTE_ENTRADA = :ID",
              entrada(args[0]));
    return {};
}

// Reverses a production entry for a reason (which may be null). With the suite's production
// workflow on, the entry is reversed at once; otherwise the reversal waits for approval.
// An unknown entry or reason is refused as the server's keys refuse them.
db::Variant estornaLoteEntrada(db::Connection& c, const std::vector<db::Variant>& args) {
    requireArgs(kEstorna, args, 2, 2);
    const db::Binds binds = entrada(args[0]);
    if (c.select("SELECT 1 FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :ID", binds)
            .rows.empty())
        throw db::DatabaseError("ORA-01403: no data found");
    if (!args[1].isNull() &&
        c.select("SELECT 1 FROM VESKA_PCP.MOTIVO_ESTORNO_PRODUCAO WHERE ID_MOTIVO_ESTORNO = :ID",
                 entrada(args[1]))
            .rows.empty())
        throw db::DatabaseError(
            "ORA-02291: integrity constraint (VESKA_PCP.FK_ESTORNO_MOTIVO) violated - parent "
            "key not found");
    const auto wf = c.select("SELECT NVL(MAX(UTILIZA_WF_PRODUCAO), 0) FROM VESKA.CONFIG_VESKA");
    if (wf.rows.at(0).at(0).toInt() == 1) {
        c.execute("UPDATE VESKA_PCP.LOTE_ENTRADA SET ESTORNO = 1 WHERE ID_LOTE_ENTRADA = :ID",
                  binds);
        return {};
    }
    db::Binds pedido = binds;
    pedido.set("MOTIVO", args[1]);
    c.execute(
        "INSERT INTO VESKA_PCP.SOLICITACAO_ESTORNO (ID_LOTE_ENTRADA, ID_MOTIVO_ESTORNO, USUARIO, "
        "DATA_SOLICITACAO) VALUES (:ID, :MOTIVO, USER, SYSDATE)",
        pedido);
    return {};
}

}  // namespace

void registerReversalPackages(db::Connection& connection) {
    connection.registerRoutine(kApagar, apagarProcessos);
    connection.registerRoutine(kEstorna, estornaLoteEntrada);
}

}  // namespace veska::suite
