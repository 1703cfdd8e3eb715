#include "platform/db/database_error.h"
#include "routine_args.h"
#include "routines.h"

namespace veska::suite {
namespace {

constexpr const char* kAlocarPallet = "VESKA_PCP.PKG_PALLET.ALOCAR_PALLET";

// Places a pallet at a warehouse address of a cold room (pallet, address, cold room). An
// address the warehouse does not know is refused, as the server's foreign key would.
db::Variant alocarPallet(db::Connection& c, const std::vector<db::Variant>& args) {
    requireArgs(kAlocarPallet, args, 3, 3);
    db::Binds binds;
    binds.set("ID_PALLET", args[0]);
    binds.set("ID_ENDERECO", args[1]);
    binds.set("ID_CAMARA", args[2]);
    const auto endereco = c.select(
        "SELECT 1 FROM VESKA_MAT.ENDERECO_ALMOXARIFADO "
        "WHERE ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO",
        binds);
    if (endereco.rows.empty())
        throw db::DatabaseError(
            "ORA-02291: integrity constraint violated - warehouse address not found");
    c.execute(
        "UPDATE VESKA_PCP.PALLET SET ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO, "
        "ID_CAMARA = :ID_CAMARA WHERE ID_PALLET = :ID_PALLET",
        binds);
    return {};
}

}  // namespace

void registerPalletPackages(db::Connection& connection) {
    connection.registerRoutine(kAlocarPallet, alocarPallet);
}

}  // namespace veska::suite
