// The host program as users start it: a real process on a database of the test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "suite/suite_database.h"
#include "tests/support/suite_fixture.h"

namespace veska::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kRunMs = 120000;

struct HostRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // the standard output
    std::string errors;
};

// Runs a host program offscreen and unattended, in the test's folder, to its end. Extra
// environment entries (NAME, value) are set for it.
HostRun runHost(const QString& program, const QStringList& arguments, const QString& folder,
                const std::vector<std::pair<QString, QString>>& extra = {
                    {"VESKA_UNATTENDED", "1"}}) {
    QProcess host;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("VESKA_UNATTENDED");
    for (const auto& [name, value] : extra) environment.insert(name, value);
    host.setProcessEnvironment(environment);
    host.setWorkingDirectory(folder);
    host.start(program, arguments);
    HostRun run;
    if (!host.waitForFinished(kRunMs)) {
        host.kill();
        host.waitForFinished();
        run.errors = "did not end within " + std::to_string(kRunMs) + " ms";
    } else if (host.exitStatus() == QProcess::NormalExit) {
        run.exitCode = host.exitCode();
    }
    for (const QByteArray& line : host.readAllStandardOutput().split('\n'))
        if (!line.isEmpty()) run.lines.push_back(line.toStdString());
    run.errors += host.readAllStandardError().toStdString();
    return run;
}

class HostProgram : public ::testing::Test {
  protected:
    std::string database() const { return folder.filePath("plant.db").toStdString(); }
    std::vector<std::vector<db::Variant>> rows(const std::string& sql) const {
        return db::Connection::open(database())->select(sql).rows;
    }

    QTemporaryDir folder;
};

// First run: the host creates the demo plant, logs on, loads the library from its own
// folder, syncs it and opens each window; unattended, every message is written out and
// answered. The library took the language of the session rows, and consumed them.
TEST_F(HostProgram, SmokeRunOpensEveryWindowOfTheRealLibraryOnAFreshDatabase) {
    const HostRun run =
        runHost(VESKA_HOST_PATH,
                {"--database", QString::fromStdString(database()), "--smoke", "--language", "3"},
                folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_THAT(run.lines,
                ElementsAre("DBSync done: " + database() + " as SUPERVISOR",
                            "opening station (Estação de etiquetas)",
                            "[shown] veska::station::TF_ImpressaoEtiquetasLogin: Login",
                            "opening prelabels (Pré Etiqueta)",
                            "[shown] veska::prelabels::TF_PreEtiqueta: Pre-label",
                            "opening automation (Produção Automática)",
                            "[shown] veska::automation::TF_ProducaoAutomatizada: Automated "
                            "Production - Scale/Serial Reader Connection",
                            "smoke done"))
        << run.errors;
    EXPECT_THAT(rows("SELECT NAME FROM VESKA.VESKA_SESSION"), IsEmpty());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VESKA_FIS.EMPRESA").at(0).at(0).toInt(), 1);
}

// The rows the host hands over are kept aside by a trigger of the test before the library
// consumes them. The launcher's picture is saved without a display.
TEST_F(HostProgram, HandsOverTheSessionWithoutThePasswordAndSavesTheLauncherPicture) {
    suite::SuiteDatabase::init(database(), {.hashCost = suite::HashCost::Minimal});
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open(database().c_str(), &file), SQLITE_OK);
    const int created =
        sqlite3_exec(file,
                     "CREATE TABLE SESSION_KEPT (NAME, C_VALUE, N_VALUE);"
                     "CREATE TRIGGER SESSION_KEEP AFTER INSERT ON \"VESKA.VESKA_SESSION\" BEGIN "
                     "INSERT INTO SESSION_KEPT VALUES (NEW.NAME, NEW.C_VALUE, NEW.N_VALUE); END;",
                     nullptr, nullptr, nullptr);
    sqlite3_close(file);
    ASSERT_EQ(created, SQLITE_OK);

    const QString picture = folder.filePath("host.png");
    const HostRun run =
        runHost(VESKA_HOST_PATH,
                {"--database", QString::fromStdString(database()), "--user", "OPERADOR",
                 "--password", "operador", "--language", "2", "--screenshot", picture},
                folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_THAT(run.lines, ElementsAre("DBSync done: " + database() + " as OPERADOR"));
    const QImage image(picture);
    EXPECT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 360);

    std::vector<std::vector<std::string>> kept;
    for (const auto& row : rows("SELECT NAME, C_VALUE, N_VALUE FROM SESSION_KEPT ORDER BY N_VALUE"))
        kept.push_back({row[0].toString(), row[1].toString(), row[2].toString()});
    EXPECT_THAT(kept, ElementsAre(ElementsAre("*BDE*SERVER NAME", database(), "1"),
                                  ElementsAre("*BDE*USER NAME", "OPERADOR", "2"),
                                  ElementsAre("*BDE*DEFAULT COMPANY", "1", "3"),
                                  ElementsAre("*BDE*LANGUAGE", "2", "4")));
    EXPECT_THAT(rows("SELECT NAME FROM VESKA.VESKA_SESSION"), IsEmpty());
}

