/*
 * Checks who may open a session on the suite's database and which roles a session may take. The
 * parameterised tests run on the suite's backends, and where the embedded database and a server
 * word an error differently, the expectation follows `onServer()`. Each test gets a fresh fixture
 * whose constructor creates the accounts or roles it relies on. Refusals are compared as text
 * through `errorOf`, so the error codes and much of their wording are part of what is tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/db/database_error.h"
#include "suite/accounts.h"
#include "suite_calls.h"
#include "tests/support/suite_fixture.h"

namespace veska::suite {
namespace {

using test::SuiteFixture;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class Credentials : public test::SuiteBackendTest {
  protected:
    // `suite` is declared below but is built before this body runs, so the account can be added
    // here.
    Credentials() { suite.addUser("operador", "s3nha-forte"); }
    SuiteFixture suite{options()};
};

TEST_P(Credentials, RightPasswordOpensASessionOfThatUser) {
    // User names ignore case: all three spellings must open a session that reports itself as
    // OPERADOR.
    for (const char* typed : {"operador", "OPERADOR", "Operador"}) {
        SCOPED_TRACE(typed);
        auto session = suite.openAs(typed, "s3nha-forte");
        const auto row = session->select("SELECT USER \"USER\" FROM DUAL").rows.at(0);
        EXPECT_EQ(row[0].toString(), "OPERADOR");
    }
    const auto ids =
        suite.db().select("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = 'OPERADOR'").rows;
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_GT(ids[0][0].toInt(), 0);
}

// The server's refusal carries its own text after the code.
TEST_P(Credentials, WrongPasswordOrUnknownUserIsDeniedAlike) {
    // The password, unlike the name, is case-sensitive. A wrong case, an empty password and an
    // unknown user must give the same error, so the answer does not reveal whether the account
    // exists.
    const std::pair<const char*, const char*> cases[] = {
        {"operador", "S3NHA-FORTE"}, {"operador", ""}, {"ninguem", "s3nha-forte"}};
    for (const auto& [user, password] : cases) {
        SCOPED_TRACE(std::string(user) + "/" + password);
        const std::string error = errorOf([&] { suite.openAs(user, password); });
        if (onServer())
            EXPECT_THAT(error, StartsWith("ORA-01017: "));
        else
            EXPECT_EQ(error, "ORA-01017: invalid username/password; logon denied");
    }
}

// On a server the server keeps the verifier (see the server's role tests).
TEST(EmbeddedCredentials, OnlyASaltedHashOfThePasswordIsStored) {
    SuiteFixture suite;
    suite.addUser("operador", "s3nha-forte");
    suite.addUser("outro", "s3nha-forte");
    // Sorting by name puts OPERADOR in row 0 and OUTRO in row 1.
    const auto rows =
        suite.db()
            .select(
                "SELECT PASSWORD_HASH FROM SYS.DBA_USERS WHERE USERNAME IN ('OPERADOR', 'OUTRO') "
                "ORDER BY USERNAME")
            .rows;
    ASSERT_EQ(rows.size(), 2u);
    const std::string first = rows[0][0].toString();
    EXPECT_THAT(first, StartsWith("$argon2id$"));
    EXPECT_THAT(first, Not(HasSubstr("s3nha")));
    EXPECT_NE(first, rows[1][0].toString());  // same password, another salt
    // The salt is part of the stored text, so checking a password needs only that text and the
    // password typed.
    EXPECT_TRUE(verifyPassword(first, "s3nha-forte"));
    EXPECT_FALSE(verifyPassword(first, "s3nha-fraca"));
}

class Roles : public test::SuiteBackendTest {
  protected:
    Roles() {
        suite.addRole("VESKA_USER", "ROLEPASSWORD123");
        // No value means a role without a password, which `SET ROLE` takes without IDENTIFIED BY.
        suite.addRole("LEITURA", std::nullopt);
    }
    SuiteFixture suite{options()};
};

TEST_P(Roles, SetRoleChecksTheRolePassword) {
    auto& db = suite.db();
    EXPECT_NO_THROW(db.execute("SET ROLE VESKA_USER IDENTIFIED BY ROLEPASSWORD123"));
    EXPECT_NO_THROW(db.execute("SET ROLE LEITURA"));
    EXPECT_EQ(errorOf([&] { db.execute("SET ROLE VESKA_USER IDENTIFIED BY OUTRA"); }),
              "ORA-01979: missing or invalid password for role 'VESKA_USER'");
    // Leaving the password out is refused with the same error as a wrong one.
    EXPECT_EQ(errorOf([&] { db.execute("SET ROLE VESKA_USER"); }),
              "ORA-01979: missing or invalid password for role 'VESKA_USER'");
    EXPECT_THAT(errorOf([&] { db.execute("SET ROLE GERENTE IDENTIFIED BY X"); }),
                HasSubstr("ORA-01919: role 'GERENTE' does not exist"));
}

// The role password is checked in a named user's own session too, not only on the fixture's
// connection.
TEST_P(Roles, SetRoleWorksOnTheSessionOfANamedUser) {
    suite.addUser("operador", "s3nha");
    auto session = suite.openAs("operador", "s3nha");
    EXPECT_NO_THROW(session->execute("SET ROLE VESKA_USER IDENTIFIED BY ROLEPASSWORD123"));
    EXPECT_THAT(errorOf([&] { session->execute("SET ROLE VESKA_USER IDENTIFIED BY x"); }),
                HasSubstr("ORA-01979"));
}

VESKA_ON_SUITE_BACKENDS(Credentials);
VESKA_ON_SUITE_BACKENDS(Roles);

}  // namespace
}  // namespace veska::suite
