/*
 * Drives a scripted dialog service that answers windows and message boxes from prepared replies
 * and records what it was shown, then the swap of the service behind dialogs(), and last a real
 * message box. The scripted tests call their own service object and never wait for a user. The
 * real box blocks its caller inside messageBox(), so a timer started beforehand has to find the
 * box and press a button from the nested event loop. That test goes through dialogs() and relies
 * on the registry test having put the previous service back.
 */
#include "platform/ui/dialog_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <tuple>

#include "tests/ui/ui_test_support.h"

namespace veska::ui {
namespace {

// Turns the records into tuples so that a whole session compares with one ==, order included.
std::vector<std::tuple<QString, QString, QString>> shownOf(const ScriptedDialogs& service) {
    std::vector<std::tuple<QString, QString, QString>> shown;
    for (const auto& s : service.shown()) shown.emplace_back(s.className, s.caption, s.text);
    return shown;
}

TEST(ScriptedDialogs, AnswersWindowsAndMessageBoxesInOrderAndRecordsThem) {
    ScriptedDialogs service;
    bool visibleWhileAnswered = false;
    // A function as answer receives the window while execModal is running, and its return value
    // becomes the result. This is the only moment at which the test can see the window on screen.
    service.answer([&](QDialog* dialog) {
        visibleWhileAnswered = dialog->isVisible();
        return int(QDialog::Accepted);
    });
    service.answer(Yes);

    QInputDialog login;
    login.setWindowTitle("Login");
    EXPECT_EQ(service.execModal(login), QDialog::Accepted);
    EXPECT_TRUE(visibleWhileAnswered);
    // The window must be hidden again, yet keep its result, just as after a real modal run.
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(service.messageBox(MessageKind::Question, "Mensagem", "Confirma?", Yes | No), Yes);

    // With the script used up a window is rejected and a message box answered OK.
    QDialog other;
    other.setWindowTitle("Pré Etiqueta");
    EXPECT_EQ(service.execModal(other), QDialog::Rejected);
    EXPECT_EQ(service.messageBox(MessageKind::Warning, "Aviso", "Sem balança", Ok), Ok);

    // The two plain windows have no text to record, so their third field is empty; the fallback
    // answers are recorded like the scripted ones.
    const std::vector<std::tuple<QString, QString, QString>> expected{
        {"QInputDialog", "Login", ""},
        {"QMessageBox", "Mensagem", "Confirma?"},
        {"QDialog", "Pré Etiqueta", ""},
        {"QMessageBox", "Aviso", "Sem balança"},
    };
    EXPECT_EQ(shownOf(service), expected);
}

// Answers given by window serve whichever window matches, whenever it comes; the rest are
// served in order.
TEST(ScriptedDialogs, AnswersByClassCaptionOrTextWhateverTheOrderOfArrival) {
    ScriptedDialogs service;
    // An empty field of a DialogMatch accepts anything, so this one asks for the class alone and
    // the next for the caption alone.
    service.answer(DialogMatch{"QInputDialog", "", ""}, QDialog::Accepted);
    service.answer(DialogMatch{"", "Aviso", ""}, No);
    // The text only has to contain the given part: "balança" is found in the label "Sem balança
    // conectada" inside the window.
    service.answer(DialogMatch{"QDialog", "", "balança"}, 7);
    // This answer names no window, so it goes to the first one that no match claims, the
    // "Mensagem" box. The next unclaimed window, outra, then finds nothing left and is rejected.
    service.answer(Yes);

    QDialog semBalanca;
    auto* label = new QLabel("Sem balança conectada", &semBalanca);
    QDialog outra;
    QInputDialog login;
    EXPECT_EQ(service.messageBox(MessageKind::Question, "Mensagem", "Confirma?", Yes | No), Yes);
    EXPECT_EQ(service.execModal(outra), QDialog::Rejected) << "a window that matches nothing";
    EXPECT_EQ(service.execModal(semBalanca), 7);
    EXPECT_EQ(service.execModal(login), QDialog::Accepted);
    EXPECT_EQ(service.messageBox(MessageKind::Warning, "Aviso", "Sem papel", Yes | No), No);
    // Each answer by window serves once.
    label->setText("Sem balança outra vez");
    // The new text still contains "balança", but the answer 7 was spent on the first run, so the
    // fallback applies.
    EXPECT_EQ(service.execModal(semBalanca), QDialog::Rejected);
    // Four execModal calls and two message boxes; the rejected windows count too.
    EXPECT_EQ(service.shown().size(), 6u);
}

TEST(DialogServiceRegistry, InstalledServiceAnswersUntilThePreviousOneIsPutBack) {
    auto scripted = std::make_unique<ScriptedDialogs>();
    // Kept because ownership moves into the registry on the next line. The pointer stays valid to
    // the end of the test, since `removed` takes the service back.
    ScriptedDialogs* installed = scripted.get();
    auto previous = setDialogService(std::move(scripted));
    EXPECT_EQ(&dialogs(), installed);
    dialogs().messageBox(MessageKind::Information, "Mensagem", "Gravado", Ok);
    EXPECT_EQ(installed->shown().size(), 1u);
    auto removed = setDialogService(std::move(previous));
    EXPECT_EQ(removed.get(), installed);
    EXPECT_NE(&dialogs(), installed);
}

// Returns the first message box on screen, or null while there is none; hidden boxes are passed
// over.
QMessageBox* visibleMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->isVisible()) return box;
    }
    return nullptr;
}

