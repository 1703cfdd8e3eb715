/*
 * Checks where the settings folder is created and when its PORT.INI may be used. The first test
 * redirects the environment to temporary folders and looks at the resulting paths and modes. The
 * others open a scale port on a pseudo-terminal through the PORT.INI written in the fixture's
 * set-up, then compare the baud rate, the dialogs shown and the file's bytes. The baud rate tells
 * whether the file was read: 4800 comes from the file, while other values were there before.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <iostream>

#include "devices/ports.h"
#include "platform/io/serial_port.h"
#include "port_test_support.h"

using namespace veska::devices;
using veska::io::SerialPort;
using veska::test::PtyPair;
using veska::test::VariavelAmbiente;

namespace {

// The mask drops the file type bits and keeps the permissions with the setuid, setgid and sticky
// bits, so a stray special bit also fails a comparison with 0700.
mode_t modeOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray conteudo(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fresh settings folder is the account's own: in its run-time folder, else in its home.
TEST(SettingsFolder, AFreshFolderIsCreatedForThisAccountOnly) {
    QTemporaryDir runtime, home;
    {
        VariavelAmbiente xdg("XDG_RUNTIME_DIR", runtime.path().toStdString());
        EXPECT_EQ(PastaConfiguracao(), runtime.path().toStdString() + "/MIRABENT/");
        EXPECT_EQ(modeOf(runtime.path() + "/MIRABENT"), 0700u);
    }
    // An empty variable counts as no run-time folder, so the path falls back to the home folder,
    // where both created levels must be private.
    VariavelAmbiente xdg("XDG_RUNTIME_DIR", "");
    VariavelAmbiente casa("HOME", home.path().toStdString());
    EXPECT_EQ(PastaConfiguracao(), home.path().toStdString() + "/.veska/MIRABENT/");
    EXPECT_EQ(modeOf(home.path() + "/.veska"), 0700u);
    EXPECT_EQ(modeOf(home.path() + "/.veska/MIRABENT"), 0700u);
}

// A PORT.INI that maps COM7 to the test's scale and sets 4800 baud.
class SettingsFolderTrust : public ::testing::Test, public veska::test::PortFixtureBase {
  protected:
    void SetUp() override {
        map("COM7", scale.device());
        // QSettings writes its pending values when it is destroyed, so the file is on disk once
        // set-up returns.
        QSettings ini(portFile(), QSettings::IniFormat);
        ini.setValue("Porta/Velocidade", 4800);
    }
    // The folder function returns a trailing slash; it is cut off here.
    QString folder() const { return QString::fromStdString(PastaConfiguracao()).chopped(1); }
    // The scale's port from PORT.INI alone, as a workstation without parameters has it.
    bool openScale() {
        TParametrizacaoPeriferico p;
        p.PortaComunicacao = "COM7";
        return ConfiguraPortaBalanca(&port, p);
    }

    PtyPair scale;
    SerialPort port;
};

TEST_F(SettingsFolderTrust, APrivateFolderAndFileAreRead) {
    ASSERT_TRUE(openScale());
    EXPECT_EQ(port.settings().baudRate, 4800);
    EXPECT_TRUE(dialogs().shown().empty());
}

struct Refusal {
    const char* name;
    mode_t folderMode, fileMode;
    bool otherOwner;  // the folder belongs to another account
    const char* warning;
};

// What another account could write, or owns, is neither read nor written: the map and the
// settings are ignored, the port is not found and the operator is told why.
TEST_F(SettingsFolderTrust, AFolderOrFileOthersControlIsRefusedWithAWarningAndNotRead) {
    const Refusal cases[] = {
        {"folder 0777", 0777, 0600, false, "\" pode ser alterada por outros usuários."},
        {"file with group write", 0700, 0620, false, "\" pode ser alterado por outros usuários."},
        {"folder of another account", 0700, 0600, true, "\" pertence a outro usuário."},
    };
    const QByteArray iniAntes = conteudo(portFile());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only root can give a folder away, so this case is skipped for other accounts.
        if (c.otherOwner && ::geteuid() != 0) {
            std::cout << "not run as root: the folder cannot be given to another account\n";
            continue;
        }
        // Both modes and the owner are set in every case that runs, so nothing carries over from
        // the case before.
        ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), c.folderMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(portFile()).constData(), c.fileMode), 0);
        const uid_t owner = c.otherOwner ? 4321 : ::geteuid();
        ASSERT_EQ(::chown(QFile::encodeName(folder()).constData(), owner, ::getegid()), 0);
        const std::size_t before = dialogs().shown().size();
        // A value unlike the file's 4800 makes an unwanted read visible.
        port.settings().baudRate = 9600;

        EXPECT_FALSE(openScale());
        EXPECT_EQ(port.settings().baudRate, 9600) << "the settings were read";
        // Two messages are expected in order: the refusal, then the missing port. The assertion
        // also guards the indexing below.
        ASSERT_EQ(dialogs().shown().size(), before + 2);
        const auto& refusal = dialogs().shown()[before];
        EXPECT_EQ(refusal.kind, veska::ui::MessageKind::Warning);
        EXPECT_TRUE(refusal.text.contains(c.warning)) << refusal.text.toStdString();
        EXPECT_TRUE(refusal.text.contains("PORT.INI não será lido nem gravado"));
        EXPECT_TRUE(dialogs().shown()[before + 1].text.contains("\"COM7\" não existe"));

        GravaConfiguracaoPorta(port, "", "PORT.INI");
        EXPECT_EQ(conteudo(portFile()), iniAntes) << "the file was written";
    }
}

}  // namespace
