#include <string>

#include "routine_args.h"
#include "routines.h"

namespace veska::suite {
namespace {

// The suite's online accounting collects the inconsistencies of a session here (it is
// a temporary table of each connection, as the server's session-private table);
// GRAVA_INCONSISTENCIA copies them to the table that the inconsistency window lists
// and ZERA_INCONSISTENCIA forgets them.
constexpr const char* kPendingTable =
    "CREATE TEMP TABLE IF NOT EXISTS \"VESKA_FIS.INCONSISTENCIA_PENDENTE\" ("
    "CODIGO_EMPRESA NUMBER(10), DATA DATE, CHAVE VARCHAR2(100), ESPECIE VARCHAR2(30), "
    "DOCUMENTO VARCHAR2(60), DESCRICAO_ERRO VARCHAR2(4000))";

constexpr const char* kColumns = "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO";

db::Variant gravaInconsistencia(db::Connection& c, const std::vector<db::Variant>& args) {
    requireArgs("VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", args, 0, 0);
    c.execute(std::string("INSERT INTO VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO (") + kColumns +
              ") SELECT " + kColumns + " FROM VESKA_FIS.INCONSISTENCIA_PENDENTE");
    return {};
}

db::Variant zeraInconsistencia(db::Connection& c, const std::vector<db::Variant>& args) {
    requireArgs("VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", args, 0, 0);
    c.execute("DELETE FROM VESKA_FIS.INCONSISTENCIA_PENDENTE");
    return {};
}

}  // namespace

void registerAccountingPackage(db::Connection& connection) {
    connection.runNative(kPendingTable);
    connection.registerRoutine("VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
                               gravaInconsistencia);
    connection.registerRoutine("VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
                               zeraInconsistencia);
}

}  // namespace veska::suite
