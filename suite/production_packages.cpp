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

// The gross packaging weight of a box of a product: its packaging's weight plus the order's
// own tare (the fifth argument). The pieces and the two flags do not change it here.
db::Variant pesoBrutoProduto(db::Connection& c, const std::vector<db::Variant>& args) {
    requireArgs("VESKA_VEN.PESO_BRUTO_PRODUTO", args, 5, 5);
    db::Binds binds;
    binds.set("SEQUENCIAL_PRODUTO", args[0]);
    const auto r = c.select(
        "SELECT NVL(e.PESO, 0) FROM VESKA_VEN.PRODUTO p "
        "LEFT JOIN VESKA_VEN.EMBALAGEM e ON e.ID_EMBALAGEM = p.ID_EMBALAGEM "
        "WHERE p.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
        binds);
    const double embalagem = r.rows.empty() ? 0.0 : r.rows[0][0].toDouble();
    return db::Variant(embalagem + (args[4].isNull() ? 0.0 : args[4].toDouble()));
}

}  // namespace

void registerProductionPackages(db::Connection& connection) {
    connection.registerRoutine("VESKA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO",
                               setarDataUtilizacao);
    connection.registerRoutine("VESKA_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA",
                               setarPortaSerialBalanca);
    connection.registerRoutine("VESKA_VEN.PESO_BRUTO_PRODUTO", pesoBrutoProduto);
}

}  // namespace veska::suite
