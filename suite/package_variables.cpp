/*
 * Gives one connection its session variables with starting values: two begin as null, the
 * cancelling flag as 0.
 */
#include "package_variables.h"

namespace veska::suite {

void declarePackageVariables(db::Connection& connection) {
    connection.declarePackageVariable(kEmpresa, db::Variant());
    connection.declarePackageVariable(kCancelandoImpressao, db::Variant(0));
    connection.declarePackageVariable(kMotivoNaoImpressao, db::Variant());
}

}  // namespace veska::suite
