/*
 * Prints the list of accounting inconsistencies and inspects the preview that opens. Rows go into
 * the table first, reopenList then loads them into the window, and a click on the print button
 * brings up the preview, where the scripted answer counts pages or exports a PDF.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "forms/preview_window.h"
#include "host/accounting_inconsistencies.h"
#include "platform/ui/dialog_service.h"
#include "tests/support/suite_fixture.h"

using veska::forms::TF_Preview;
using veska::host::TF_ProcessarContabilizacaoInconsistencia;
using veska::ui::ScriptedDialogs;

namespace {

class AccountingReport : public ::testing::Test {
  protected:
    // The species is bound once and used twice, also to form the key: "NF" gives "K-NF". Rows of
    // one species therefore share a key.
    void addInconsistency(const std::string& especie, const std::string& descricao) {
        veska::db::Binds b;
        b.set("especie", especie);
        b.set("descricao", descricao);
        suite.db().execute(
            "INSERT INTO VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
            "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (1, TO_DATE('01/03/2026', 'DD/MM/YYYY'), "
            "'K-' || :especie, :especie, 'NF 10', :descricao)",
            b);
    }

    veska::test::SuiteFixture suite;
    veska::ui::ScopedScriptedDialogs dialogScope;
    ScriptedDialogs* scripted = dialogScope.get();
};

TEST_F(AccountingReport, PrintShowsTheListedRowsInThePreview) {
    addInconsistency("NF", "conta inexistente");
    // A description of 300 characters must not push the three rows onto a second page.
    addInconsistency("RC", std::string(300, 'x'));
    addInconsistency("CP", "centro de custo bloqueado");
    TF_ProcessarContabilizacaoInconsistencia window;
    window.reopenList();
    EXPECT_EQ(window.B_Imprime->parentWidget(), window.ToolBar1);
    EXPECT_EQ(window.B_Imprime->toolTip(), QString::fromUtf8("Imprimir o relatório"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("inconsistencias.pdf");
    int pages = 0;
    scripted->answer([&](QDialog* dialog) {
        // The cast to a reference throws if some other dialog was opened, so a wrong window cannot
        // pass unnoticed.
        auto& preview = dynamic_cast<TF_Preview&>(*dialog);
        pages = preview.ppViewer->pageCount();
        // Exported from within the answer, while the preview is still being shown.
        preview.exportPdf(pdf);
        return int(QDialog::Accepted);
    });
    window.B_Imprime->click();
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_EQ(scripted->shown()[0].className, "veska::forms::TF_Preview");
    EXPECT_EQ(pages, 1);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// Rows past a page go on to the next pages; the total follows the last row.
TEST_F(AccountingReport, ManyRowsTakeMorePages) {
    for (int row = 0; row < 150; ++row) addInconsistency("NF", "linha " + std::to_string(row));
    TF_ProcessarContabilizacaoInconsistencia window;
    window.reopenList();
    // Starts at 0, so the test also fails when no preview appears.
    int pages = 0;
    scripted->answer([&](QDialog* dialog) {
        pages = dynamic_cast<TF_Preview&>(*dialog).ppViewer->pageCount();
        return int(QDialog::Accepted);
    });
    window.B_Imprime->click();
    EXPECT_GT(pages, 1);
}

}  // namespace
