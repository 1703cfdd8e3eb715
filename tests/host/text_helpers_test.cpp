/*
 * Tests the text helpers, which work without a database connection, and the name of the
 * workstation. AlternaTrechosSQL changes the text of a query object that is never opened. The
 * terminal name comes from the variable ClientName, or from the computer's name when that value is
 * not usable.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

#include "host/text_helpers.h"
#include "host/workstation.h"
#include "platform/db/utf8_text.h"

using namespace veska::host;

namespace {

TEST(TextHelpers, HexDigitsAreLittleEndianUtf16) {
    EXPECT_EQ(HexParaTexto("41004200"), "AB");
    EXPECT_EQ(HexParaTexto("e700E300"), "çã");                // either case of letters
    EXPECT_EQ(HexParaTexto("410042000"), "AB");               // odd trailing digit ignored
    // The bytes 3D D8 and 00 DE give the units D83D and DE00, which together are the one character
    // U+1F600, four bytes in UTF-8.
    EXPECT_EQ(HexParaTexto("3dd800de"), "\xF0\x9F\x98\x80");  // a surrogate pair
    EXPECT_EQ(HexParaTexto(""), "");
    EXPECT_THROW(HexParaTexto("4G00"), std::invalid_argument);
}

TEST(TextHelpers, ReplacementIsNeverScannedAgain) {
    EXPECT_EQ(SubstituiTexto("a:b:c", ":", "::"), "a::b::c");
    // Each of the three letters is replaced once, giving six; scanning the replacement again would
    // never end.
    EXPECT_EQ(SubstituiTexto("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(SubstituiTexto("Aa", "a", "x"), "Ax");  // case-sensitive
}

TEST(TextHelpers, ValueAfterTheEqualsSign) {
    EXPECT_EQ(ValorAposIgual("COD=12345"), "12345");
    // The value is cut to 22 characters.
    EXPECT_EQ(ValorAposIgual("X=" + std::string(30, '7')), std::string(22, '7'));
    // Without an equals sign the whole text is the value, cut to the same length.
    EXPECT_EQ(ValorAposIgual("123456789012345678901234567890"), "1234567890123456789012");
    // Only the first equals sign separates.
    EXPECT_EQ(ValorAposIgual("a=b=c"), "b=c");
}

TEST(TextHelpers, SwitchableSqlSections) {
    veska::db::Query q;
    q.setSql("SELECT 1 FROM DUAL /*ORDEM(I)*/ WHERE X = :a /*ORDEM(F)*/");
    AlternaTrechosSQL(q, {"ORDEM"}, false);
    // Switched off, the section becomes one comment from the first marker to the last. The doubled
    // colon keeps :a from being taken as a parameter, and switching on restores it.
    EXPECT_EQ(q.sqlText(), "SELECT 1 FROM DUAL /*ORDEM(R) WHERE X = ::a ORDEM(R)*/");
    EXPECT_TRUE(q.paramNames().empty());
    AlternaTrechosSQL(q, {"ORDEM"}, false);  // already off: unchanged
    EXPECT_EQ(q.sqlText(), "SELECT 1 FROM DUAL /*ORDEM(R) WHERE X = ::a ORDEM(R)*/");
    AlternaTrechosSQL(q, {"NENHUM", "ORDEM"}, true);  // missing markers are skipped
    EXPECT_EQ(q.sqlText(), "SELECT 1 FROM DUAL /*ORDEM(I)*/ WHERE X = :a /*ORDEM(F)*/");
    EXPECT_EQ(q.paramNames(), std::vector<std::string>{"A"});
}

TEST(TextHelpers, ConditionalVariant) {
    EXPECT_EQ(SeVariant(1, "s", "n").toString(), "s");
    EXPECT_EQ(SeVariant(false, "s", "n").toString(), "n");
}

TEST(Workstation, ClientNameOrComputerName) {
    // Zero-filled and passed one byte short, so the name ends in a zero even if gethostname cuts
    // it.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    // The computer's name is expected in upper case and with at most 15 characters.
    const std::string computer = veska::db::utf8Upper(std::string(host).substr(0, 15));
    struct Case {
        const char* client;
        std::string expected;
    } cases[] = {{"abc", computer},         {"Console", computer}, {"MS Sans Serif", computer},
                 {"  ", computer},          {"pc?01", computer},   {"caixa01", "CAIXA01"},
                 {" balanca2 ", "BALANCA2"}};
    for (const auto& c : cases) {
        setenv("ClientName", c.client, 1);
        EXPECT_EQ(NomeTerminal(), c.expected) << c.client;
    }
    unsetenv("ClientName");
    EXPECT_EQ(NomeTerminal(), computer);
    EXPECT_EQ(PastaTemporaria().back(), '/');
}

}  // namespace
