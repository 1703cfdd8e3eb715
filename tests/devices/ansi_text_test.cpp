// The code page of the devices, printers and label files, and the scale frames read in it.
#include "platform/io/ansi_text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "devices/scale_setup.h"

namespace veska {
namespace {

TEST(AnsiText, TextBecomesWindows1252AndAnythingOutsideAQuestionMark) {
    const std::vector<std::pair<QString, QByteArray>> cases = {
        {"AÇÃO", "A\xC7\xC3O"},
        {"CONTRAFILÉ 20º", "CONTRAFIL\xC9 20\xBA"},
        {"€ – “ok” ™ Ÿ", "\x80 \x96 \x93ok\x94 \x99 \x9F"},
        {"日本", "??"},
        {QString::fromUtf8("a\xF0\x9F\x90\x84z"), "a?z"},  // one character in two units
        {QString(QChar(0xD800)) + "x", "?x"},              // a lone surrogate
        {QString(QChar(0x0080)) + QChar(0x0081), "?\x81"},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(io::toAnsi(text), bytes) << text.toStdString();
}

TEST(AnsiText, EveryByteReadsBackAsItself) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = io::fromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.mid(0xC0, 4), "ÀÁÂÃ");
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x8D], QChar(0x008D));
    EXPECT_EQ(io::toAnsi(text), all);
}

// A scale whose stable mark is "É" sends the byte C9: the decoder set up from the
// workstation's parameters (text inside) compares it in the frame's code page.
TEST(AnsiText, AScaleMarkOutsideAsciiMatchesTheFramesByte) {
    devices::TParametrizacaoPeriferico p;
    p.CaracterEstab = "É";
    p.PosicoesInicioEstab = 1;
    p.PosicoesInicioPeso = 2;
    p.TamanhoString = 7;
    p.NumeroDecimais = 3;
    p.UtilizaEstabilizacaoBalanca = 1;
    devices::TBalanca balanca = devices::balancaDaEstacao(p);
    balanca.processarString(
        "\xC9"
        "0012500");
    EXPECT_DOUBLE_EQ(balanca.Peso(), 12.5);
    EXPECT_TRUE(balanca.PesoEstavel());
    balanca.processarString("I0012500");
    EXPECT_FALSE(balanca.PesoEstavel());
}

}  // namespace
}  // namespace veska
