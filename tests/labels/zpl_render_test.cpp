#include "labels/zpl/zpl_render.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "barcode_reader.h"
#include "labels/label_engine.h"
#include "labels/printer_output.h"
#include "layout_test_support.h"
#include "platform/io/ansi_text.h"

namespace veska::labels::zpl {
namespace {

using test::ReadBarcode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// The one label of a ZPL text at 203 dpi, the text wrapped in ^XA ... ^XZ.
QImage label(const std::string& fields, QStringList* warnings = nullptr) {
    const RenderedLabels rendered = renderZpl(QByteArray::fromStdString("^XA" + fields + "^XZ"));
    if (warnings) *warnings = rendered.warnings;
    return rendered.labels.size() == 1 ? rendered.labels.front() : QImage();
}

bool ink(const QImage& picture, int x, int y) {
    return picture.pixelColor(x, y) != Qt::white;
}

// The smallest rectangle holding every dot of ink.
QRect inkBounds(const QImage& picture) {
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (ink(picture, x, y)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A 40-dot capital text: its ink starts near the field's corner, never before it, and stays
// within the font's height.
struct Placed {
    const char* zpl;
    int left, top;      // the corner the ink must start at or just after
    int width, height;  // the box the ink must stay within
};

TEST(ZplPicture, TextStandsWhereItsOriginPutsIt) {
    const Placed cases[] = {
        {"^FO100,50^A0N,40,40^FDHHHH^FS", 100, 50, 140, 40},
        {"^LH30,20^FO70,30^A0N,40,40^FDHHHH^FS", 100, 50, 140, 40},  // label home adds
        {"^CF0,40,40^FO100,50^FDHHHH^FS", 100, 50, 140, 40},         // the default font
        {"^FO100,50^A0R,40,40^FDHHHH^FS", 100, 50, 40, 140},         // turned: down the label
        {"^FO100,50^A0N,40,80^FDHHHH^FS", 100, 50, 280, 40},         // twice as wide
    };
    for (const Placed& c : cases) {
        SCOPED_TRACE(c.zpl);
        const QRect bounds = inkBounds(label(c.zpl));
        EXPECT_GE(bounds.left(), c.left);
        EXPECT_LE(bounds.left(), c.left + 12);
        EXPECT_GE(bounds.top(), c.top);
        EXPECT_LE(bounds.top(), c.top + 12);
        EXPECT_LE(bounds.right(), c.left + c.width);
        EXPECT_LE(bounds.bottom(), c.top + c.height);
        EXPECT_GE(bounds.right(), c.left + c.width * 2 / 3);  // it is the whole text
    }
    // ^FT puts the baseline on the origin: capitals end just above it.
    const QRect typeset = inkBounds(label("^FT100,90^A0N,40,40^FDHHHH^FS"));
    EXPECT_NEAR(typeset.bottom(), 89, 1);
    EXPECT_NEAR(typeset.left(), 100, 6);
    // A field block centres its line within its width.
    const QRect centred = inkBounds(label("^FO0,100^FB812,1,0,C^A0N,40,40^FDHH^FS"));
    EXPECT_NEAR(centred.left() + centred.right(), 812, 4);
}

TEST(ZplPicture, AFieldBlockWrapsItsWordsAndKeepsItsLines) {
    const auto inkFor = [](const char* block, const char* text) {
        return inkBounds(
            label(std::string("^FO10,10^FB") + block + "^A0N,30,30^FD" + text + "^FS"));
    };
    const char* words = "HHHH HHHH HHHH HHHH";
    const QRect one = inkFor("300,1,10", words);
    const QRect two = inkFor("300,5,10", words);
    EXPECT_LE(two.right(), 310);
    EXPECT_EQ(two.bottom(), one.bottom() + 30 + 10);  // a second line, 10 dots below the first
    EXPECT_EQ(inkFor("800,3,0", "HH\\&HH").bottom(), one.bottom() + 30);
    EXPECT_EQ(inkFor("800,3,0", "HH HH").bottom(), one.bottom());
}

TEST(ZplPicture, GraphicsLandOnTheirDots) {
    const QImage frame = label("^FO10,20^GB30,40,2^FS");
    EXPECT_EQ(inkBounds(frame), QRect(10, 20, 30, 40));
    EXPECT_TRUE(ink(frame, 10, 40));
    EXPECT_TRUE(ink(frame, 11, 40));
    EXPECT_FALSE(ink(frame, 12, 40));                           // a 2-dot border, the inside empty
    EXPECT_TRUE(ink(label("^FO10,20^GB30,40,15^FS"), 25, 40));  // half as thick: filled

    // A reversed field inverts what lies beneath it.
    const QImage reversed = label("^FO10,20^GB30,40,40^FS^FO20,20^FR^GB40,40,40^FS");
    EXPECT_TRUE(ink(reversed, 15, 30));
    EXPECT_FALSE(ink(reversed, 30, 30));
    EXPECT_TRUE(ink(reversed, 50, 30));
    EXPECT_FALSE(ink(label("^FO10,20^GB30,40,40^FS^FO10,20^GB30,40,40,W^FS"), 25, 40));

    const QImage circle = label("^FO10,10^GC50,3,B^FS");
    const QRect round = inkBounds(circle);
    EXPECT_NEAR(round.left(), 10, 1);
    EXPECT_NEAR(round.width(), 50, 2);
    EXPECT_FALSE(ink(circle, 35, 35));
    EXPECT_TRUE(ink(label("^FO10,10^GD40,40,3,B,R^FS"), 11, 48));  // rising: starts low left
    EXPECT_FALSE(ink(label("^FO10,10^GD40,40,3,B,L^FS"), 11, 48));
}

struct Symbol {
    const char* zpl;
    ReadBarcode read;
};

TEST(ZplPicture, BarcodesReadBackAsTheirData) {
    const Symbol cases[] = {
        {"^FO40,40^BY3^BCN,120,Y,N,N^FD000000077001^FS", {"CODE-128", "000000077001"}},
        {"^FO40,40^BY2^BCR,120,N,N,N^FDCx-1>:23^FS", {"CODE-128", "Cx-123"}},
        {"^FO40,40^FH^BY2^BCN,100,N^FD_41_42C^FS", {"CODE-128", "ABC"}},
        {"^FO40,40^BY3^BEN,120,Y,N^FD789012345678^FS", {"EAN-13", "7890123456784"}},
        {"^FO40,40^BQN,2,5^FDQA,https://veska.example/caixa/77001^FS",
         {"QR-Code", "https://veska.example/caixa/77001"}},
        {"^FO40,40^BQN,2,5^FDMM,ACAIXA-7^FS", {"QR-Code", "CAIXA-7"}},
        {"^FO40,40^BY2^B3N,N,100,Y,N^FDCAIXA42^FS", {"CODE-39", "CAIXA42"}},
        {"^FO40,40^BY2^B2N,100,Y,N,N^FD12345670^FS", {"I2/5", "12345670"}},
    };
    for (const Symbol& c : cases) {
        SCOPED_TRACE(c.zpl);
        QStringList warnings;
        EXPECT_THAT(test::readBarcodes(label(c.zpl, &warnings)), ElementsAre(c.read));
        EXPECT_THAT(warnings, IsEmpty());
    }
}

TEST(ZplPicture, WhatItCannotDrawIsReportedAndTheRestIsDrawn) {
    QStringList warnings;
    const QImage picture = label(
        "^FO10,10^GB20,20,20^FS^ZZ5,5^FO50,10^GB20,20,20^FS^FO10,100^BEN,50^FDabc^FS", &warnings);
    EXPECT_TRUE(ink(picture, 15, 15));
    EXPECT_TRUE(ink(picture, 55, 15));
    EXPECT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings.value(0).startsWith("^ZZ")) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.value(1).startsWith("^BE")) << warnings.join('\n').toStdString();

    const RenderedLabels open = renderZpl("^FO1,1^XA^FO1,1^GB5,5,5^FS");
    EXPECT_EQ(open.labels.size(), 1u);
    EXPECT_EQ(open.warnings.size(), 2);  // a field before the label, and no ^XZ
}

TEST(ZplPicture, EachLabelOfAJobIsAPictureOfItsSizeAndResolution) {
    const RenderedLabels job = renderZpl("^XA^PW400^LL300^XZ^XA^XZ", 300);
    ASSERT_EQ(job.labels.size(), 2u);
    EXPECT_EQ(job.labels[0].size(), QSize(400, 300));
    EXPECT_EQ(job.labels[1].size(), QSize(1200, 1800));  // 4 by 6 inches
    EXPECT_NEAR(job.labels[0].dotsPerMeterX() * 0.0254, 300, 0.5);
    EXPECT_EQ(stackLabels(job.labels).height(), 300 + 1800 + 16);
}

// Garbage, cut commands and values beyond every bound: warnings, a bounded picture, no fault
// (the tests run under AddressSanitizer and UndefinedBehaviorSanitizer).
TEST(ZplPicture, HostileTextIsSafe) {
    const char* texts[] = {
        "",
        "^",
        "~",
        "^XA",
        "^XA^FO-5,99999999^A0N,0,0^FDx^FS^A^FDy^XZ",
        "^XA^PW99999999^LL-1^LH-3,-3^XZ",
        "^XA^BY0,9,0^BCN,0^FD^FS^BEN,10^FD1^FS^BQN,2,0^FD^FS^BXN,0^FD^FS^B3^FD^FS^XZ",
        "^XA^BQN,2,10^FDHM,B9999^FS^BQ^FDQ,^FS^XZ",
        "^XA^FH^FD_4_^FS^FH_^FD__zz_^XZ",
        "^XA^FB0,0,0^FD\\&\\&^FS^FB1,9999,-9999,J^A0N,8000,8000^FDa b c^FS^XZ",
        "^XA^GB0,0,0,X,99^FS^GC0,0^FS^GD99999,1,0,B,Q^FS^FR^FR^GC4095,4095^FS^XZ",
        "^XA^CI28^FD\xff\xfe\xc3^FS^CI99^FD\x81^FS^XZ",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const RenderedLabels rendered = renderZpl(text, 600);
        for (const QImage& picture : rendered.labels) {
            EXPECT_LE(picture.width(), 8 * 600);
            EXPECT_LE(picture.height(), 12 * 600);
        }
    }
    std::mt19937 random(19);
    const std::string alphabet = "^~XAZFOTDSBYCEQ23GHRL0N,_\\&@ 9\n";
    for (int round = 0; round < 200; ++round) {
        std::string text;
        for (int i = 0; i < 120; ++i) text += alphabet[random() % alphabet.size()];
        renderZpl(QByteArray::fromStdString(text), 203);
    }
}

// The demo plant's templates filled with known values: every barcode reads back as the value
// its field was filled with, at every resolution, and every command is drawn.
TEST(ZplPicture, DemoTemplatesAtEveryResolutionReadBackAsFilled) {
    test::SuiteFixture suite(test::SuiteFixtureOptions{.demoPlant = true});
    const auto rows = suite.db()
                          .select(
                              "SELECT ID_LAYOUT_EXP, LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300dpi, "
                              "LAYOUT_ETIQUETA_600dpi FROM VESKA_VEN.LAYOUT_EXP "
                              "WHERE LAYOUT_ETIQUETA IS NOT NULL ORDER BY ID_LAYOUT_EXP")
                          .rows;
    ASSERT_GE(rows.size(), 5u);  // box, second copy, rejected box, pallet, pre-labels
    // Realistic values where a barcode prints them, the marker's name elsewhere.
    const std::map<QString, QString> values = {{"NUMERO_CAIXA", "000000077001"},
                                               {"CODIGO_BARRAS", "0000010010000000123"},
                                               {"NUMERO_PECAS", "12"},
                                               {"ID_PALLET", "4711"}};
    const auto fill = [&](QString zpl) {
        static const QRegularExpression marker("<<(?:UNICODE )?(\\w+)>>");
        for (QRegularExpressionMatch m = marker.match(zpl); m.hasMatch(); m = marker.match(zpl)) {
            const auto value = values.find(m.captured(1));
            zpl.replace(m.capturedStart(), m.capturedLength(),
                        value != values.end() ? value->second : m.captured(1).toLower());
        }
        return zpl;
    };
    const QRegularExpression barcodeData("\\^B[CE23QX][^^]*\\^FD([^^]*)\\^FS");
    const int resolutions[] = {203, 300, 600};
    int barcodes = 0;
    for (const auto& row : rows) {
        for (int column = 1; column <= 3; ++column) {
            if (row[column].isNull()) continue;
            SCOPED_TRACE("layout " + row[0].toString() + " at " +
                         std::to_string(resolutions[column - 1]) + " dpi");
            const QString zpl = fill(QString::fromStdString(row[column].toString()));
            std::vector<ReadBarcode> filled;
            for (const auto& m : barcodeData.globalMatch(zpl))
                filled.push_back({"CODE-128", m.captured(1).toStdString()});
            barcodes += static_cast<int>(filled.size());

            const RenderedLabels rendered = renderZpl(io::toAnsi(zpl), resolutions[column - 1]);
            ASSERT_EQ(rendered.labels.size(), 1u);
            EXPECT_THAT(test::readBarcodes(rendered.labels.front()),
                        UnorderedElementsAreArray(filled));
            EXPECT_THAT(rendered.warnings, IsEmpty());
        }
    }
    EXPECT_GE(barcodes, 12);  // boxes, second copies, rejected boxes, pallets, pre-labels
}

// The label engine prints a demo box through the field-based layout and the template at 600
// dpi; the picture of what reached the port carries the box's number.
TEST(ZplPicture, DemoBoxLabelsFromTheEngineCarryTheBoxNumber) {
    test::SuiteFixture suite(test::SuiteFixtureOptions{.demoPlant = true});
    test::VariavelAmbiente estacao("ClientName", "ESTACAO-LIDER");
    test::VariavelAmbiente temporaria("TMPDIR", suite.folder().string());
    test::MensagensOperador mensagens;
    suite.db().setPackageVariable("VESKA.PKG_VESKA.V_EMPRESA", 1);
    suite.db().execute(
        "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
        "PESO, QUANTIDADE, DATA_PRODUCAO, DATA_VALIDADE) VALUES (500, '000000077001', 1, 12.5, 4, "
        "TO_DATE('05/03/2024', 'DD/MM/YYYY'), TO_DATE('04/04/2024', 'DD/MM/YYYY'))");
    const std::string porta = (suite.folder() / "porta.prn").string();
    const auto picture = [&](double layout, int dpi) {
        TEtiqueta etq;
        etq.idLayoutImpressao = layout;
        etq.numeroCaixa = "000000077001";
        etq.idLoteEntrada = 500.0;
        etq.portaImpressora = porta;
        TGeraEtiquetaTesteira motor(etq, false);
        EXPECT_TRUE(motor.ImprimeLayout(false));
        return renderZpl(QByteArray::fromStdString(test::leArquivo(porta)), dpi);
    };
    const ReadBarcode box{"CODE-128", "000000077001"};
    const RenderedLabels fields = picture(2, 203);
    ASSERT_EQ(fields.labels.size(), 1u);
    EXPECT_THAT(test::readBarcodes(fields.labels.front()), ElementsAre(box));
    EXPECT_THAT(fields.warnings, IsEmpty());
    suite.db().execute("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET RESOLUCAO_IMPRESSORA_ZEBRA = '3'");
    const RenderedLabels fine = picture(1, 600);
    ASSERT_EQ(fine.labels.size(), 1u);
    EXPECT_EQ(fine.labels.front().size(), QSize(2436, 3654));
    EXPECT_THAT(test::readBarcodes(fine.labels.front()), ElementsAre(box));
    EXPECT_THAT(mensagens.mostradas(), IsEmpty());
}

// The printer simulator keeps the picture of a job beside it before it names the job.
TEST(ZplPicture, PrinterSimulatorKeepsAPictureBesideEachJob) {
    QTemporaryDir folder;
    QProcess printer;
    printer.start(VESKA_SIM_PATH, {"printer", "--listen", "127.0.0.1:0", "--out", folder.path(),
                                   "--png", "--dpi", "300"});
    const auto line = [&] {
        while (!printer.canReadLine())
            if (!printer.waitForReadyRead(10000)) return QString();
        return QString::fromUtf8(printer.readLine()).trimmed();
    };
    const QString started = line();  // "printer on 127.0.0.1:PORT keeping jobs in DIR"
    ASSERT_TRUE(started.startsWith("printer on ")) << printer.readAllStandardError().toStdString();
    const std::string port =
        "tcp://127.0.0.1:" + started.section(' ', 2, 2).section(':', 1).toStdString();
    EnviaTextoPorta("^XA^FO20,20^BY2^BCN,80,N^FDCAIXA 7^FS^XZ", port);
    EXPECT_TRUE(line().startsWith("job 0001.zpl"));
    const QImage picture(folder.filePath("0001.png"));
    EXPECT_EQ(picture.width(), 1200);
    EXPECT_THAT(test::readBarcodes(picture), ElementsAre(ReadBarcode{"CODE-128", "CAIXA 7"}));
    printer.kill();
    printer.waitForFinished();
}

}  // namespace
}  // namespace veska::labels::zpl
