// What only a database server has: real logins, a connection that can be lost, routines
// and package variables that live in the server, a lock that other sessions hold.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <future>
#include <thread>

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/dialect/postgres_compatibility.h"
#include "platform/db/names.h"
#include "tests/support/backend_database.h"
#include "tests/support/environment.h"

using veska::db::Binds;
using veska::db::Connection;
using veska::db::DatabaseError;
using veska::db::Variant;
using veska::test::BackendDatabase;

namespace {

class Server : public ::testing::Test {
  protected:
    Server() : database(veska::db::dialect::Target::Postgres), c(database.open()) {
        c->execute("CREATE TABLE LOG (THREAD NUMBER, STEP NUMBER)");
    }
    std::int64_t count() { return c->select("SELECT COUNT(*) FROM LOG").rows.at(0).at(0).toInt(); }

    // The error text of `work`; empty when it succeeds.
    static std::string failure(const std::function<void()>& work) {
        try {
            work();
        } catch (const DatabaseError& e) {
            return e.what();
        }
        return {};
    }

    BackendDatabase database;
    std::shared_ptr<Connection> c;
};

Binds binds(const Variant& n) {
    Binds b;
    b.set("N", n);
    return b;
}

// As on Oracle, a text compared with a number, bound or written, is compared as a number
// (the embedded engine compares them as texts).
TEST_F(Server, ATextComparedWithANumberIsComparedAsANumber) {
    c->execute("CREATE TABLE CODE (CODE VARCHAR2(12))");
    c->execute("INSERT INTO CODE VALUES ('000000001001')");
    c->execute("INSERT INTO CODE VALUES ('20')");
    const struct {
        const char* where;
        Variant n;
        std::int64_t rows;
    } cases[] = {
        {"CODE = :N", 1001, 1},        {"CODE = :N", 1001.5, 0},         {"CODE > :N", 100, 1},
        {":N <> CODE", 20, 1},         {"CODE <= :N", 20.0, 1},          {":N >= CODE", 1001, 2},
        {"CODE IN (:N, 20)", 1001, 2}, {"CODE = 1001 AND :N = 0", 0, 1},
    };
    for (const auto& k : cases)
        EXPECT_EQ(c->select(std::string("SELECT COUNT(*) FROM CODE WHERE ") + k.where, binds(k.n))
                      .rows.at(0)
                      .at(0),
                  Variant(k.rows))
            << k.where << " " << k.n.toString();
    c->execute("INSERT INTO CODE VALUES ('A1')");
    try {
        c->select("SELECT COUNT(*) FROM CODE WHERE CODE = :N", binds(20));
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("ORA-01722")) << e.what();
    }
}

