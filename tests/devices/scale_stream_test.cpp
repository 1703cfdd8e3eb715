/*
 * Feeds raw byte strings to the scale's stream reader and checks which frames come out. The object
 * keeps unconsumed bytes between calls, so a call returns one complete frame, or an empty string
 * while none is ready. Each test sets up its own object through the helper, with no socket
 * involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "devices/scale.h"

using veska::devices::TBalanca;

namespace {

constexpr char kSTX = '\x02';

// A size of 0 selects the 25-byte default; the start character is not counted in it.
TBalanca rede(std::int16_t tamanhoQuadro = 0, std::int32_t inicio = kSTX) {
    TBalanca b;
    b.setTamanhoBuffer(tamanhoQuadro);
    b.setCaracterInicioString(inicio);
    return b;
}

TEST(NetworkStream, DefaultFrameOfTwentyFiveCompletesOnItsLastByte) {
    TBalanca b = rede();
    const std::string corpo = "  12.345 kg  ST  GS  0001";
    ASSERT_EQ(corpo.size(), 25u);
    EXPECT_EQ(b.geraStringLeitura(std::string(1, kSTX) + corpo.substr(0, 24)), "");
    EXPECT_EQ(b.geraStringLeitura(corpo.substr(24)), corpo);
    EXPECT_EQ(b.bytesAguardando(), 0u);
}

TEST(NetworkStream, JunkBeforeTheStartIsDroppedAndAFrameCanArriveInPieces) {
    TBalanca b = rede(6);
    EXPECT_EQ(b.geraStringLeitura("xx\r\n"), "");
    // The literal is split because a hex escape would also take the digits after it.
    EXPECT_EQ(b.geraStringLeitura("y\x02"
                                  "00"),
              "");
    EXPECT_EQ(b.bytesAguardando(), 3u);  // the start character and what follows it
    EXPECT_EQ(b.geraStringLeitura("1234"), "001234");
}

TEST(NetworkStream, TwoFramesInOneReadComeOutOneByOne) {
    TBalanca b = rede(4);
    EXPECT_EQ(b.geraStringLeitura("\x02"
                                  "1111\x02"
                                  "2222"),
              "1111");
    // An empty read adds nothing but hands out the frame still buffered.
    EXPECT_EQ(b.geraStringLeitura(""), "2222");
    EXPECT_EQ(b.geraStringLeitura(""), "");
}

TEST(NetworkStream, JunkWithoutStartKeepsOnlyTheNewestTwoHundredBytes) {
    TBalanca b = rede();
    EXPECT_EQ(b.geraStringLeitura(std::string(300, 'x')), "");
    EXPECT_EQ(b.bytesAguardando(), 200u);
    for (int i = 0; i < 100; ++i) b.geraStringLeitura(std::string(1000, 'y'));
    EXPECT_EQ(b.bytesAguardando(), 200u);
    // A frame still arrives after the junk.
    EXPECT_EQ(b.geraStringLeitura("\x02" + std::string(25, '7')), std::string(25, '7'));
}

TEST(NetworkStream, NoStartCharacterConfiguredNeverYieldsAFrame) {
    TBalanca b = rede(4, 0);
    // The explicit length 10 (1+4+1+4) keeps the NULs; a plain C string would end at the first
    // one.
    EXPECT_EQ(b.geraStringLeitura(std::string("\0"
                                              "1234\0"
                                              "5678",
                                              10)),
              "");
    EXPECT_EQ(b.geraStringLeitura(std::string(400, '\0')), "");
    EXPECT_LE(b.bytesAguardando(), 200u);
}

}  // namespace
