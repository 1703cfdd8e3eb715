#include <gtest/gtest.h>

#include "platform/db/dialect/postgres_compatibility.h"
#include "platform/db/dialect/postgres_emitter.h"

namespace veska::db::dialect {
namespace {

TEST(PostgresNames, RoutinesAndPackageVariables) {
    EXPECT_EQ(postgresRoutineName("VESKA.PKG_VESKA.GET_EMPRESA"), "veska.pkg_veska__get_empresa");
    EXPECT_EQ(postgresRoutineName("VESKA.PERMISSAO_EMPRESA"), "veska.permissao_empresa");
    EXPECT_EQ(postgresPackageSetting("VESKA_PCP.PKG_ETIQUETA.V_LOCAL"),
              "veska_pkg.veska_pcp__pkg_etiqueta__v_local");
}

// PostgreSQL folds unquoted names to lower case where Oracle folds them to upper case.
TEST(PostgresNames, IdentifiersFoldOrKeepTheirCase) {
    EXPECT_EQ(postgresIdentifier("NUMERO_CAIXA"), "numero_caixa");
    EXPECT_EQ(postgresIdentifier("USER"), "\"user\"");    // reserved by PostgreSQL
    EXPECT_EQ(postgresIdentifier("LIMIT"), "\"limit\"");  // not by Oracle
    EXPECT_EQ(postgresIdentifier("Nome"), "\"Nome\"");
    EXPECT_EQ(postgresIdentifier("PESO#"), "\"PESO#\"");
}

}  // namespace
}  // namespace veska::db::dialect
