/*
 * Checks that LanguageDispatcher switches the texts QCoreApplication::translate() returns and
 * makes open windows set theirs again. The Portuguese source text is both the lookup key and the
 * result when no translation applies. Each test creates its own dispatcher, whose translation goes
 * away with it, so no language carries over into the next test.
 */
#include "platform/ui/language.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>

#include "tests/ui/ui_test_support.h"

namespace veska::ui {
namespace {

using testing::processEventsUntil;

// Looks the text up in the "veska" context. Qt returns the source text unchanged when no installed
// translation has it.
QString translated(const char* text) {
    return QCoreApplication::translate("veska", text);
}

// A window that sets its texts as every window of the library does: when built and again on
// each language change.
class CaptionedDialog : public QDialog {
  public:
    // The label is created in the initializer list because retranslate() already writes to it.
    CaptionedDialog() : label_(new QLabel(this)) { retranslate(); }
    QString labelText() const { return label_->text(); }

  protected:
    // Qt sends LanguageChange when a translator is installed or removed. The event still goes on
    // to QDialog, which does its own handling of changes.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) retranslate();
        QDialog::changeEvent(event);
    }

  private:
    void retranslate() {
        setWindowTitle(translated("Pré Etiqueta"));
        label_->setText(translated("Copiar informações técnicas"));
    }
    QLabel* label_;
};

TEST(LanguageDispatcher, SwitchingRetranslatesAShownWindow) {
    LanguageDispatcher dispatcher;
    CaptionedDialog dialog;
    dialog.show();

    dispatcher.setActiveLanguage(2);
    // The change reaches the window as an event, so the title is awaited. The label needs no wait
    // of its own, as retranslate() sets both in one call.
    EXPECT_TRUE(processEventsUntil([&] { return dialog.windowTitle() == "Pre Etiqueta"; }))
        << dialog.windowTitle().toStdString();
    EXPECT_EQ(dialog.labelText(), "Copiar información técnica");

    dispatcher.setActiveLanguage(1);
    EXPECT_TRUE(processEventsUntil([&] { return dialog.windowTitle() == "Pré Etiqueta"; }))
        << dialog.windowTitle().toStdString();
    EXPECT_EQ(dialog.labelText(), "Copiar informações técnicas");
}

// One requested number, the language that should then be active, and three sample texts in it.
struct LanguageCase {
    int requested;
    int active;
    QString mensagem;  // "Mensagem"
    QString sim;       // "&Sim"
    QString clock;     // the clock warning
};

TEST(LanguageDispatcher, EachNumberGivesItsLanguageAndAnyOtherPortuguese) {
    const std::vector<LanguageCase> cases{
        {1, 1, "Mensagem", "&Sim", "Data/hora do servidor é muito diferente do computador local."},
        {2, 2, "Mensaje", "&Sí",
         "La fecha/hora del servidor es muy diferente de la del equipo local."},
        {3, 3, "Message", "&Yes", "Server date/time is very different from the local computer."},
        {0, 1, "Mensagem", "&Sim", "Data/hora do servidor é muito diferente do computador local."},
        {4, 1, "Mensagem", "&Sim", "Data/hora do servidor é muito diferente do computador local."},
        {-2, 1, "Mensagem", "&Sim", "Data/hora do servidor é muito diferente do computador local."},
    };
    for (const auto& c : cases) {
        LanguageDispatcher dispatcher;
        // Gives 2 for requests 1 and 3, and 3 for 2, 0, 4 and -2. That always differs from the
        // expected language, so the second call has to make a real switch; otherwise 0, 4 and -2
        // could pass merely by leaving Portuguese in place.
        dispatcher.setActiveLanguage(3 - c.requested % 2);  // another language first
        dispatcher.setActiveLanguage(c.requested);
        // The number in force is reported, not the one asked for: after a request for 4 it is 1.
        EXPECT_EQ(dispatcher.activeLanguage(), c.active) << c.requested;
        EXPECT_EQ(translated("Mensagem"), c.mensagem) << c.requested;
        EXPECT_EQ(translated("&Sim"), c.sim) << c.requested;
        EXPECT_EQ(translated("Data/hora do servidor é muito diferente do computador local."),
                  c.clock)
            << c.requested;
    }
}

TEST(LanguageDispatcher, DestroyingItRemovesItsTranslation) {
    {
        LanguageDispatcher dispatcher;
        dispatcher.setActiveLanguage(3);
        ASSERT_EQ(translated("Fechar"), "Close");
    }
    // The block above ended the dispatcher's life, so the lookup falls back to the source text.
    EXPECT_EQ(translated("Fechar"), "Fechar");
}

}  // namespace
}  // namespace veska::ui
