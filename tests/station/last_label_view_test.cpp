/*
 * Sends label text to a file port, then reads the barcodes back out of the window that pictures
 * the last label. One label goes out before the station opens and a second while the picture
 * window is showing, so both the initial picture and its update are checked. Readings are gathered
 * inside the session and compared after it ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

#include "labels/printer_output.h"
#include "station/station_window.h"
#include "station_fixture.h"
#include "tests/labels/barcode_reader.h"

namespace veska::station {
namespace {

using test::ReadBarcode;
using ::testing::ElementsAre;

// Ctrl+I opens the picture of the last label sent to a printer, and it follows the next one.
TEST_F(StationTest, CtrlIShowsThePictureOfTheLastLabelPrinted) {
    const std::string porta = (suite.folder() / "porta.prn").string();
    const auto envia = [&](const std::string& caixa) {
        labels::EnviaTextoPorta("^XA^PW400^LL600^FO30,30^BY3^BCN,120,N^FD" + caixa + "^FS^XZ",
                                porta);
    };
    // Sent before the station exists, so the window must show a label that was printed earlier.
    envia("000000077001");
    // Declared outside the lambda because a failed ASSERT leaves only the lambda; the comparisons
    // below still run and then fail on an empty list.
    std::vector<ReadBarcode> primeira, segunda;
    entra("operador", 1, [&](TF_ImpressaoEtiquetas& e) {
        // As the operator works at it: the key goes to the station's control in focus.
        e.windowHandle()->requestActivate();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == e.windowHandle(); }));
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
        auto* janela = e.findChild<QDialog*>("dlgUltimaEtiquetaImpressa");
        ASSERT_TRUE(janela && janela->isVisible());
        auto* figura = janela->findChild<QLabel*>("imgUltimaEtiqueta");
        primeira = test::readBarcodes(figura->pixmap().toImage());
        envia("000000077002");
        // The window stays open and the same QLabel is polled, so only a refreshed picture ends
        // this wait.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return test::readBarcodes(figura->pixmap().toImage()) != primeira; }));
        segunda = test::readBarcodes(figura->pixmap().toImage());
    });
    EXPECT_THAT(primeira, ElementsAre(ReadBarcode{"CODE-128", "000000077001"}));
    EXPECT_THAT(segunda, ElementsAre(ReadBarcode{"CODE-128", "000000077002"}));
    EXPECT_THAT(erros, ::testing::IsEmpty());
}

}  // namespace
}  // namespace veska::station
