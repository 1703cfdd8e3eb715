/*
 * Tests the standard message, the station's banner and the error sound that goes with them.
 * Scripted dialogs run a callback in place of a modal loop, and the callback presses a button or
 * key and hands back the dialog's result. An observer records each sound outcome, so no test has
 * to listen. Which outcome occurs depends on the file named by VESKA_ERROR_SOUND, which is set
 * before a window is built.
 */
#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/caption_panel.h"
#include "host/error_sound.h"
#include "host/standard_message.h"
#include "host/station_message.h"
#include "platform/ui/dialog_service.h"
#include "tests/support/wait.h"

using veska::host::ErrorSoundOutcome;
using veska::ui::ScriptedDialogs;

namespace {

// Scripted dialogs, and every sound step recorded; the sound file is `soundFile`.
class MessageWindows : public ::testing::Test {
  protected:
    MessageWindows() {
        useSoundFile(folder.filePath("Erro.wav"));  // absent until a test writes it
        // The observer keeps a pointer to this fixture, so it must be removed before the fixture
        // is destroyed.
        veska::host::setErrorSoundObserver(
            [this](ErrorSoundOutcome outcome, const QString&) { sounds.push_back(outcome); });
    }
    ~MessageWindows() override {
        veska::host::setErrorSoundObserver(nullptr);
        unsetenv("VESKA_ERROR_SOUND");
    }
    static void useSoundFile(const QString& path) {
        // The temporary byte array lives until setenv returns, and setenv makes its own copy of
        // the text.
        setenv("VESKA_ERROR_SOUND", path.toLocal8Bit().constData(), 1);
    }

    QTemporaryDir folder;
    veska::ui::ScopedScriptedDialogs dialogScope;
    // Taken from dialogScope, so it must be declared after it.
    ScriptedDialogs* scripted = dialogScope.get();
    std::vector<ErrorSoundOutcome> sounds;
};

TEST_F(MessageWindows, StandardMessageIsTrimmedWithOnlyOkAndSoundsWhenAsked) {
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound);
        sounds.clear();
        QString text;
        int fontSize = 0;
        bool onlyOk = false;
        // The texts and states are copied out here, while the dialog is being shown; the checks
        // after the call do not touch the dialog again.
        scripted->answer([&](QDialog* dialog) {
            auto* message = dialog->findChild<QLabel*>("lblMsg");
            text = message->text();
            fontSize = message->font().pointSize();
            // All three buttons exist in the dialog, so the test is about which of them are
            // visible.
            onlyOk = dialog->findChild<QPushButton*>("btnOk")->isVisible() &&
                     !dialog->findChild<QPushButton*>("btnSim")->isVisible() &&
                     !dialog->findChild<QPushButton*>("btnNao")->isVisible();
            QTest::mouseClick(dialog->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            return dialog->result();
        });
        // Blanks and line breaks at both ends go, while the break between the two sentences stays.
        veska::host::ExibeMensagemPadrao(" \r\n Balança sem peso.\nVerifique. \n ", 20, sound);
        EXPECT_EQ(text, QString::fromUtf8("Balança sem peso.\nVerifique."));
        EXPECT_EQ(fontSize, 20);
        EXPECT_TRUE(onlyOk);
        // The sound file does not exist in this test, so a requested sound is a beep; without the
        // request nothing is recorded at all.
        EXPECT_EQ(sounds, sound ? std::vector{ErrorSoundOutcome::Beeped}
                                : std::vector<ErrorSoundOutcome>{});
    }
    // Unlike the sounds, the shown dialogs are not cleared between rounds, so both are still
    // there.
    ASSERT_EQ(scripted->shown().size(), 2u);
    EXPECT_EQ(scripted->shown()[0].className, "veska::host::TF_MensagemPadrao");
    EXPECT_EQ(scripted->shown()[0].caption, "Mensagem");
}

struct StationCase {
    const char* name;
    bool question;  // Sim and Não; otherwise only OK (a refusal)
    int key;        // pressed when not 0
    // Object name of the button to click; null in the cases that press a key, where it is not
    // read.
    const char* button;
    int result;
};

