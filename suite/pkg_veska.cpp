#include <string>

#include "package_variables.h"
#include "routine_args.h"
#include "routines.h"

namespace veska::suite {
namespace {

// A right of the session's user from VESKA.RESTRICAO_USUARIO; null when the user has no row.
db::Routine rightGetter(const std::string& routine, const std::string& column) {
    return [routine, column](db::Connection& c, const std::vector<db::Variant>& args) {
        requireArgs(routine, args, 0, 0);
        const auto result =
            c.select("SELECT " + column + " FROM VESKA.RESTRICAO_USUARIO WHERE USERNAME = USER");
        return result.rows.empty() ? db::Variant() : result.rows.front().front();
    };
}

}  // namespace

void registerVeskaPackage(db::Connection& connection) {
    connection.registerRoutine("VESKA.PKG_VESKA.GET_EMPRESA",
                               [](db::Connection& c, const std::vector<db::Variant>& args) {
                                   requireArgs("VESKA.PKG_VESKA.GET_EMPRESA", args, 0, 0);
                                   return c.packageVariable(kEmpresa);
                               });
    connection.registerRoutine("VESKA.PKG_VESKA.SET_EMPRESA",
                               [](db::Connection& c, const std::vector<db::Variant>& args) {
                                   requireArgs("VESKA.PKG_VESKA.SET_EMPRESA", args, 1, 1);
                                   c.setPackageVariable(kEmpresa, args.front());
                                   return db::Variant();
                               });
    for (const char* right : {"NO_INSERT", "NO_UPDATE", "NO_DELETE"}) {
        const std::string routine = std::string("VESKA.PKG_VESKA.GET_") + right;
        connection.registerRoutine(routine, rightGetter(routine, right));
    }
    // 1 when the session's user may work for the company, else 0.
    connection.registerRoutine("VESKA.PERMISSAO_EMPRESA",
                               [](db::Connection& c, const std::vector<db::Variant>& args) {
                                   requireArgs("VESKA.PERMISSAO_EMPRESA", args, 1, 1);
                                   db::Binds binds;
                                   binds.set("EMPRESA", args.front());
                                   const auto rows = c.select(
                                       "SELECT 1 FROM VESKA.USUARIO_EMPRESA WHERE USERNAME = USER "
                                       "AND CODIGO_EMPRESA = :EMPRESA",
                                       binds);
                                   return db::Variant(rows.rows.empty() ? 0 : 1);
                               });
    // The embedded engine takes its number and date formats from the layer's settings,
    // so there is nothing to set per session; the call only has to succeed.
    connection.registerRoutine("VESKA.SET_NLS_PARAMETERS",
                               [](db::Connection&, const std::vector<db::Variant>& args) {
                                   requireArgs("VESKA.SET_NLS_PARAMETERS", args, 0, 0);
                                   return db::Variant();
                               });
}

}  // namespace veska::suite
