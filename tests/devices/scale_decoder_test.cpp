/*
 * Feeds frames of text to TBalanca and checks the weight, the stability and whether the last frame
 * was accepted. Each parameterized case names a set of settings, which decodificador copies into a
 * fresh decoder, and a list of frames given in order, since the outcome depends on the frames
 * before. The suites cover the plain fixed-position field, the mode with a sequence number and the
 * bracketed protocol. The tests after them cover bad frames, the process-wide decimal separator
 * and the station's own setup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/scale.h"
#include "devices/scale_setup.h"
#include "platform/db/format_settings.h"

using veska::devices::TBalanca;

namespace {

// The decoder's settings as a workstation would give them.
struct Ajustes {
    // Positions count from 1. With these defaults the first seven characters are the weight and
    // the last three of them its decimals, so "0005000" is 5.000.
    std::int16_t posicaoPeso = 1;
    std::int16_t tamanhoPeso = 7;
    std::int16_t casas = 3;
    std::int16_t usaMarca = 0;
    std::int16_t verificacoes = 0;
    std::int16_t posicaoMarca = 0;
    std::string marca;
    // With 0 the frame length is not checked; even an empty frame is accepted.
    std::int16_t tamanhoQuadro = 0;
    bool prix = false;
    std::int16_t formaEnvio = 0;
    std::int16_t inicioSequencia = 0;
    std::int16_t protocolo = 0;
};

// Builds a new decoder for each case, so no weight or repeat count carries over from another one.
TBalanca decodificador(const Ajustes& a) {
    TBalanca b;
    b.setPosicaoInicioPeso(a.posicaoPeso);
    b.setTamanhoPeso(a.tamanhoPeso);
    b.setCasasDecimaisPeso(a.casas);
    b.setUtilizaEstabilizacaoBalanca(a.usaMarca);
    b.setQuantidadeVerificacoesPeso(a.verificacoes);
    b.setPosicaoCaracterEstabilizacao(a.posicaoMarca);
    b.setCaracterPesoEstavel(a.marca);
    b.setTamanhoBuffer(a.tamanhoQuadro);
    b.setUtilizaProtocoloPrt1(a.prix);
    b.setFormaEnvioPeso(a.formaEnvio);
    b.setPosicaoInicioIndicadorPesagem(a.inicioSequencia);
    b.setProtocoloCapturaPeso(a.protocolo);
    return b;
}

struct Caso {
    const char* nome;
    Ajustes ajustes;
    std::vector<std::string> quadros;  // fed in order; the outcome is read after the last
    double peso;
    bool estavel;
    // Tells whether the last frame was accepted, which is not the same as having a readable
    // weight: "1A2345" leaves the old weight in place and still counts as accepted.
    bool processada;
};

// Names the case in GoogleTest's output instead of dumping the bytes of the structure.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class Decoder : public ::testing::TestWithParam<Caso> {};

TEST_P(Decoder, GivesWeightStabilityAndAcceptanceAfterTheLastFrame) {
    const Caso& c = GetParam();
    TBalanca b = decodificador(c.ajustes);
    for (const auto& q : c.quadros) b.processarString(q);
    EXPECT_DOUBLE_EQ(b.Peso(), c.peso);
    EXPECT_EQ(b.PesoEstavel(), c.estavel);
    EXPECT_EQ(b.StringProcessada(), c.processada);
}

// Each set of settings is the default one with a few changes.
Ajustes com(void (*muda)(Ajustes&)) {
    Ajustes a;
    muda(a);
    return a;
}

const Ajustes plano;
// The first frame only sets the weight, and three repeats must follow, so stability needs four
// equal frames.
const Ajustes repeticao = com([](Ajustes& a) { a.verificacoes = 3; });
// When the mark is in use it decides alone: one frame with "E" is stable at once, and five equal
// frames without it are not, although three repeats are also configured.
const Ajustes marca = com([](Ajustes& a) {
    a.usaMarca = 1;
    a.verificacoes = 3;
    a.posicaoMarca = 8;
    a.marca = "E";
});
// Seven digits, the mark at position 8 and ten more characters make the 18 of a whole frame.
const Ajustes quadro18 = com([](Ajustes& a) {
    a.usaMarca = 1;
    a.posicaoMarca = 8;
    a.marca = "E";
    a.tamanhoQuadro = 18;
});
const Ajustes prix = com([](Ajustes& a) { a.prix = true; });
// "<sequence> <weight>": the weight follows the blank after the sequence number.
const Ajustes sequencia = com([](Ajustes& a) {
    a.tamanhoPeso = 6;
    a.usaMarca = 1;
    a.formaEnvio = 1;
    a.inicioSequencia = 1;
});
// Here the absence of a "U" in the brackets is what makes a frame stable.
const Ajustes colchetes = com([](Ajustes& a) {
    a.usaMarca = 1;
    a.protocolo = 2;
});
const Ajustes colchetesRepeticao = com([](Ajustes& a) {
    a.verificacoes = 1;
    a.protocolo = 2;
});

// CR and LF are dropped before the field is cut: "01\r2,3\n45" becomes "012,345", and without its
// comma 12345 thousandths, or 12.345. A field that cannot be converted keeps the earlier weight,
// which therefore equals itself and counts as a repeat. A frame of the wrong length changes
// neither weight nor stability and is not accepted.
INSTANTIATE_TEST_SUITE_P(
    PlainMode, Decoder,
    ::testing::Values(
        Caso{"thousands comma dropped", plano, {"012,345"}, 12.345, false, true},
        Caso{"inner blank fails conversion", plano, {"0100000", "12.3 45"}, 100.0, false, true},
        Caso{"letter in field", plano, {"0100000", "1A2345"}, 100.0, false, true},
        Caso{"CR and LF inside the field", plano, {"01\r2,3\n45"}, 12.345, false, true},
        Caso{"field cut short", plano, {"12"}, 0.012, false, true},
        Caso{"empty frame keeps weight", plano, {"0100000", ""}, 100.0, false, true},
        Caso{"three equal are not enough",
             repeticao,
             {"0005000", "0005000", "0005000"},
             5.0,
             false,
             true},
        Caso{"four equal are stable",
             repeticao,
             {"0005000", "0005000", "0005000", "0005000"},
             5.0,
             true,
             true},
        Caso{"another weight resets the count",
             repeticao,
             {"0005000", "0005000", "0005000", "0005000", "0005001"},
             5.001,
             false,
             true},
        Caso{"bad field counts as a repeat",
             repeticao,
             {"0005000", "00x5000", "0005000", "0005000"},
             5.0,
             true,
             true},
        Caso{"mark absent never stable",
             marca,
             {"0005000 ", "0005000 ", "0005000 ", "0005000 ", "0005000 "},
             5.0,
             false,
             true},
        Caso{"mark present", marca, {"0005000E"}, 5.0, true, true},
        Caso{"mark position beyond the frame", marca, {"0005000"}, 5.0, false, true},
        Caso{"Prix makes every frame stable", prix, {"0002500"}, 2.5, true, true},
        Caso{
            "no checks and no mark: never stable", plano, {"0001000", "0001000"}, 1.0, false, true},
        Caso{"frame one short of the fixed length",
             quadro18,
             {"0004000E0123456789", "0009000E012345678"},
             4.0,
             true,
             false},
        Caso{"frame one too long", quadro18, {"0004000E01234567890"}, 0.0, false, false}));

// The first frame with a new number gives 0, and its weight is read only when the number comes
// again. A number that cannot be read is taken as no change, so "x 002000" goes straight to 2.0.
INSTANTIATE_TEST_SUITE_P(
    SequenceMode, Decoder,
    ::testing::Values(
        Caso{"new number starts a weighing at zero", sequencia, {"7 001500"}, 0.0, true, true},
        Caso{"same number reads the weight", sequencia, {"7 001500", "7 001500"}, 1.5, true, true},
        Caso{"next number starts again",
             sequencia,
             {"7 001500", "7 001500", "8 002000"},
             0.0,
             true,
             true},
        Caso{"unreadable number continues the weighing",
             sequencia,
             {"7 001500", "x 002000"},
             2.0,
             true,
             true}));

// The weight carries its own decimal point, so the configured number of decimals is not applied.
// Three equal frames are needed before the weight is taken over. Stability does not wait for that:
// after two good frames the weight is still 0 but already stable, while a malformed frame gives
// neither.
INSTANTIATE_TEST_SUITE_P(
    BracketProtocol, Decoder,
    ::testing::Values(
        Caso{"third equal frame accepted",
             colchetes,
             {"[12.345]", "[12.345]", "[12.345]"},
             12.345,
             true,
             true},
        Caso{"two equal frames are not", colchetes, {"[12.345]", "[12.345]"}, 0.0, true, false},
        Caso{"unstable mark in front",
             colchetes,
             {"[U12.345]\r\n", "[U12.345]\r\n", "[U12.345]\r\n"},
             12.345,
             false,
             true},
        // The repeat count compares with the weight held before the frame, which stays at
        // the old value until the check accepts: stability comes two frames later.
        Caso{"accepted but not yet repeated",
             colchetesRepeticao,
             {"[1.5]", "[1.5]", "[1.5]", "[1.5]"},
             1.5,
             false,
             true},
        Caso{"repeated once after acceptance",
             colchetesRepeticao,
             {"[1.5]", "[1.5]", "[1.5]", "[1.5]", "[1.5]"},
             1.5,
             true,
             true},
        Caso{"two points", colchetes, {"[1.2.3]"}, 0.0, false, false},
        Caso{"doubled brackets", colchetes, {"[[1.0]]"}, 0.0, false, false},
        Caso{"U inside", colchetes, {"[1U.0]"}, 0.0, false, false},
        Caso{"two Us", colchetes, {"[UU1.0]"}, 0.0, false, false}));

TEST(Decoder, ABadFrameKeepsTheWeightAndStabilityOfTheLastGoodOne) {
    TBalanca b = decodificador(quadro18);
    b.processarString("0004000E0123456789");
    ASSERT_TRUE(b.PesoEstavel());
    // The last of these is a good frame plus a line end, 20 characters instead of 18: the length
    // is compared before CR and LF are dropped.
    for (const char* ruim :
         {"", "0004000E", "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n", "0004000E0123456789\r\n"}) {
        b.processarString(ruim);
        EXPECT_DOUBLE_EQ(b.Peso(), 4.0) << ruim;
        EXPECT_TRUE(b.PesoEstavel()) << ruim;
        EXPECT_FALSE(b.StringProcessada()) << ruim;
    }
}

TEST(Decoder, BracketReadingFollowsTheProcessDecimalSeparator) {
    // The format settings belong to the whole process, so they are put back at the end. The checks
    // in between are EXPECTs, which let the test run on to that line.
    const auto antes = veska::db::formatSettings();
    for (char decimal : {',', '.'}) {
        auto formato = antes;
        formato.decimalSeparator = decimal;
        veska::db::setFormatSettings(formato);
        TBalanca b = decodificador(colchetes);
        // The frame holds a point under both separators, so the decoder has to adapt it before
        // converting. Three equal frames are needed for the weight to be accepted.
        for (int i = 0; i < 3; ++i) b.processarString("[0.250]");
        EXPECT_DOUBLE_EQ(b.Peso(), 0.25) << decimal;
    }
    veska::db::setFormatSettings(antes);
}

// The station's configuring step: a Prix workstation's weights count as stable without the
// stability mark; any other workstation waits for the mark.
TEST(ScaleSetup, APrixWorkstationWeighsStableWithoutTheMark) {
    veska::devices::TParametrizacaoPeriferico p;
    p.PosicoesInicioPeso = 1;
    p.TamanhoString = 7;
    p.NumeroDecimais = 3;
    p.UtilizaEstabilizacaoBalanca = 1;
    // Position 9 of "0012345 O" holds an "O", not the configured "E", so by the mark this frame is
    // unstable.
    p.PosicoesInicioEstab = 9;
    p.CaracterEstab = "E";
    // Only the value 1 selects Prix; 2 waits for the mark just as 0 does.
    for (const std::int16_t prix : {0, 1, 2}) {
        p.protocoloBalancaPrix = prix;
        TBalanca b = veska::devices::balancaDaEstacao(p);
        b.processarString("0012345 O");
        EXPECT_DOUBLE_EQ(b.Peso(), 12.345) << prix;
        EXPECT_EQ(b.PesoEstavel(), prix == 1) << prix;
    }
}

}  // namespace
