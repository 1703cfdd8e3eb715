/*
 * Checks how Translate turns an exception into a window. Text holding the upper-case CTB_ONLINE
 * marker leads to the list of accounting inconsistencies taken from the pending rows, and other
 * errors show readable text in TF_Erro while the raw text is kept aside. Scripted answers read the
 * window while it is shown, and the tests then count rows in the pending and the recorded table,
 * which must both be empty after an accounting error, even when showing the list fails.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "host/accounting_inconsistencies.h"
#include "host/error_window.h"
#include "platform/db/session.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/language.h"
#include "tests/support/suite_fixture.h"

using veska::host::TF_Erro;
using veska::host::TF_ProcessarContabilizacaoInconsistencia;
using veska::ui::ScriptedDialogs;

namespace {

class ErrorWindow : public ::testing::Test {
  protected:
    // A table name cannot be a bind variable, so it is joined into the statement; pass fixed names
    // only.
    std::int64_t count(const std::string& table) {
        return suite.db().select("SELECT COUNT(*) FROM " + table).rows[0][0].toInt();
    }
    // What the database's online accounting leaves pending in the session.
    void addPending(int empresa, const std::string& data, const std::string& especie,
                    const std::string& descricao) {
        // The date is joined into the text as DD/MM/YYYY and the rest is bound; the key comes from
        // the species, so "NF" gives "K-NF".
        veska::db::Binds b;
        b.set("empresa", empresa);
        b.set("especie", especie);
        b.set("descricao", descricao);
        suite.db().execute(
            "INSERT INTO VESKA_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, "
            "DOCUMENTO, DESCRICAO_ERRO) VALUES (:empresa, TO_DATE('" +
                data + "', 'DD/MM/YYYY'), 'K-' || :especie, :especie, 'NF 10', :descricao)",
            b);
    }

    veska::test::SuiteFixture suite;
    veska::ui::ScopedScriptedDialogs dialogScope;
    ScriptedDialogs* scripted = dialogScope.get();
    // Declared last, so the database and the dialog script exist before the window and outlive it.
    TF_Erro window;
};

// An error's text as raised, and the text the operator should see for it.
struct PlainCase {
    const char* raw;
    const char* shown;
};

// Errors that are not the accounting's: the database's readable text in the error window.
TEST_F(ErrorWindow, PlainErrorsShowTheDatabaseTextAndKeepTheRawText) {
    // The first case swaps the database's wording for a stored message; the second only loses its
    // "ORA-20000: " prefix. Its marker is in lower case, so it must not count as an accounting
    // error.
    const PlainCase cases[] = {
        {"ORA-00001: unique constraint (VESKA.PK_LOTE) violated",
         "Registro já cadastrado. Verifique os dados informados."},
        {"ORA-20000: ctb_online: período fechado", "ctb_online: período fechado"},
    };
    // A witness row: had either error been taken for the accounting's, it would be gone by the
    // end.
    addPending(1, "01/03/2026", "NF", "pendente");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        QString memo;
        scripted->answer([&](QDialog* dialog) {
            memo = dialog->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
            QTest::mouseClick(dialog->findChild<QPushButton*>("SpeedButton1"), Qt::LeftButton);
            return dialog->result();
        });
        window.Translate(std::runtime_error(c.raw));
        EXPECT_EQ(memo, QString::fromUtf8(c.shown));
        EXPECT_EQ(window.sMensagemTecnica, QString::fromUtf8(c.raw));
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    ASSERT_EQ(scripted->shown().size(), 2u);
    for (const auto& shown : scripted->shown()) {
        EXPECT_EQ(shown.className, "veska::host::TF_Erro");
        EXPECT_EQ(shown.caption, "Mensagem");
    }
    // The lower-case marker did not touch the accounting.
    EXPECT_EQ(count("VESKA_FIS.INCONSISTENCIA_PENDENTE"), 1);
    EXPECT_EQ(count("VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
}

TEST_F(ErrorWindow, AnUnreadableErrorShowsItsRawTextWithoutRaising) {
    // Without this connection the readable text cannot be fetched, so the raw text has to serve
    // and no second error may escape.
    veska::db::Session::defaultSession().removeConnection("Data_Base");
    QString memo;
    scripted->answer([&](QDialog* dialog) {
        memo = dialog->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        return int(QDialog::Accepted);
    });
    EXPECT_NO_THROW(window.Translate(std::runtime_error("ORA-03113: end-of-file on channel")));
    EXPECT_EQ(memo, "ORA-03113: end-of-file on channel");
    EXPECT_EQ(scripted->shown().size(), 1u);
}

TEST_F(ErrorWindow, TechnicalInformationGoesToTheClipboardAndEnterCloses) {
    veska::db::Binds b;
    // The stored message is matched by its fragment "ORA-20090", which occurs in the error raised
    // below. Its plain line break must reach the clipboard as "\r\n".
    b.set("mensagem", std::string("Lote bloqueado.\nProcure o supervisor."));
    suite.db().execute(
        "INSERT INTO VESKA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, TRECHO, MENSAGEM) "
        "VALUES (90, 'ORA-20090', :mensagem)",
        b);
    // Emptied first, so text left by an earlier test cannot satisfy the comparison.
    QGuiApplication::clipboard()->clear();
    scripted->answer([&](QDialog* dialog) {
        // Triggered while the window is up, because the copied text includes the message on
        // display.
        window.CopiarInformacoesTecnicas->trigger();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        // Return is sent to the read-out box itself, which must pass it on as OK and close the
        // window.
        QTest::keyClick(dialog->findChild<QPlainTextEdit*>("Memo1"), Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
        return dialog->result();
    });
    window.Translate(std::runtime_error("ORA-20090: lote 12"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf8("****** Mensagem Exibida ******\r\n"
                                "Lote bloqueado.\r\n"
                                "Procure o supervisor.\r\n"
                                "\r\n"
                                "****** Mensagem Técnica ******\r\n"
                                "ORA-20090: lote 12\r\n"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(ErrorWindow, AccountingErrorListsTheInconsistenciesAndForgetsThem) {
    const std::string longText(300, 'x');
    // Inserted out of order on purpose: the list sorts by date and then by species, so CP and RC
    // of 01/03 come before NF of 02/03. Rows of both companies are listed.
    addPending(1, "02/03/2026", "NF", "segunda");
    addPending(1, "01/03/2026", "RC", longText);
    addPending(2, "01/03/2026", "CP", "mesma data, outra espécie");
    QStringList firstColumn, total;
    int descriptionLength = 0;
    scripted->answer([&](QDialog* dialog) {
        auto* grid = dialog->findChild<QTableWidget*>("Grid");
        for (int row = 0; row < grid->rowCount(); ++row)
            firstColumn << grid->item(row, 3)->text() + " " + grid->item(row, 1)->text();
        // Row 1 is the RC entry, whose 300 characters are cut to 250 in the grid.
        descriptionLength = int(grid->item(1, 5)->text().size());
        total << dialog->findChild<QLabel*>("lblTotal")->text();
        return int(QDialog::Accepted);
    });
    window.Translate(std::runtime_error("ORA-20001: CTB_ONLINE: conta inexistente"));
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_EQ(scripted->shown()[0].className,
              "veska::host::TF_ProcessarContabilizacaoInconsistencia");
    EXPECT_EQ(scripted->shown()[0].caption, QString::fromUtf8("Inconsistências Contábeis"));
    EXPECT_EQ(firstColumn, QStringList({"CP 01/03/2026", "RC 01/03/2026", "NF 02/03/2026"}));
    EXPECT_EQ(descriptionLength, 250);
    EXPECT_EQ(total, QStringList{"Total:3"});
    EXPECT_EQ(count("VESKA_FIS.INCONSISTENCIA_PENDENTE"), 0);
    EXPECT_EQ(count("VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
}

TEST_F(ErrorWindow, AccountingErrorWithoutInconsistenciesShowsNothing) {
    // The marker alone is enough to select the accounting path; with no pending rows there is
    // nothing to list, and no error window takes its place.
    window.Translate(std::runtime_error("CTB_ONLINE"));
    EXPECT_TRUE(scripted->shown().empty());
}

TEST_F(ErrorWindow, AccountingIsCleanedUpWhenShowingTheListFails) {
    addPending(1, "01/03/2026", "NF", "pendente");
    // The answer throws while the list is being shown, which stands for a window that fails. The
    // exception must reach the caller, but only after both tables are emptied.
    scripted->answer([](QDialog*) -> int { throw std::runtime_error("janela perdida"); });
    EXPECT_THROW(window.Translate(std::runtime_error("ORA-20001: CTB_ONLINE")), std::runtime_error);
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_EQ(scripted->shown()[0].className,
              "veska::host::TF_ProcessarContabilizacaoInconsistencia");
    EXPECT_EQ(count("VESKA_FIS.INCONSISTENCIA_PENDENTE"), 0);
    EXPECT_EQ(count("VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
}

// When the accounting cannot even be recorded, the operator learns why in the error window.
TEST_F(ErrorWindow, AFailureRecordingTheAccountingShowsInTheErrorWindow) {
    addPending(1, "01/03/2026", "NF", "pendente");
    // Without its target table the pending rows cannot be recorded, so Translate must report that
    // new failure instead of the original error.
    suite.db().execute("DROP TABLE VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO");
    EXPECT_NO_THROW(window.Translate(std::runtime_error("ORA-20001: CTB_ONLINE")));
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_EQ(scripted->shown()[0].className, "veska::host::TF_Erro");
    // The technical text names the dropped table, which shows it belongs to the recording failure.
    EXPECT_TRUE(window.sMensagemTecnica.contains("INCONSISTENCIA_CONTABILIZACAO"))
        << window.sMensagemTecnica.toStdString();
}

TEST_F(ErrorWindow, TextsFollowTheActiveLanguage) {
    // Created before the language changes, so it has to update texts it has already set.
    TF_ProcessarContabilizacaoInconsistencia list;
    {
        // Lives only inside this block; once it is gone the windows must return to Portuguese.
        veska::ui::LanguageDispatcher language;
        language.setActiveLanguage(3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        EXPECT_EQ(window.CopiarInformacoesTecnicas->text(), "Copy technical information");
        EXPECT_EQ(list.windowTitle(), "Accounting Inconsistencies");
        EXPECT_EQ(list.Grid->horizontalHeaderItem(3)->text(), "Kind");
    }
    // The dispatcher's end also leaves events waiting, and the texts change back only when these
    // are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(list.windowTitle(), QString::fromUtf8("Inconsistências Contábeis"));
    EXPECT_EQ(list.lblTotal->text(), "Total:0");
}

TEST(AccountingInconsistencies, CompanyAndPeriodAreTheServersOfToday) {
    veska::test::SuiteFixture suite;
    suite.db().execute(
        "INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Frigorífico "
        "Sul')");
    // The company is set in the session before the window is built, because the window takes its
    // name and period from the server.
    suite.db().execute("BEGIN VESKA.PKG_VESKA.SET_EMPRESA(3); END;");
    TF_ProcessarContabilizacaoInconsistencia window;
    const auto today = suite.db().select("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL");
    const std::string date = today.rows[0][0].toString();
    // Both ends of the period are today by the server's clock, not the workstation's, so the
    // expected date is read from the database too.
    EXPECT_EQ(window.sPeriodoContabil, date + " a " + date);
    // The name is shown in capitals, accented letters included: "Frigorífico Sul" becomes
    // "FRIGORÍFICO SUL".
    EXPECT_EQ(window.sEmpresaContabil, "FRIGORÍFICO SUL");
}

}  // namespace