// The README's command: the operator's login on the station of the demo workstation, filled
// in from the command line, and a picture of the station that opened. No window waits for
// an operator: the host ends by itself.
TEST_F(HostProgram, LogsInOnTheStationAndSavesItsPicture) {
    const QString picture = folder.filePath("station.png");
    const HostRun run = runHost(VESKA_HOST_PATH,
                                {"--database", QString::fromStdString(database()), "--user",
                                 "OPERADOR", "--password", "operador", "--open", "station",
                                 "--line", "1", "--printer-port", "LPT1", "--screenshot", picture},
                                folder.path(), {{"ClientName", "ESTACAO-LINHA"}});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1023);  // the deboning line has process steps
    EXPECT_EQ(rows("SELECT PORTA_IMPRESSORA_1 FROM VESKA_PCP.PARAMETRO_BALANCA "
                   "WHERE ESTACAO = 'ESTACAO-LINHA'")
                  .at(0)
                  .at(0)
                  .toString(),
              "LPT1");
}

// A copy of the host in a folder of its own loads the library it finds beside it (here one
// that writes each call out): DBSync with the connection, each window non-modal, LibExit last.
TEST_F(HostProgram, LoadsTheLibraryBesideItAndEndsItWithLibExit) {
    const QString host = folder.filePath("veska-host");
    ASSERT_TRUE(QFile::copy(VESKA_HOST_PATH, host));
    const HostRun missing =
        runHost(host, {"--database", QString::fromStdString(database()), "--smoke"}, folder.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.errors,
                ::testing::HasSubstr("cannot load the library: " +
                                     folder.filePath("libveska_etiquetas.so").toStdString()));

    ASSERT_TRUE(
        QFile::copy(VESKA_RECORDING_LIBRARY_PATH, folder.filePath("libveska_etiquetas.so")));
    const HostRun run =
        runHost(host, {"--database", QString::fromStdString(database()), "--smoke"}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_THAT(
        run.lines,
        ElementsAre(
            "[library] DBSync with a handle", "DBSync done: " + database() + " as SUPERVISOR",
            "opening station (Estação de etiquetas)",
            "[library] Ex_F_ImpressaoEtiquetasLogin modal=0", "opening prelabels (Pré Etiqueta)",
            "[library] Ex_F_PreEtiqueta modal=0", "opening automation (Produção Automática)",
            "[library] Ex_F_ProducaoAutomatizada modal=0", "smoke done", "[library] LibExit"))
        << run.errors;
}

// A plant on a PostgreSQL server is made by the suite tool; the host opens it as it is and
// logs the user in with the server's own login.
TEST(HostOnServer, OpensThePlantOfAServerAddressAndLogsIn) {
    const test::SuiteFixture plant({.demoPlant = true, .backend = db::dialect::Target::Postgres});
    QTemporaryDir folder;
    const HostRun run =
        runHost(VESKA_HOST_PATH,
                {"--database", QString::fromStdString(plant.path()), "--user", "OPERADOR",
                 "--password", "operador", "--screenshot", folder.filePath("host.png")},
                folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_THAT(run.lines, ElementsAre("DBSync done: " + plant.path() + " as OPERADOR"));
}

}  // namespace
}  // namespace veska::app
