#include "routine_args.h"
#include "routines.h"

namespace veska::suite {
namespace {

// Records that a label layout was used now, by the server's clock.
db::Variant setarDataUtilizacao(db::Connection& c, const std::vector<db::Variant>& args) {
    requireArgs("VESKA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO", args, 1, 1);
    db::Binds binds;
    binds.set("ID_LAYOUT_EXP", args[0]);
    c.execute(
        "UPDATE VESKA_VEN.LAYOUT_EXP SET DATA_UTILIZACAO = SYSDATE "
        "WHERE ID_LAYOUT_EXP = :ID_LAYOUT_EXP",
        binds);
    return {};
}

// Stores the serial port that a workstation's scale is attached to.
db::Variant setarPortaSerialBalanca(db::Connection& c, const std::vector<db::Variant>& args) {
    requireArgs("VESKA_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA", args, 2, 2);
    db::Binds binds;
    binds.set("ID_PARAMETRO_BALANCA_ITEM", args[0]);
    binds.set("PORTA", args[1]);
    c.execute(
        "UPDATE VESKA_PCP.PARAMETRO_BALANCA_ITEM SET PORTA = :PORTA "
        "WHERE ID_PARAMETRO_BALANCA_ITEM = :ID_PARAMETRO_BALANCA_ITEM",
        binds);
    return {};
}

}  // namespace

void registerProductionPackages(db::Connection& connection) {
    connection.registerRoutine("VESKA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO",
                               setarDataUtilizacao);
    connection.registerRoutine("VESKA_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA",
                               setarPortaSerialBalanca);
}

}  // namespace veska::suite
