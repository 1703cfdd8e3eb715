// The suite's roles on the PostgreSQL server, below the suite's set-up: a role made from the
// client's SCRAM verifier logs in with its password only, and SYS.SET_ROLE checks a role's
// password against the server's verifier, whoever computed it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "suite/schema_files.h"
#include "suite/scram_verifier.h"
#include "suite_calls.h"
#include "tests/support/backend_database.h"
#include "tests/support/suite_fixture.h"

namespace veska::suite {
namespace {

using test::BackendDatabase;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr auto kServer = db::dialect::Target::Postgres;

TEST(ServerRoles, ARoleMadeFromTheVerifierLogsInWithItsPasswordOnly) {
    BackendDatabase database(kServer);
    db::Connection::open(database.address());  // the administrator makes what sessions need
    const std::string verifier = scramVerifier("s3nha forte");
    EXPECT_THAT(verifier, Not(HasSubstr("s3nha")));
    EXPECT_NE(verifier, scramVerifier("s3nha forte"));  // another salt
    BackendDatabase::serverCommand(
        "DROP ROLE IF EXISTS t_scram; CREATE ROLE t_scram LOGIN PASSWORD '" + verifier + "'");
    auto login = [&](const std::string& password) {
        return errorOf([&] { db::Connection::open(database.address(), {"t_scram", password}); });
    };
    EXPECT_EQ(login("s3nha forte"), "no error");
    EXPECT_THAT(login("s3nha fraca"), HasSubstr("ORA-01017"));
    EXPECT_THAT(login(""), HasSubstr("ORA-01017"));
    BackendDatabase::serverCommand("DROP ROLE t_scram");
}

TEST(ServerRoles, SetRoleChecksThePasswordAgainstTheServersVerifier) {
    BackendDatabase database(kServer);
    auto c = db::Connection::open(database.address());
    c->runNative("CREATE SCHEMA sys");
    c->runNative(readTextFile("postgres/sys.set_role.sql"));
    // one verifier from this program, one from the server itself, one role without password
    BackendDatabase::serverCommand(
        "DROP ROLE IF EXISTS t_cliente, t_servidor, t_livre;"
        "CREATE ROLE t_cliente PASSWORD '" +
        scramVerifier("Senha1") +
        "';"
        "CREATE ROLE t_servidor PASSWORD 'Senha2'; CREATE ROLE t_livre");
    const std::tuple<std::string, db::Variant, std::string> cases[] = {
        {"T_CLIENTE", "Senha1", "no error"},
        {"t_servidor", "Senha2", "no error"},
        {"T_LIVRE", db::Variant(), "no error"},
        {"T_CLIENTE", "senha1", "ORA-01979: missing or invalid password for role 'T_CLIENTE'"},
        {"T_SERVIDOR", "Senha1", "ORA-01979: missing or invalid password for role 'T_SERVIDOR'"},
        {"T_CLIENTE", db::Variant(), "ORA-01979: missing or invalid password for role 'T_CLIENTE'"},
        {"GERENTE", "X", "ORA-01919: role 'GERENTE' does not exist"},
    };
    for (const auto& [role, password, outcome] : cases) {
        SCOPED_TRACE(role + "/" + password.toString());
        EXPECT_THAT(errorOf([&] {
                        c->nativeColumn("SELECT sys.set_role($1, $2)", {role, password});
                    }),
                    HasSubstr(outcome));
    }
    BackendDatabase::serverCommand("DROP ROLE t_cliente, t_servidor, t_livre");
}

// The server's administrator is no suite account: its password is never set as one.
TEST(ServerRoles, ASuiteUserNeverTakesTheNameOfTheServersAdministrator) {
    test::SuiteFixture suite({.backend = kServer});
    EXPECT_THAT(errorOf([&] { suite.addUser("veska_admin", "x"); }),
                HasSubstr("ORA-01920: user name 'VESKA_ADMIN' conflicts"));
}

}  // namespace
}  // namespace veska::suite