// Runs `act` on the real message box once it is on screen.
void whenMessageBoxShown(std::function<void(QMessageBox&)> act) {
    // The timer outlives this call, so the lambda holds `act` by value. Whatever `act` itself
    // refers to must live until the box has been answered.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QMessageBox* box = visibleMessageBox()) {
            // Deletion is deferred because this lambda belongs to the timer's connection and is
            // still running. Stopping before `act` keeps another tick from acting on the box a
            // second time.
            poll->deleteLater();
            poll->stop();
            act(*box);
        }
    });
    poll->start(10);
}

// Sorted so that the comparison does not depend on the order in which the box lists its buttons.
QStringList buttonTexts(const QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) texts << button->text();
    texts.sort();
    return texts;
}

struct MessageBoxCase {
    int buttons;
    QStringList texts;  // sorted
    QString press;      // a button's text, or empty for Escape
    int result;
};

TEST(QtDialogs, MessageBoxShowsPortugueseButtonsAndReturnsThePressedOne) {
    // Escape has to give the declining button: No for Yes | No, Cancel for Ok | Cancel. With no
    // buttons requested the box shows a lone OK, and Escape returns Ok.
    const std::vector<MessageBoxCase> cases{
        {Yes | No, {"&Não", "&Sim"}, "&Sim", Yes},
        {Yes | No, {"&Não", "&Sim"}, "", No},
        {Ok | Cancel, {"Cancelar", "OK"}, "OK", Ok},
        {Ok | Cancel, {"Cancelar", "OK"}, "", Cancel},
        {0, {"OK"}, "", Ok},
    };
    for (const auto& c : cases) {
        QStringList shownTexts;
        QString caption;
        // Must be set up before messageBox(), which does not return until the box is closed. The
        // texts are copied out here because the box is gone by the time they are checked.
        whenMessageBoxShown([&](QMessageBox& box) {
            shownTexts = buttonTexts(box);
            caption = box.windowTitle() + "|" + box.text();
            const auto buttons = box.buttons();
            const auto pressed = std::find_if(buttons.begin(), buttons.end(),
                                              [&](auto* b) { return b->text() == c.press; });
            // An empty `press` equals no button's text, so the search runs to the end and Escape
            // is sent instead.
            if (pressed != buttons.end()) {
                (*pressed)->click();
            } else {
                QTest::keyClick(&box, Qt::Key_Escape);
            }
        });
        const int result =
            dialogs().messageBox(MessageKind::Question, "Mensagem", "Confirma?", c.buttons);
        EXPECT_EQ(result, c.result) << c.buttons << " " << c.press.toStdString();
        EXPECT_EQ(shownTexts, c.texts);
        EXPECT_EQ(caption, "Mensagem|Confirma?");
    }
}

}  // namespace
}  // namespace veska::ui