// The station's banner answers Sim/OK with Accepted and Não/Esc with Rejected, and beeps on
// every show when the sound file is absent.
TEST_F(MessageWindows, StationMessageResultsAndItsSoundOnEveryShow) {
    const StationCase cases[] = {
        {"question, Sim", true, 0, "SpeedButton2", QDialog::Accepted},
        {"question, Não", true, 0, "SpeedButton3", QDialog::Rejected},
        {"question, Esc", true, Qt::Key_Escape, nullptr, QDialog::Rejected},
        {"refusal, OK", false, 0, "SpeedButton1", QDialog::Accepted},
        {"refusal, Esc", false, Qt::Key_Escape, nullptr, QDialog::Rejected},
    };
    // One window serves all the cases, so each round also shows that nothing from the round
    // before, such as a result or a hidden button, remains.
    veska::host::TF_ImpressaoEtiquetasMensagem window;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        // The caller sets the text and the visible buttons before each show; the window has no
        // separate mode for questions.
        window.Panel1->setCaption(c.question ? "Confirma o palete?" : "Caixa recusada!");
        window.SpeedButton1->setVisible(!c.question);
        window.SpeedButton2->setVisible(c.question);
        window.SpeedButton3->setVisible(c.question);
        scripted->answer([&](QDialog* dialog) {
            if (c.key)
                QTest::keyClick(dialog, Qt::Key(c.key));
            else
                QTest::mouseClick(dialog->findChild<QPushButton*>(c.button), Qt::LeftButton);
            // Click or key must already have closed the window here, before the result is read.
            EXPECT_FALSE(dialog->isVisible());
            return dialog->result();
        });
        EXPECT_EQ(veska::ui::dialogs().execModal(window), c.result);
        // Exactly one beep per round: the sound belongs to the showing, not only to the building
        // of the window.
        EXPECT_EQ(sounds, std::vector{ErrorSoundOutcome::Beeped});
    }
}

// A short WAV file of silence: 8 kHz, 8 bits, mono.
QByteArray silentWave() {
    // In 8-bit WAV data the samples are unsigned and 0x80 is the middle, which is silence. 800
    // samples at 8000 a second last a tenth of a second.
    const QByteArray samples(800, char(0x80));
    QByteArray wave;
    QDataStream out(&wave, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default, but the numbers of a RIFF file are little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    // Raw writing matters: the stream operator would put a length before the text and break the
    // header.
    out.writeRawData("RIFF", 4);
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header and the samples, here 36 + 800 = 836.
    out << quint32(36 + samples.size());
    out.writeRawData("WAVEfmt ", 8);
    // In order: length of the format chunk, PCM, one channel, samples per second, bytes per
    // second, bytes per sample frame, bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1)
        << quint16(8);
    out.writeRawData("data", 4);
    out << quint32(samples.size());
    out.writeRawData(samples.constData(), int(samples.size()));
    return wave;
}

// The player is enabled exactly when its file exists; then it plays instead of beeping.
TEST_F(MessageWindows, AnExistingSoundFileIsPlayed) {
    QFile file(folder.filePath("Erro.wav"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(silentWave());
    // Closing writes out what is buffered, so the player finds the complete file.
    file.close();
    useSoundFile(folder.path());  // a folder is no sound file
    veska::host::TF_ImpressaoEtiquetasMensagem onFolder;
    EXPECT_FALSE(onFolder.PlayerErro->Enabled());
    useSoundFile(file.fileName());
    veska::host::TF_ImpressaoEtiquetasMensagem window;
    EXPECT_TRUE(window.PlayerErro->Enabled());
    window.SomErro();
    EXPECT_EQ(sounds, std::vector{ErrorSoundOutcome::Played});
    // The file loads on a thread of Qt's; the window goes only after it has been read.
    auto* effect = window.PlayerErro->findChild<QSoundEffect*>();
    ASSERT_NE(effect, nullptr);
    // Ready and Error both mean that loading is over, which is all the test waits for.
    EXPECT_TRUE(veska::test::eventually(
        [&] {
            return effect->status() == QSoundEffect::Error ||
                   effect->status() == QSoundEffect::Ready;
        },
        "the sound file read"));
}

}  // namespace
