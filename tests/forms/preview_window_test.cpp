/*
 * Drives the report preview through its own widgets: zoom list, page box, shortcuts and PDF
 * export. The fixture shows a demo report of 120 in an active window, and each test sends keys and
 * reads back the viewer's zoom or page. The last test goes through Execute instead, where a
 * scripted answer inspects the dialog while it is being shown.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "forms/demo_report.h"
#include "forms/preview_window.h"
#include "platform/ui/dialog_service.h"

using veska::forms::ListingReport;
using veska::forms::TF_Preview;

namespace {

class PreviewWindow : public ::testing::Test {
  protected:
    PreviewWindow() {
        preview.resize(800, 600);
        preview.setReport(report);
        preview.show();
        preview.activateWindow();
        // Focus and shortcuts work only in an active window, so the tests wait for it here.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&preview));
    }
    // Chooses a zoom with the keyboard, as the operator does.
    void chooseZoom(int zoom) {
        // The keys go straight to the list, so they still arrive after a choice has moved the
        // focus to the page box. Only one of the two loops runs, and the zoom constants must
        // follow the order of the entries.
        preview.cbZoom->setFocus();
        while (preview.cbZoom->currentIndex() < zoom) QTest::keyClick(preview.cbZoom, Qt::Key_Down);
        while (preview.cbZoom->currentIndex() > zoom) QTest::keyClick(preview.cbZoom, Qt::Key_Up);
    }

    // Declared before preview, so the report is destroyed after the window that shows it.
    ListingReport report = ListingReport::demo(120);
    TF_Preview preview;
};

}  // namespace

TEST_F(PreviewWindow, TamanhoNormalAndOneHundredPercentBothShowTheActualSize) {
    EXPECT_EQ(preview.ppViewer->zoomMode(), QPrintPreviewWidget::FitToWidth);
    EXPECT_EQ(preview.cbZoom->currentText(), "Largura da Página");
    chooseZoom(TF_Preview::TamanhoNormal);
    EXPECT_EQ(preview.cbZoom->currentText(), "Tamanho Normal");
    EXPECT_DOUBLE_EQ(preview.ppViewer->zoomFactor(), 1.0);
    EXPECT_EQ(preview.focusWidget(), preview.edtPagina);
    // Passing through 50% proves that the 1.0 checked next is set by the 100% entry and not left
    // over from "Tamanho Normal".
    chooseZoom(TF_Preview::Z50);
    EXPECT_DOUBLE_EQ(preview.ppViewer->zoomFactor(), 0.5);
    chooseZoom(TF_Preview::Z100);
    EXPECT_EQ(preview.cbZoom->currentText(), "100%");
    EXPECT_DOUBLE_EQ(preview.ppViewer->zoomFactor(), 1.0);
    EXPECT_EQ(preview.ppViewer->zoomMode(), QPrintPreviewWidget::CustomZoom);
}

TEST_F(PreviewWindow, ThePageBoxAndItsKeysMoveThroughThePages) {
    ASSERT_EQ(preview.ppViewer->pageCount(), 3);
    QTest::keyClick(&preview, Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(preview.focusWidget(), preview.edtPagina);
    EXPECT_TRUE(preview.Executed);
    QTest::keyClick(preview.edtPagina, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(preview.ppViewer->currentPage(), 3);
    EXPECT_EQ(preview.edtPagina->value(), 3);
    QTest::keyClick(preview.edtPagina, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(preview.ppViewer->currentPage(), 1);
    // With the old number selected, the typed 2 replaces it; otherwise it would be added to the 1
    // already in the box.
    preview.edtPagina->selectAll();
    QTest::keyClicks(preview.edtPagina, "2");
    QTest::keyClick(preview.edtPagina, Qt::Key_Return);
    EXPECT_EQ(preview.ppViewer->currentPage(), 2);
    EXPECT_EQ(preview.StatusBar->text(), "Página 2 de 3");
}

TEST_F(PreviewWindow, PageDownScrollsAndAtTheEndStaysOnTheLastPage) {
    QTest::keyClick(&preview, Qt::Key_G, Qt::ControlModifier);
    int pages = 1;
    // One press may scroll only part of a page, so the loop goes on until page 3 is reached; the
    // limit of 500 ends the test if it never is.
    for (int press = 0; press < 500 && preview.ppViewer->currentPage() < 3; ++press) {
        QTest::keyClick(preview.edtPagina, Qt::Key_PageDown);
        pages = std::max(pages, preview.ppViewer->currentPage());
    }
    EXPECT_EQ(pages, 3);
    QTest::keyClick(preview.edtPagina, Qt::Key_End);
    QTest::keyClick(preview.edtPagina, Qt::Key_PageDown);
    EXPECT_EQ(preview.ppViewer->currentPage(), 3);
}

TEST_F(PreviewWindow, ExportsEveryPageToPdf) {
    QTemporaryDir folder;
    const QString path = folder.filePath("relatorio.pdf");
    preview.exportPdf(path);
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The line break in the pattern keeps the page tree's "/Type /Pages" out of the count, leaving
    // one match for each page.
    EXPECT_EQ(bytes.count("/Type /Page\n"), 3);
}

TEST(PreviewExecute, ShowsTheReportModallyAndMaximised) {
    veska::ui::ScopedScriptedDialogs dialogScope;
    auto* scripted = dialogScope.get();
    int pages = 0;
    scripted->answer([&pages](QDialog* shown) {
        auto& preview = *static_cast<TF_Preview*>(shown);
        EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
        pages = preview.ppViewer->pageCount();
        return int(QDialog::Rejected);
    });
    auto report = ListingReport::demo(10);
    TF_Preview preview;
    preview.Execute(report);
    // Stops here if no dialog was recorded, because the next lines read element 0.
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_EQ(scripted->shown()[0].className, "veska::forms::TF_Preview");
    EXPECT_EQ(scripted->shown()[0].caption, "Visualização");
    EXPECT_EQ(pages, 1);
}
