// The suite's roles on the PostgreSQL server, below the db layer: a role made from the
// client's SCRAM verifier logs in with its password only, and SYS.SET_ROLE checks a role's
// password against the server's verifier, whoever computed it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "suite/schema_files.h"
#include "suite/scram_verifier.h"
#include "tests/support/server_database.h"

namespace veska::suite {
namespace {

using test::serverColumn;
using test::ServerDatabase;
using ::testing::HasSubstr;
using ::testing::Not;

std::string errorOf(const std::string& address, const std::string& sql) {
    try {
        serverColumn(address, sql);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

TEST(ServerRoles, ARoleMadeFromTheVerifierLogsInWithItsPasswordOnly) {
    ServerDatabase database(true);
    const std::string verifier = scramVerifier("s3nha forte");
    EXPECT_THAT(verifier, Not(HasSubstr("s3nha")));
    EXPECT_NE(verifier, scramVerifier("s3nha forte"));  // another salt
    serverColumn(
        database.address(),
        "DROP ROLE IF EXISTS t_scram; CREATE ROLE t_scram LOGIN PASSWORD '" + verifier + "'");
    EXPECT_TRUE(test::serverLogin(database.name(), "t_scram", "s3nha forte"));
    EXPECT_FALSE(test::serverLogin(database.name(), "t_scram", "s3nha fraca"));
    EXPECT_FALSE(test::serverLogin(database.name(), "t_scram", ""));
    serverColumn(database.address(), "DROP ROLE t_scram");
}

TEST(ServerRoles, SetRoleChecksThePasswordAgainstTheServersVerifier) {
    ServerDatabase database(true);
    const auto address = database.address();
    serverColumn(address, "CREATE SCHEMA sys");
    serverColumn(address, readTextFile("postgres/sys.set_role.sql"));
    // one verifier from this program, one from the server itself, one role without password
    serverColumn(address,
                 "DROP ROLE IF EXISTS t_cliente, t_servidor, t_livre;"
                 "CREATE ROLE t_cliente PASSWORD '" +
                     scramVerifier("Senha1") +
                     "';"
                     "CREATE ROLE t_servidor PASSWORD 'Senha2'; CREATE ROLE t_livre");
    const std::pair<std::string, std::string> cases[] = {
        {"sys.set_role('T_CLIENTE', 'Senha1')", "no error"},
        {"sys.set_role('t_servidor', 'Senha2')", "no error"},
        {"sys.set_role('T_LIVRE')", "no error"},
        {"sys.set_role('T_CLIENTE', 'senha1')",
         "ORA-01979: missing or invalid password for role 'T_CLIENTE'"},
        {"sys.set_role('T_SERVIDOR', 'Senha1')",
         "ORA-01979: missing or invalid password for role 'T_SERVIDOR'"},
        {"sys.set_role('T_CLIENTE')",
         "ORA-01979: missing or invalid password for role 'T_CLIENTE'"},
        {"sys.set_role('GERENTE', 'X')", "ORA-01919: role 'GERENTE' does not exist"},
    };
    for (const auto& [call, outcome] : cases) {
        SCOPED_TRACE(call);
        EXPECT_THAT(errorOf(address, "SELECT " + call), HasSubstr(outcome));
    }
    serverColumn(address, "DROP ROLE t_cliente, t_servidor, t_livre");
}

}  // namespace
}  // namespace veska::suite