TEST_F(Server, TheLoginIsTheServersAndAWrongPasswordIsRefused) {
    const std::string role = "veska_login_" + std::to_string(::getpid());
    BackendDatabase::serverCommand("CREATE ROLE " + role + " LOGIN PASSWORD 'segredo-1'");
    veska::db::OpenOptions options;
    options.user = role;
    options.password = "segredo-1";
    auto own = database.open(options);
    EXPECT_EQ(own->select("SELECT USER FROM DUAL").rows.at(0).at(0).toString(),
              veska::db::upperName(role));
    options.password = "segredo-2";
    const std::string refused = failure([&] { database.open(options); });
    EXPECT_TRUE(refused.starts_with("ORA-01017")) << refused;
    EXPECT_NE(refused.find("password authentication failed"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("segredo"), std::string::npos) << refused;
    own.reset();
    BackendDatabase::serverCommand("DROP ROLE " + role);
}

// Where the server cannot tell the type of a text or a null from where it stands, it is
// taken as text, in a unit or alone.
TEST_F(Server, ATextOrNullWhoseTypeTheServerCannotTellIsText) {
    const std::string sql = "SELECT COUNT(*) FROM DUAL WHERE :N IS NULL";
    const auto rows = [&](const Variant& n) { return c->select(sql, binds(n)).rows.at(0).at(0); };
    EXPECT_EQ(rows("abc"), Variant(0));
    EXPECT_EQ(rows(Variant()), Variant(1));
    c->atomically([&] {
        c->execute("INSERT INTO LOG VALUES (1, 1)");
        EXPECT_EQ(c->select("SELECT :N || :N FROM DUAL WHERE :N = :N", binds("ab")).rows.at(0),
                  std::vector<Variant>{Variant("abab")});
        EXPECT_EQ(rows(Variant()), Variant(1));
    });
    EXPECT_EQ(count(), 1);
}

// What a newer library adds to the server's compatibility schema is made by the first login
// allowed to; a login that may not goes on with what is there.
TEST_F(Server, ALoginThatMayNotCompleteTheCompatibilitySchemaGoesOn) {
    const std::string& mark = veska::db::dialect::postgresCompatibilityMark();
    const auto completed = [&] {
        return c->nativeColumn("SELECT to_regprocedure($1) IS NOT NULL", {mark}).at(0).toBool();
    };
    c->runNative("DROP FUNCTION " + mark);
    const std::string role = "veska_plain_" + std::to_string(::getpid());
    BackendDatabase::serverCommand("CREATE ROLE " + role + " LOGIN PASSWORD 'segredo-1'");
    veska::db::OpenOptions options;
    options.user = role;
    options.password = "segredo-1";
    EXPECT_EQ(database.open(options)->select("SELECT 1 FROM DUAL").rows.size(), 1u);
    EXPECT_FALSE(completed());
    database.open();
    EXPECT_TRUE(completed());
    BackendDatabase::serverCommand("DROP ROLE " + role);
}

// The server ends the session (an administrator, a restart): the statement fails with the
// server's message, the work of an open unit is lost as a whole, and the statement after
// connects again.
TEST_F(Server, ALostConnectionFailsItsStatementAndTheNextOneConnectsAgain) {
    auto terminate = [&] {
        const auto pid = c->nativeColumn("SELECT pg_backend_pid()").at(0).toInt();
        BackendDatabase::serverCommand("SELECT pg_terminate_backend(" + std::to_string(pid) + ")");
    };
    terminate();
    const std::string lost = failure([&] { count(); });
    EXPECT_TRUE(lost.starts_with("ORA-03113")) << lost;
    EXPECT_NE(lost.find("terminating connection"), std::string::npos) << lost;
    EXPECT_TRUE(veska::db::isUnavailable(DatabaseError(lost)));
    EXPECT_EQ(count(), 0);

    const std::string inUnit = failure([&] {
        c->atomically([&] {
            c->execute("INSERT INTO LOG VALUES (1, 1)");
            terminate();
            c->execute("INSERT INTO LOG VALUES (1, 2)");
        });
    });
    EXPECT_TRUE(inUnit.starts_with("ORA-03113")) << inUnit;
    EXPECT_EQ(count(), 0);
    c->execute("INSERT INTO LOG VALUES (2, 1)");  // prepared again on the new session
    EXPECT_EQ(count(), 1);
}

// On a server the routines are its functions, and a package variable is one value that
// the client and the server's functions share.
TEST_F(Server, RoutinesAndPackageVariablesLiveInTheServer) {
    c->createSchema("VESKA_T");
    c->runNative(
        "CREATE FUNCTION veska_t.pkg_x__dobro(n numeric) RETURNS numeric LANGUAGE sql AS "
        "$$ SELECT n * 2 $$;"
        "CREATE FUNCTION veska_t.pkg_x__lido() RETURNS text LANGUAGE sql AS "
        "$$ SELECT current_setting('veska_pkg.veska_t__pkg_x__v_motivo', true) $$;");
    EXPECT_TRUE(c->isRoutine("VESKA_T.PKG_X.DOBRO"));
    EXPECT_TRUE(c->isRoutine("PKG_X.DOBRO"));
    EXPECT_FALSE(c->isRoutine("VESKA_T.PKG_X.TRIPLO"));
    EXPECT_EQ(c->callRoutine("pkg_x.dobro", {Variant(7)}), Variant(14));
    EXPECT_EQ(c->select("SELECT VESKA_T.PKG_X.DOBRO(2.25) FROM DUAL").rows.at(0).at(0),
              Variant(4.5));
    const std::string refused = failure([&] { c->registerRoutine("VESKA_T.PKG_X.TRIPLO", {}); });
    EXPECT_NE(refused.find("VESKA_T.PKG_X.TRIPLO"), std::string::npos) << refused;

    c->declarePackageVariable("VESKA_T.PKG_X.V_MOTIVO", Variant());
    c->declarePackageVariable("VESKA_T.PKG_X.V_VEZES", 0);
    EXPECT_TRUE(c->callRoutine("VESKA_T.PKG_X.LIDO", {}).isNull());
    c->setPackageVariable("VESKA_T.PKG_X.V_MOTIVO", "sem papel");
    c->execute("BEGIN veska_t.pkg_x.v_vezes := veska_t.pkg_x.v_vezes + 3; END;");
    EXPECT_EQ(c->callRoutine("VESKA_T.PKG_X.LIDO", {}), Variant("sem papel"));
    EXPECT_EQ(c->packageVariable("VESKA_T.PKG_X.V_VEZES"), Variant(3));
    c->runNative("SELECT set_config('veska_pkg.veska_t__pkg_x__v_vezes', '5', false)");
    EXPECT_EQ(c->packageVariable("VESKA_T.PKG_X.V_VEZES"), Variant(5));
}

// A unit waits for another session's unit as long as the busy timeout, then gives up
// with ORA-00054 and writes nothing.
TEST_F(Server, AUnitHeldPastTheTimeoutFailsWithResourceBusy) {
    std::shared_ptr<Connection> impatient;
    {
        veska::test::VariavelAmbiente timeout("VESKA_DB_BUSY_TIMEOUT", "0.2");
        impatient = database.open();
    }
    std::promise<void> held, release;
    std::thread holder([&, other = database.open()] {
        other->atomically([&] {
            other->execute("INSERT INTO LOG VALUES (0, 0)");
            held.set_value();
            release.get_future().wait();
        });
    });
    held.get_future().wait();
    const std::string busy =
        failure([&] { impatient->execute("BEGIN INSERT INTO LOG VALUES (1, 1); END;"); });
    release.set_value();
    holder.join();
    EXPECT_TRUE(busy.starts_with("ORA-00054")) << busy;
    EXPECT_EQ(count(), 1);
    impatient->execute("BEGIN INSERT INTO LOG VALUES (1, 1); END;");
    EXPECT_EQ(count(), 2);
}

TEST_F(Server, ADatabaseUrlParameterSelectsTheServer) {
    veska::db::Database component("Pg_Test");
    component.setParams("DATABASE URL=" + database.address() + "\nLANGUAGE=pt");
    component.open(::testing::TempDir() + "/not-this-file.db", {});
    EXPECT_EQ(component.connection()->target(), veska::db::dialect::Target::Postgres);
    EXPECT_EQ(component.connection()->select("SELECT COUNT(*) FROM LOG").rows.at(0).at(0),
              Variant(0));
}

}  // namespace
