/*
 * Tests the host library, first linked into the test and then loaded as a plug-in: the clock check
 * before a modal window, the handover of handle and session rows through dbSync, the error window,
 * the role password and the grid translations. ScriptedUi supplies recorded dialogs and a
 * database, and Library adds a loaded library with a handle for that database's connection. The
 * library, the default session and the environment are shared by the whole process, so a test that
 * changes them must put them back. The plug-in test uses its own fixture, because no shared window
 * may exist before its dlopen.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/data_module.h"
#include "host/error_window.h"
#include "host/library.h"
#include "host/library_window.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/executable_folder.h"
#include "platform/ui/guard.h"
#include "tests/support/suite_fixture.h"

using namespace veska;

namespace {

class ScriptedUi : public ::testing::Test {
  protected:
    veska::ui::ScopedScriptedDialogs dialogScope;
    // Borrowed from dialogScope, which must stay declared above it because members are initialised
    // in declaration order.
    ui::ScriptedDialogs* scripted = dialogScope.get();
    test::SuiteFixture suite;
};

TEST(LibraryWindow, ClocksMoreThanThreeHoursApartDiverge) {
    // Clock values count days, so an hour is 1/24 and a second 1/86400.
    const double hour = 1.0 / 24, second = 1.0 / 86400;
    struct Case {
        double offset;
        bool diverge;
    } cases[] = {{0, false},
                 {3 * hour, false},
                 {-3 * hour, false},
                 {3 * hour + second, true},
                 {-3 * hour - second, true},
                 {1, true}};
    // Three hours are 0.125 days. The limit itself still counts as close, whichever clock is
    // ahead, and one second beyond it diverges.
    for (const auto& c : cases)
        EXPECT_EQ(host::relogiosDivergem(45000.5 + c.offset, 45000.5), c.diverge) << c.offset * 24;
}

TEST_F(ScriptedUi, ModalWindowOpensOnlyWithinThreeHoursAndIsFreed) {
    const double hour = 1.0 / 24, second = 1.0 / 86400;
    struct Case {
        double offset;
        bool opens;
    } cases[] = {{3 * hour, true},
                 {-3 * hour, true},
                 {3 * hour + second, false},
                 {-3 * hour - second, false}};
    for (const auto& c : cases) {
        suite.db().setClockOffset(c.offset);
        // A QPointer turns null when its dialog is deleted, which lets the test see below that the
        // call freed the window.
        QPointer<QDialog> window = new QDialog();
        window->setWindowTitle("Janela");
        // The record of shown dialogs grows over all the cases, so each case compares with the
        // count it started from.
        const std::size_t before = scripted->shown().size();
        host::ShowLibraryWindow(window, true);
        // Exactly one dialog appears either way: the window itself when the clocks agree,
        // otherwise the warning in its place.
        ASSERT_EQ(scripted->shown().size(), before + 1);
        const auto& shown = scripted->shown().back();
        if (c.opens) {
            EXPECT_EQ(shown.caption, "Janela") << c.offset * 24;
        } else {
            EXPECT_EQ(shown.text, "Data/hora do servidor é muito diferente do computador local.");
            EXPECT_EQ(shown.kind, ui::MessageKind::Warning);
            EXPECT_EQ(shown.buttons, ui::Ok);
        }
        // A modal call takes ownership of the window, and frees it even when the warning was shown
        // instead.
        EXPECT_TRUE(window.isNull()) << "window kept after a modal call";
    }
}

TEST_F(ScriptedUi, NonModalWindowOpensWhateverTheClockAndStays) {
    // A whole day is far beyond the three hours that stop a modal window.
    suite.db().setClockOffset(1.0);
    QPointer<QDialog> window = new QDialog();
    host::ShowLibraryWindow(window, false);
    // A non-modal window does not pass through the scripted dialogs, so nothing is recorded,
    // neither a window nor a warning.
    EXPECT_TRUE(scripted->shown().empty());
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    // The window outlives a non-modal call, so the test has to delete it.
    delete window;
}

// Writes a session parameter as dbSync expects it: the name gets the prefix *BDE* and the position
// goes to N_VALUE, which sets the reading order. For example LANGUAGE with value 2 is stored as
// *BDE*LANGUAGE and comes back as LANGUAGE=2.
void writeSessionRow(db::Connection& c, const std::string& name, const std::string& value,
                     int position) {
    db::Binds b;
    b.set("N", "*BDE*" + name);
    b.set("V", value);
    b.set("P", position);
    c.execute("INSERT INTO VESKA.VESKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:N, :V, :P)", b);
}

class Library : public ScriptedUi {
  protected:
    // The library must be loaded before a test calls dm() or dbSync; the handle stands for the
    // fixture's own connection.
    void SetUp() override {
        ScriptedUi::SetUp();
        host::carregaBiblioteca();
        handle = db::Session::defaultSession().handleFor(suite.connection());
    }
    // The library shuts down while its handle is still registered, and the handle is released
    // before the fixture's connection goes.
    void TearDown() override {
        host::libExit();
        db::Session::defaultSession().releaseHandle(handle);
        ScriptedUi::TearDown();
    }
    host::TDataModule_Library& dm() { return *host::library().DataModule_Library; }

    db::ConnectionHandle handle = 0;
};

TEST_F(Library, DbSyncAdoptsTheHandleReadsTheSessionOnceAndPicksTheLanguage) {
    writeSessionRow(suite.db(), "USER NAME", "OPERADOR", 1);
    writeSessionRow(suite.db(), "LANGUAGE", "2", 2);
    host::dbSync(handle);
    // Compares the connections themselves: the database takes over the one behind the handle
    // instead of opening another.
    EXPECT_EQ(dm().Database1.connection(), suite.connection());
    EXPECT_EQ(dm().Database1.params(),
              (std::vector<std::string>{"USER NAME=OPERADOR", "LANGUAGE=2"}));
    EXPECT_EQ(dm().siLangDispatcher_Main.activeLanguage(), 2);
    QApplication::processEvents();  // the windows take the new language from Qt's event
    EXPECT_EQ(host::library().F_Erro->windowTitle(), "Mensaje");

    // Again, with no new rows: the list empties and the language falls back to Portuguese.
    db::Query open("Data_Base");
    // A dataset left open on Data_Base shows whether the next dbSync closes those that belong to
    // the database.
    open.setSql("SELECT * FROM DUAL");
    open.open();
    // The first call used up the session rows, so this one finds none and must not keep the old
    // parameters.
    host::dbSync(handle);
    EXPECT_FALSE(open.active()) << "datasets of the database stay open across DBSync";
    EXPECT_TRUE(dm().Database1.params().empty());
    EXPECT_EQ(dm().siLangDispatcher_Main.activeLanguage(), 1);
}

TEST_F(Library, LanguageIsAWholeNumberElsePortugueseAndForeignHandlesAreRefused) {
    // Leading blanks and one plus sign are accepted. A trailing blank, a decimal part, letters, an
    // empty text or two signs make the value no whole number, and the language becomes 1.
    const std::pair<const char*, int> cases[] = {{"3", 3},  {" 2", 2}, {"+3", 3}, {"2.6", 1},
                                                 {"es", 1}, {"2 ", 1}, {"", 1},   {"+-3", 1}};
    for (const auto& [value, language] : cases) {
        // The same name can be written in every round because the dbSync of the round before
        // removed its row.
        writeSessionRow(suite.db(), "LANGUAGE", value, 1);
        host::dbSync(handle);
        EXPECT_EQ(dm().siLangDispatcher_Main.activeLanguage(), language) << '"' << value << '"';
    }
    // The shifted number is a handle the session did not give out, so dbSync must throw instead of
    // using it.
    EXPECT_THROW(host::dbSync(handle + 16), db::DatabaseError);
}

TEST_F(Library, AnErrorInAWindowHandlerReachesTheErrorWindowNotTheHost) {
    host::dbSync(handle);
    QPushButton button;
    // The guard catches what the handler throws; without it the exception would leave click() and
    // end the test.
    QObject::connect(&button, &QPushButton::clicked, ui::guarded([] {
        throw std::runtime_error("ORA-00001: unique constraint violated");
    }));
    button.click();
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_EQ(scripted->shown()[0].className, "veska::host::TF_Erro");
    // The technical message is the exception's text, unchanged.
    EXPECT_EQ(host::library().F_Erro->sMensagemTecnica, "ORA-00001: unique constraint violated");
}

TEST_F(Library, WindowsNotBuiltYetSaySo) {
    host::dbSync(handle);
    // The name passed in becomes the caption of the notice.
    host::abreJanela("Login", true);
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_EQ(scripted->shown()[0].caption, "Login");
    EXPECT_EQ(scripted->shown()[0].text, "Esta janela ainda não está disponível nesta versão.");
}

TEST_F(Library, OwnConnectionActivatesTheRoleAndTheDefaultCompany) {
    suite.addRole("VESKA_USER", "SENHA1234");
    // Set directly, without dbSync: opening the connection must itself hand the company 7 to the
    // database package, where the query below reads it back.
    dm().Database1.setParams("DEFAULT COMPANY=7");
    setenv("VESKA_ROLE_PASSWORD", "SENHA1234", 1);
    dm().Database1.open(suite.path(), {});
    EXPECT_EQ(dm().Database1.connection()
                  ->select("SELECT VESKA.PKG_VESKA.GET_EMPRESA FROM DUAL")
                  .rows[0][0]
                  .toInt(),
              7);

    // The database must be closed before it can be opened again with another password.
    dm().Database1.close();
    setenv("VESKA_ROLE_PASSWORD", "ERRADA", 1);
    EXPECT_THROW(dm().Database1.open(suite.path(), {}), db::DatabaseError);
    // A password with a quote and blanks must end in an exception too, not in an open connection.
    setenv("VESKA_ROLE_PASSWORD", "X' OR 1=1", 1);
    EXPECT_THROW(dm().Database1.open(suite.path(), {}), std::runtime_error);
    // The environment belongs to the process, so a value left here would reach the tests that
    // follow.
    unsetenv("VESKA_ROLE_PASSWORD");
}

// A file of the test, removed when the test ends however it ends.
struct TestFile {
    explicit TestFile(std::string p) : path(std::move(p)) {}
    ~TestFile() { std::filesystem::remove(path); }
    // Each write replaces the whole file. The temporary stream closes at the end of the statement,
    // so the text is on disk before the next open reads it.
    void write(const std::string& text) const { std::ofstream(path) << text; }
    const std::string path;
};

// Without the environment variable, the role password is the key Database/RolePassword of
// veska.ini beside the host's executable (here the test's).
TEST_F(Library, OwnConnectionTakesTheRolePasswordFromVeskaIni) {
    suite.addRole("VESKA_USER", "SENHAINI42");
    unsetenv("VESKA_ROLE_PASSWORD");
    const std::string path = ui::executableFolder() + "/veska.ini";
    // Must come before the TestFile is made, since its destructor would delete a veska.ini that
    // belongs to someone else.
    ASSERT_FALSE(std::filesystem::exists(path)) << path << " is not the test's";
    const TestFile ini(path);
    ini.write("[Database]\nRolePassword=SENHAINI42\n");
    EXPECT_NO_THROW(dm().Database1.open(suite.path(), {}));
    dm().Database1.close();
    // The file is read again at each open, so the changed password takes effect without reloading
    // the library.
    ini.write("[Database]\nRolePassword=ERRADA\n");
    EXPECT_THROW(dm().Database1.open(suite.path(), {}), db::DatabaseError);
    // The right key under another section does not count: the password is then missing, not wrong,
    // and the error is a different one.
    ini.write("[Outra]\nRolePassword=SENHAINI42\n");
    try {
        dm().Database1.open(suite.path(), {});
        // ADD_FAILURE only records the failure and throws nothing, so the handler below cannot
        // mistake it for the expected error.
        ADD_FAILURE() << "opened without a role password";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "A senha do papel VESKA_USER não está configurada.");
    }
}

TEST(GridLocalizer, ReadsLanguagesInFileOrderAndClampsTheChoice) {
    const std::string path = ::testing::TempDir() + "/traducao.ini";
    std::ofstream(path)
        << "; grid texts\n[Português]\nTotal=Total\n[Español]\nTotal=Suma\nGroup By Box=Agrupe\n";
    host::GridLocalizer localizer;
    ASSERT_TRUE(localizer.load(path));
    // Languages count from 0 in file order, so 1 is the second section, Español.
    localizer.selectLanguage(1);
    localizer.activate();
    EXPECT_EQ(localizer.translate("Total"), "Suma");
    // A text without a translation comes back as it was given.
    EXPECT_EQ(localizer.translate("Unknown"), "Unknown");
    // The file has two languages, so 9 is brought down to the last one.
    localizer.selectLanguage(9);
    EXPECT_EQ(localizer.selectedLanguage(), "Español");
    std::ofstream(path) << "no sections at all\n";
    EXPECT_FALSE(localizer.load(path));
    EXPECT_FALSE(localizer.load(path + ".missing"));
}

// The library's shared windows among the top-level widgets: class names, sorted.
std::string sharedWindows() {
    QStringList names;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const QString name = widget->metaObject()->className();
        // The first test also takes the variants with a suffix, such as TF_PesquisaGlobal5Report;
        // the second takes only names that end in TF_Erro.
        if (name.contains("TF_PesquisaGlobal") || name.endsWith("TF_Erro")) names << name;
    }
    // Qt promises no order for the top-level widgets, so sorting makes the text comparable.
    names.sort();
    return names.join(", ").toStdString();
}

// One dlopen for the whole plug-in: its load block runs once per process.
TEST(Plugin, LoadCreatesTheSharedWindowsExportsTheFiveOperationsAndLibExitFreesThem) {
    test::SuiteFixture suite;
    writeSessionRow(suite.db(), "LANGUAGE", "1", 1);
    // Windows left by an earlier test would be counted as the plug-in's, so the test stops here if
    // there are some.
    ASSERT_EQ(sharedWindows(), "");
    // RTLD_NOW makes an unresolved symbol fail here and not at a later call; RTLD_LOCAL keeps the
    // plug-in's symbols out of the lookup for other libraries.
    void* plugin = dlopen(VESKA_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    EXPECT_EQ(sharedWindows(),
              "veska::forms::TF_PesquisaGlobal, veska::forms::TF_PesquisaGlobal2, "
              "veska::forms::TF_PesquisaGlobal5, veska::forms::TF_PesquisaGlobal5Report, "
              "veska::host::TF_Erro");
    for (const char* name : {"DBSync", "Ex_F_ImpressaoEtiquetasLogin", "Ex_F_PreEtiqueta",
                             "Ex_F_ProducaoAutomatizada", "LibExit"})
        EXPECT_NE(dlsym(plugin, name), nullptr) << name;
    // This is the mangled name of veska::host::dbSync(long), which must stay hidden inside the
    // plug-in.
    EXPECT_EQ(dlsym(plugin, "_ZN5veska4host6dbSyncEl"), nullptr) << "internal symbols are exported";
    // dlsym returns an untyped address, so this signature must match DBSync exactly; the compiler
    // cannot check it. The handle is the second argument.
    auto sync = reinterpret_cast<void (*)(std::int32_t, std::intptr_t, std::int32_t)>(
        dlsym(plugin, "DBSync"));
    // The test and the plug-in work on the same default session, so a handle made here is known
    // there.
    const auto handle = db::Session::defaultSession().handleFor(suite.connection());
    sync(0, handle, 0);
    // A count of 0 shows that the plug-in read and removed the row written at the start.
    EXPECT_EQ(suite.db().select("SELECT COUNT(*) FROM VESKA.VESKA_SESSION").rows[0][0].toInt(), 0);
    EXPECT_THROW(sync(0, handle + 16, 0), db::DatabaseError);
    reinterpret_cast<void (*)()>(dlsym(plugin, "LibExit"))();
    EXPECT_EQ(sharedWindows(), "") << "LibExit left shared windows";
    db::Session::defaultSession().releaseHandle(handle);
    // Unloading comes last, because sync and LibExit are code inside the plug-in.
    dlclose(plugin);
}

}  // namespace
