/*
 * Drives the readers of several scale models and checks what they show, accept or refuse. The
 * readers work on a shared WeighingState, which the tests set up and inspect, and report to a
 * WeighingView, replaced here by one that records its calls. A packet is given either to one
 * model's reader, to Despacha, which chooses the reader from the parameters, or to the serial and
 * network entry points in front of them. Acceptance builds up over several packets, so the order
 * and number of calls matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/scale_readers.h"
#include "platform/db/format_settings.h"

using veska::devices::RetornaValor;
using veska::devices::ScaleReaders;
using veska::devices::TestaReal;
using veska::devices::WeighingState;
using veska::devices::WeighingView;

namespace {

const std::string STX(1, '\x02');
const std::string ETX(1, '\x03');

// Keeps what the readers showed, in order.
class TelaGravada : public WeighingView {
  public:
    void exibePeso(double peso, std::string_view formato) override {
        exibidos.push_back(peso);
        // Copied into a string, because the view passed in may not outlive the call.
        ultimoFormato = formato;
    }
    void rearmaPesagem(double peso) override { rearmados.push_back(peso); }
    // Keeps a total and the latest verdict apart: a later refusal clears liberada but leaves
    // aceitas as it was.
    void aceitaLeitura() override {
        ++aceitas;
        liberada = true;
    }
    void recusaLeitura() override { liberada = false; }
    void confirmaPesagem() override { ++confirmacoes; }
    void mostraErro(const std::string& mensagem) override { erros.push_back(mensagem); }

    std::vector<double> exibidos;
    std::vector<double> rearmados;
    std::string ultimoFormato;
    int aceitas = 0;
    bool liberada = false;
    int confirmacoes = 0;
    std::vector<std::string> erros;
};

// A station weighing a product, with the number format the station sets for the scale.
class Readers : public ::testing::Test {
  protected:
    Readers() {
        auto formato = antes;
        formato.decimalSeparator = '.';
        formato.thousandSeparator = ',';
        veska::db::setFormatSettings(formato);
        // The readers show nothing while weighing is off, and those that need a product show
        // nothing when the description is "-". The fixture starts with both conditions met so that
        // a test can take one away.
        e.pesagemAtiva = true;
        e.Nova_Pesagem = true;
        e.descricaoProduto = "COSTELA";
        e.detalhesProdutoAbertos = true;
        e.limite_peso = 5.0;
    }
    ~Readers() override { veska::db::setFormatSettings(antes); }

    // Gives the framing, marks and decimals that the Libra Tek and Digitron tests also start from.
    void toledo() {
        e.parametrizado = true;
        e.parametroPeriferico.Balanca = "TOLEDO";
        e.parametroPeriferico.CaracterInicio = 2;
        e.parametroPeriferico.CaracterFim = 3;
        e.parametroPeriferico.CaracterEstab = "E";
        e.parametroPeriferico.CaracterOsc = "O";
        e.parametroPeriferico.NumeroDecimais = 3;
    }
    // STX, one byte, the status mark, a blank and six digits, ETX.
    static std::string quadroToledo(char status, const std::string& seisDigitos) {
        // With status 'E' and "003001" this is a stable 3.001, as three decimals are configured.
        return STX + "x" + status + " " + seisDigitos + ETX;
    }

    // Initialised before the constructor body changes the process-wide format, so it holds the
    // format to restore.
    veska::db::FormatSettings antes = veska::db::formatSettings();
    WeighingState e;
    TelaGravada tela;
    // Declared after e and tela because members are built in the order of declaration and this one
    // is built from both.
    ScaleReaders leitores{e, tela};
};

// In the second case the stray ETX and the unfinished "3." are passed over, and "2.0S" wins as the
// last body with both marks. Without a complete frame the result is empty.
TEST(RetornaValorTest, GivesTheBodyOfTheLastCompleteFrame) {
    struct Caso {
        std::string texto, esperado;
    } casos[] = {
        {STX + "1.0S" + ETX, "1.0S"},
        {"lixo" + ETX + STX + "1.0S" + ETX + STX + "2.0S" + ETX + STX + "3.", "2.0S"},
        {STX + "meio", ""},
        {"sem marcas", ""},
        {ETX + ETX + STX, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(RetornaValor(STX, ETX, c.texto), c.esperado) << c.texto;
}

TEST(TestaRealTest, FollowsTheProcessDecimalSeparator) {
    const auto antes = veska::db::formatSettings();
    auto formato = antes;
    formato.decimalSeparator = '.';
    veska::db::setFormatSettings(formato);
    EXPECT_TRUE(TestaReal("12.340"));
    EXPECT_TRUE(TestaReal(" -1e3 "));
    EXPECT_FALSE(TestaReal("12,340"));
    EXPECT_FALSE(TestaReal("1,234.5"));  // no thousands separators
    EXPECT_FALSE(TestaReal(""));
    EXPECT_FALSE(TestaReal("."));
    // The same two texts change roles once the separator does, so a text is valid only for the
    // current format.
    formato.decimalSeparator = ',';
    veska::db::setFormatSettings(formato);
    EXPECT_TRUE(TestaReal("12,340"));
    EXPECT_FALSE(TestaReal("12.340"));
    veska::db::setFormatSettings(antes);
}

// The fixture leaves the scale without parameters here. Four equal readings would be enough to
// accept with "S"; with "I" each is shown but the counter stays at 0.
TEST_F(Readers, LiderWithoutSerialPortTreatsIAsOscillatingAndCountsNothing) {
    for (int i = 0; i < 4; ++i) leitores.LeituraLider(STX + "12.340I" + ETX);
    EXPECT_EQ(tela.exibidos, std::vector<double>(4, 12.34));
    EXPECT_EQ(tela.ultimoFormato, "#000.000");
    EXPECT_EQ(e.contador1, 0);
    EXPECT_EQ(tela.aceitas, 0);
}

TEST_F(Readers, LiderAcceptsOnTheFourthEqualStableReading) {
    for (int i = 0; i < 3; ++i) leitores.LeituraLider(STX + "12.340S" + ETX);
    EXPECT_EQ(tela.aceitas, 0);
    // The noise before STX must not break the run of equal readings. Accepting also resets the
    // counter and empties Linha, ready for the next weighing.
    leitores.LeituraLider("ruido" + STX + "12.340S" + ETX);
    EXPECT_EQ(tela.aceitas, 1);
    EXPECT_TRUE(tela.liberada);
    EXPECT_EQ(e.contador1, 0);
    EXPECT_EQ(e.Linha, "");
}

TEST_F(Readers, LiderCountsAWeightLeftOnTheScaleAsNothingUntilItIsCleared) {
    e.ligou = 1;
    for (int i = 0; i < 4; ++i) leitores.LeituraLider(STX + "12.000S" + ETX);
    EXPECT_EQ(e.ligou, 1);
    EXPECT_EQ(tela.aceitas, 0);
    EXPECT_DOUBLE_EQ(e.npeso4, 0.0);
    // Equal to limite_peso, this reading already brings ligou back to 0, after which 12.000 can be
    // counted from the start.
    leitores.LeituraLider(STX + "5.000S" + ETX);
    EXPECT_EQ(e.ligou, 0);
    for (int i = 0; i < 4; ++i) leitores.LeituraLider(STX + "12.000S" + ETX);
    EXPECT_EQ(tela.aceitas, 1);
}

TEST_F(Readers, LiderBelowTheLimitRestartsTheCountWhenLimitsAreChecked) {
    e.validaPesoMinimoMaximo = true;
    e.habilita_botao = 1;
    leitores.LeituraLider(STX + "12.000S" + ETX);
    // 4.000 is below the limit of 5.0, so the count begun by 12.000 is lost and the button is
    // disabled. The restart leaves 2.0 in nPeso2, not zero.
    leitores.LeituraLider(STX + "4.000S" + ETX);
    EXPECT_EQ(e.contador1, 0);
    EXPECT_EQ(e.habilita_botao, 0);
    EXPECT_DOUBLE_EQ(e.nPeso2, 2.0);
    EXPECT_FALSE(tela.liberada);
}

TEST_F(Readers, ToledoNeedsANetWeightAboveOneKiloWhenLimitsAreChecked) {
    toledo();
    e.validaPesoMinimoMaximo = true;
    e.limite_peso = 0.5;
    e.p_tara = 2.0;
    // 3.000 less the tare of 2.0 is exactly 1.000, which is not above one kilo. 3.001 leaves 1.001
    // and passes, but only once two equal samples are in. The limit of 0.5 is set low so that it
    // is not what refuses.
    for (int i = 0; i < 2; ++i) leitores.LeituraToledo(quadroToledo('E', "003000"));
    EXPECT_EQ(tela.aceitas, 0);
    leitores.LeituraToledo(quadroToledo('E', "003001"));
    EXPECT_EQ(tela.aceitas, 0);  // one sample of the new weight
    leitores.LeituraToledo(quadroToledo('E', "003001"));
    EXPECT_EQ(tela.aceitas, 1);
    // The weight shown is the gross one; the tare counts only in the check.
    EXPECT_DOUBLE_EQ(tela.exibidos.back(), 3.001);
}

TEST_F(Readers, ToledoOscillatingShowsAndReArmsButNeverAccepts) {
    toledo();
    leitores.LeituraToledo(quadroToledo('O', "001250"));
    EXPECT_EQ(tela.rearmados, std::vector<double>{1.25});
    EXPECT_FALSE(tela.liberada);
    EXPECT_EQ(e.contador2, 0);
}

TEST_F(Readers, ToledoZeroReArmsAndALetterInTheWeightIsSkipped) {
    toledo();
    e.Nova_Pesagem = false;
    leitores.LeituraToledo(quadroToledo('E', "000000"));
    EXPECT_TRUE(e.Nova_Pesagem);
    // Re-arming puts 3.0 in nPeso3, whereas a missing product clears the samples to 0.
    EXPECT_DOUBLE_EQ(e.nPeso3, 3.0);
    const auto exibidosAntes = tela.exibidos.size();
    leitores.LeituraToledo(quadroToledo('E', "00A000"));
    EXPECT_EQ(tela.exibidos.size(), exibidosAntes);
}

TEST_F(Readers, ReadersThatNeedAProductClearTheirSamplesWithoutOne) {
    toledo();
    e.nPeso1 = e.nPeso2 = e.nPeso3 = 7.0;
    e.descricaoProduto = "-";
    leitores.LeituraToledo(quadroToledo('E', "003001"));
    EXPECT_DOUBLE_EQ(e.nPeso1 + e.nPeso2 + e.nPeso3, 0.0);
    EXPECT_TRUE(tela.exibidos.empty());
}

TEST_F(Readers, NothingIsReadWhileWeighingIsOff) {
    toledo();
    e.pesagemAtiva = false;
    leitores.Despacha(quadroToledo('E', "003001"));
    // Switches from the reader chosen by model name to the generic one, so that both ways are seen
    // to be blocked.
    e.parametroPeriferico.TipoRotinaBalanca = "G";
    leitores.Despacha("0003001");
    EXPECT_TRUE(tela.exibidos.empty());
}

TEST_F(Readers, LibraTekReadsOnlyCutsOfTwentyFiveWithTheStableMark) {
    toledo();
    e.p_tara = 0.5;
    // Copy(packet, a + 1, b - 2) with a = 1: the 25 characters between the marks.
    const std::string corpo = "E" + std::string(17, ' ') + "002.500";
    ASSERT_EQ(corpo.size(), 25u);
    // Dropping the mark leaves 24 characters, and such a cut touches neither the screen nor the
    // samples.
    leitores.LeituraLibraTek(STX + corpo.substr(1) + ETX);  // 24: ignored entirely
    EXPECT_TRUE(tela.exibidos.empty());
    EXPECT_DOUBLE_EQ(e.nPeso1, 0.0);
    for (int i = 0; i < 2; ++i) leitores.LeituraLibraTek(STX + corpo + ETX);
    EXPECT_DOUBLE_EQ(tela.exibidos.back(), 2.5);
    // 2.5 less the tare of 0.5, while the screen above shows the full 2.5.
    EXPECT_DOUBLE_EQ(e.nPeso1, 2.0);  // samples are net of the tare
    EXPECT_EQ(tela.aceitas, 1);
}

TEST_F(Readers, DigitronTakesTheDigitsOfTheConfiguredField) {
    toledo();
    // Positions count from the start character as 1: the mark is at 2, and the seven characters
    // from 3 are "01.250 ", blank included.
    e.parametroPeriferico.PosicoesInicioEstab = 2;
    e.parametroPeriferico.PosicoesInicioPeso = 3;
    e.parametroPeriferico.TamanhoString = 7;
    // The cut starts at the start character: STX, mark, "01.250 ", ETX.
    const std::string estavel = STX + "E" + "01.250 " + ETX;
    for (int i = 0; i < 2; ++i) leitores.LeituraDigitron(estavel);
    EXPECT_DOUBLE_EQ(tela.exibidos.back(), 1.25);
    EXPECT_EQ(tela.aceitas, 1);

    // "M" is not the stable mark, so the reading re-arms the weighing with 1.75 and takes back the
    // earlier acceptance.
    leitores.LeituraDigitron(STX + "M" + "01.750 " + ETX);
    EXPECT_EQ(tela.rearmados.back(), 1.75);
    EXPECT_FALSE(tela.liberada);
}

TEST_F(Readers, GenericReaderAcceptsAStableWeightThroughTheDecoder) {
    e.parametroPeriferico.TipoRotinaBalanca = "G";
    e.balanca.setPosicaoInicioPeso(1);
    e.balanca.setTamanhoPeso(7);
    e.balanca.setCasasDecimaisPeso(3);
    e.balanca.setUtilizaEstabilizacaoBalanca(1);
    e.balanca.setPosicaoCaracterEstabilizacao(8);
    e.balanca.setCaracterPesoEstavel("E");
    // The eighth character is a blank instead of "E", so the decoder reports an unstable weight
    // and the reading is refused. The next frame has the mark and is accepted at once.
    leitores.Despacha("0002000 ");
    EXPECT_FALSE(tela.liberada);
    leitores.Despacha("0002000E");
    EXPECT_TRUE(tela.liberada);
    EXPECT_EQ(tela.ultimoFormato, "###0.000");

    e.Nova_Pesagem = false;
    // A zero weight re-arms the weighing even without the stable mark.
    leitores.Despacha("0000000 ");
    EXPECT_TRUE(e.Nova_Pesagem);
}

TEST_F(Readers, DispatchByModelNameTrimmedAndInAnyCase) {
    toledo();
    e.parametroPeriferico.Balanca = " toledo ";
    leitores.Despacha(quadroToledo('E', "003001"));
    EXPECT_EQ(tela.exibidos.size(), 1u);
    // No reader answers to this name, so the count of shown weights stays at 1.
    e.parametroPeriferico.Balanca = "BIZERBA";
    leitores.Despacha(quadroToledo('E', "003001"));
    EXPECT_EQ(tela.exibidos.size(), 1u);
}

TEST_F(Readers, SerialPacketsSetThePointAndConfirmForPrixScales) {
    toledo();
    auto virgula = veska::db::formatSettings();
    virgula.decimalSeparator = ',';
    // Starts from a comma to show that the serial entry point itself sets the point, and that it
    // stays set for the process afterwards.
    veska::db::setFormatSettings(virgula);
    e.parametroPeriferico.protocoloBalancaPrix = 1;
    leitores.ComDataPacketBalancaPacket(quadroToledo('E', "003001"));
    EXPECT_EQ(veska::db::formatSettings().decimalSeparator, '.');
    EXPECT_EQ(tela.confirmacoes, 1);
    // With pesoPadrao set the packet is ignored: neither the confirmations nor the shown weights
    // grow.
    e.pesoPadrao = true;
    leitores.ComDataPacketBalancaPacket(quadroToledo('E', "003001"));
    EXPECT_EQ(tela.confirmacoes, 1);
    EXPECT_EQ(tela.exibidos.size(), 1u);
}

TEST_F(Readers, NetworkTextIsAssembledIntoFramesBeforeDecoding) {
    e.parametroPeriferico.TipoRotinaBalanca = "G";
    e.balanca.setCaracterInicioString(2);
    e.balanca.setTamanhoBuffer(8);
    e.balanca.setPosicaoInicioPeso(1);
    e.balanca.setTamanhoPeso(7);
    e.balanca.setCasasDecimaisPeso(3);
    e.balanca.setUtilizaProtocoloPrt1(true);
    // The noise before the start character is dropped and "0001" waits as half of an
    // eight-character frame. The literal is split so that the digits are not read as part of the
    // hex escape.
    leitores.ssClientBalancaRead(
        "lixo\x02"
        "0001");
    EXPECT_TRUE(tela.exibidos.empty());
    // A piece that does not complete a frame already updates the last reading.
    EXPECT_GT(e.balanca.UltimaLeituraBalanca().value, 0.0);
    // Completes "0001500E", which is 1.5, and its trailing start character opens the next frame.
    leitores.ssClientBalancaRead("500E\x02");
    EXPECT_EQ(tela.exibidos, std::vector<double>{1.5});
    e.arquivo_balanca = "peso.txt";
    // These eight characters would complete that open frame as 2.0, but with arquivo_balanca set
    // the network text is not shown.
    leitores.ssClientBalancaRead("0002000E");
    EXPECT_EQ(tela.exibidos.size(), 1u);
}

}  // namespace
