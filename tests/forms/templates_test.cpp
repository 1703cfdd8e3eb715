/*
 * Checks what windows built on the two form templates inherit: how Enter and Esc behave, how the
 * buttons close the window, and how texts follow the language. Controls fills a template with
 * three boxes and activates it, so the tests can send real keys and look at the focus. The two
 * templates differ on Enter in a multi-line box: the single form adds a line, the filter moves on.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "forms/filter_form.h"
#include "forms/single_form.h"
#include "platform/ui/language.h"

using veska::forms::TF_Single_Form5;
using veska::forms::TFilter5;

namespace {

// A template window with two single-line boxes and a multi-line one, shown and active.
template <typename Window>
struct Controls {
    // The boxes are added in the order first, second, notes, which the focus tests rely on. Adding
    // them to the layout makes its panel their parent, and the panel then deletes them.
    Controls() {
        auto* column = static_cast<QVBoxLayout*>(window.Panel_Client->layout());
        for (QWidget* control : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                                 static_cast<QWidget*>(notes)}) {
            column->addWidget(control);
        }
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    Window window;
    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    QPlainTextEdit* notes = new QPlainTextEdit;
};

}  // namespace

TEST(SingleForm, EnterMovesToTheNextControlButStaysANewLineInAMultiLineBox) {
    Controls<TF_Single_Form5> form;
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_Return);
    EXPECT_EQ(form.window.focusWidget(), form.second);
    form.notes->setFocus();
    // Typing "a" first shows that Return adds to the text, giving "a\n", and does not replace it.
    QTest::keyClicks(form.notes, "a");
    QTest::keyClick(form.notes, Qt::Key_Return);
    EXPECT_EQ(form.window.focusWidget(), form.notes);
    EXPECT_EQ(form.notes->toPlainText(), "a\n");
}

TEST(SingleForm, EscPressesSairWhichClosesTheWindow) {
    Controls<TF_Single_Form5> form;
    EXPECT_EQ(form.window.B_Sair->text(), "&Sair");
    EXPECT_EQ(form.window.B_Sair->toolTip(), "Fechar a tela");
    EXPECT_EQ(form.window.B_Sair->size(), QSize(70, 26));
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_Escape);
    EXPECT_FALSE(form.window.isVisible());
}

TEST(FilterTemplate, OkAndCancelEndTheEditInProgressThenCloseWithTheirResult) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancela");
        Controls<TFilter5> dialog;
        dialog.first->setFocus();
        QTest::keyClicks(dialog.first, "12");
        // A click from code does not move the focus, so the edit has to be ended by the dialog
        // itself; the count of 1 also rules out a second signal while closing.
        QSignalSpy edited(dialog.first, &QLineEdit::editingFinished);
        (ok ? dialog.window.SpeedButton2 : dialog.window.SpeedButton1)->click();
        EXPECT_EQ(edited.count(), 1);
        EXPECT_EQ(dialog.window.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(dialog.window.isVisible());
    }
}

TEST(FilterTemplate, EnterMovesOnEvenFromAMultiLineBoxAndNeverPressesOk) {
    Controls<TFilter5> dialog;
    dialog.second->setFocus();
    QTest::keyClick(dialog.second, Qt::Key_Return);
    EXPECT_EQ(dialog.window.focusWidget(), dialog.notes);
    QTest::keyClick(dialog.notes, Qt::Key_Return);
    // An empty box shows that Return was taken for moving on and never reached the text.
    EXPECT_TRUE(dialog.notes->toPlainText().isEmpty());
    EXPECT_TRUE(dialog.window.isVisible());
}

TEST(Templates, TextsFollowTheLanguage) {
    veska::ui::LanguageDispatcher language;
    TF_Single_Form5 form;
    language.setActiveLanguage(3);
    // Delivers the waiting language events at once, since no event loop runs here; without it the
    // old texts would still show.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(form.B_Sair->text(), "E&xit");
    EXPECT_EQ(form.B_Sair->toolTip(), "Close the screen");
    EXPECT_EQ(form.windowTitle(), "<Insert a Title>");
    EXPECT_EQ(QCoreApplication::translate("veska", "Data Inválida!\n\rFormato válido : DD/MM/AAAA"),
              "Invalid Date!\n\rValid format : DD/MM/YYYY");
    language.setActiveLanguage(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(form.B_Sair->text(), "&Sair");
}
