/*
 * Loads the settings of a weighing workstation from the database and checks how three sources are
 * layered: the scale item's value first, then the workstation's row, then the scale model's. The
 * fixture writes one row for each source plus a network item, and the tests call
 * CarregaParametrosPeriferico with a company, a workstation name and an item id, where 0 asks for
 * the default item. Two plain tests cover the text and number conversions without a database, and
 * the last one reads the workstations of the demo data.
 */
#include <gtest/gtest.h>

#include "devices/device_parameters.h"
#include "devices/number_text.h"
#include "tests/support/suite_fixture.h"

using namespace veska::devices;

namespace {

// A workstation "BAL01" of company 1 with its own scale settings and two scale items: the
// default one (a Toledo that overrides the port, the stop bits and the decimals) and a
// network scale without a model.
class DeviceParameters : public ::testing::Test {
  protected:
    // The test framework builds a new fixture object for each test, so SetUp inserts its rows
    // again before each one and the tests that update or delete rows do not depend on each other's
    // order.
    veska::test::SuiteFixture suite;

    void SetUp() override {
        // The ids tie the rows together: model 3 is named by item 20, and items 20 and 21 both
        // point at workstation row 10. Changing one of these ids means changing the others and the
        // expected ids below.
        exec(
            "INSERT INTO VESKA_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA, "
            "FORMA_ENVIO_PESO, POSICAO_INICIO_SEQ_PESAGEM, TAMANHO_SEQ_PESAGEM) "
            "VALUES (3, 'toledo', 't', 1, 4, 5)");
        // Several values are stored in a form the loader does not return as is: 'com1' is in lower
        // case, 'ES' and 'OX' have two characters and 2.7 has a fraction. The first test expects
        // upper case, a single character and a whole number.
        exec(
            "INSERT INTO VESKA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, "
            "ESTACAO, BALANCA, PORTA, BITS_SEGUNDOS, BITS_DADOS, BITS_PARADA, PARIDADE, "
            "CONTROLE_FLUXO, CARACTER_ESTAB, CARACTER_ZERADA, NUMERO_DECIMAIS, SLEEP, "
            "VARIACAO_VERIFICACAO_PESO, UTILIZA_ESTABILIZACAO_BALANCA, "
            "UTILIZA_ESTABILIZACAO_BALANCAO, PORTA_LEITOR, STRING_INICIO_LEITOR, "
            "STRING_FIM_LEITOR, PARIDADE_LEITOR, USA_SPOOL_IMPRESSAO_ETIQUETA, "
            "PORTA_IMPRESSORA_1, EQUIP_CLAS_PORTA, EQUIP_CLAS_BITS_PARADA, "
            "EQUIP_CLAS_INICIO_LOMBO, TERMINAL_DIF) "
            "VALUES (10, 1, 'BAL01', 'lider', 'com1', 9600, 8, 1, 'nenhum', 'hardware', "
            "'ES', 'OX', 2, 50, 2.7, 0, 0, 'com4', '[', ']', 'ímpar', 1, 'LPT1', 'com6', 2, "
            "12, 1)");
        // Item 20 has PADRAO 1, which makes it the one chosen for id 0. Its 1.5 stop bits and 3
        // decimals compete with the workstation's 1 and 2, while the speed and parity it leaves
        // out must come from row 10.
        exec(
            "INSERT INTO VESKA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, "
            "ID_PARAMETRO_BALANCA, ID_BALANCA, PADRAO, PORTA, BITS_PARADA, NUMERO_DECIMAIS, "
            "TAMANHO_BUFFER, DETECTAR_PORTA_SERIAL, PROTOCOLO_CAPTURA_PESO) "
            "VALUES (20, 10, 3, 1, 'com2', 1.5, 3, 18, 1, 1)");
        // Item 21 has no port and no ID_BALANCA, so it shows what is left when neither the item
        // nor a model gives a value.
        exec(
            "INSERT INTO VESKA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, "
            "ID_PARAMETRO_BALANCA, PADRAO, COMUNICACAO, IP, IP_PORTA, FORMA_ENVIO_PESO) "
            "VALUES (21, 10, 0, 'I', '127.0.0.1', 50000, 2)");
    }

    void exec(const std::string& sql) { suite.db().execute(sql, {}); }
};

TEST_F(DeviceParameters, DefaultScaleTakesItemThenWorkstationThenModel) {
    const auto p = CarregaParametrosPeriferico(1, "BAL01", 0);
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.PortaComunicacao, "COM2");  // the item's, upper case
    EXPECT_EQ(p.BitsParada, 1.5);
    EXPECT_EQ(p.NumeroDecimais, 3);
    EXPECT_EQ(p.BitsSegundos, 9600);  // the workstation's
    EXPECT_EQ(p.ControleFluxo, cfHardware);
    // Only the first character is kept: 'ES' becomes "E", and 'OX' from CARACTER_ZERADA becomes
    // "O" in CaracterOsc.
    EXPECT_EQ(p.CaracterEstab, "E");
    EXPECT_EQ(p.CaracterOsc, "O");
    EXPECT_EQ(p.TempoEspera, 50);
    // The stored 2.7 comes back as 3.0, a whole number although the field is compared as a
    // floating value.
    EXPECT_EQ(p.VariacaoVerificacaoPeso, 3.0);
    // Zero is stored here, and a stored zero must win over the default of 1 that applies when no
    // row is found.
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 0);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 0);
    // The model's name 'toledo' replaces the workstation's 'lider', and it is upper case like the
    // routine letter after it.
    EXPECT_EQ(p.Balanca, "TOLEDO");  // the model's
    EXPECT_EQ(p.TipoRotinaBalanca, "T");
    EXPECT_EQ(p.FormaEnvioPeso, 1);
    EXPECT_EQ(p.PosicaoInicioIndicadorPesagem, 4);
    EXPECT_EQ(p.TamanhoIndicadorPesagem, 5);
    EXPECT_EQ(p.TamanhoBuffer, 18);
    EXPECT_EQ(p.detectar_porta_serial, 1);
    EXPECT_EQ(p.protocoloBalancaPrix, 1);
    EXPECT_EQ(p.protocoloCapturaPeso, 1);
    EXPECT_EQ(p.PortaComunicacaoLeitor, "COM4");
    EXPECT_EQ(p.StringInicioLeitor, "[");
    EXPECT_EQ(p.StringFimLeitor, "]");
    EXPECT_EQ(p.ParidadeLeitor, ppImpar);
    EXPECT_TRUE(p.UsaSpoolImpressaoEtiqueta);
    EXPECT_EQ(p.portaImpressora1, "LPT1");
    EXPECT_EQ(p.EquipClasPortaComunicacao, "COM6");
    EXPECT_EQ(p.EquipClasBitsParada, 2.0);
    EXPECT_EQ(p.PosicaoInicialLombo, 12);
    EXPECT_EQ(p.terminalDIF, 1);
    EXPECT_EQ(p.id_parametro_balanca_item.toInt(), 20);
    EXPECT_EQ(p.id_parametro_balanca.toInt(), 10);
}

// An explicit id picks the item even though its PADRAO is 0. Fields it leaves null fall back to
// row 10, so the port is COM1 and the decimals are 2, not the COM2 and 3 of item 20.
TEST_F(DeviceParameters, ItemIdSelectsThatScaleWithTheWorkstationsSettings) {
    const auto p = CarregaParametrosPeriferico(1, "BAL01", 21);
    EXPECT_EQ(p.PortaComunicacao, "COM1");
    EXPECT_EQ(p.BitsParada, 1.0);
    EXPECT_EQ(p.NumeroDecimais, 2);
    EXPECT_EQ(p.Balanca, "LIDER");  // no model: the workstation's scale name
    // With no model to supply a routine the type is "G", the same result as for a workstation that
    // has no items.
    EXPECT_EQ(p.TipoRotinaBalanca, "G");
    EXPECT_EQ(p.TamanhoBuffer, 0);
    EXPECT_EQ(p.FormaEnvioPeso, 2);
    EXPECT_EQ(p.balancaComunicacao, "I");
    EXPECT_EQ(p.balancaIP, "127.0.0.1");
    EXPECT_EQ(p.balancaIpPorta, 50000);
    EXPECT_EQ(p.id_parametro_balanca_item.toInt(), 21);
    // 70000 is above 65535, the highest TCP port, so the loader must give 0 and not a truncated
    // number such as 4464. The update has no WHERE and changes both items, but only item 21 is
    // read afterwards.
    exec("UPDATE VESKA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = 70000");
    EXPECT_EQ(CarregaParametrosPeriferico(1, "BAL01", 21).balancaIpPorta, 0) << "not a port";
}

// With the items gone the workstation's row is enough to count as configured, and the null item id
// tells callers that no item was used.
TEST_F(DeviceParameters, WorkstationWithoutItemsUsesItsOwnRow) {
    exec("DELETE FROM VESKA_PCP.PARAMETRO_BALANCA_ITEM");
    const auto p = CarregaParametrosPeriferico(1, "BAL01", 0);
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.PortaComunicacao, "COM1");
    EXPECT_EQ(p.TipoRotinaBalanca, "G");
    EXPECT_TRUE(p.id_parametro_balanca_item.isNull());
}

TEST_F(DeviceParameters, NoRowForCompanyOrWorkstationLeavesTheDefaults) {
    // Each pair gets one key right and the other wrong, so a lookup that ignored the company or
    // the workstation would find row 10 and fail here.
    for (const auto& [empresa, estacao] :
         {std::pair{2, std::string("BAL01")}, std::pair{1, std::string("BAL99")}}) {
        const auto p = CarregaParametrosPeriferico(empresa, estacao, 0);
        EXPECT_FALSE(p.Parametrizado);
        EXPECT_TRUE(p.PortaComunicacao.empty());
        // Both stabilisation flags default to 1, not 0, when nothing is found. Row 10 stores 0 in
        // them, so a 1 also shows that its values did not leak in.
        EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
        EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 1);
        EXPECT_EQ(p.BitsSegundos, 0);
        EXPECT_TRUE(p.id_parametro_balanca_item.isNull());
    }
    // An unknown item id does not fall back to the default item or to the workstation's row,
    // although both exist for BAL01.
    EXPECT_FALSE(CarregaParametrosPeriferico(1, "BAL01", 99).Parametrizado);
}

TEST(DeviceTexts, ParityAndFlowControlTexts) {
    // Case is ignored for accented letters too, but the accent itself counts: "ÍMPAR" is odd
    // parity, while "IMPAR" is unknown. Unknown and empty texts give ppEspaco.
    const std::vector<std::pair<std::string, TParidadePeriferico>> paridades = {
        {"NENHUM", ppNenhum}, {"par", ppPar},       {"ímpar", ppImpar}, {"ÍMPAR", ppImpar},
        {"Marca", ppMarca},   {"Espaço", ppEspaco}, {"", ppEspaco},     {"IMPAR", ppEspaco}};
    for (const auto& [texto, esperada] : paridades)
        EXPECT_EQ(ParidadeDoTexto(texto), esperada) << texto;
    // Here an unknown text such as "xon" gives cfNenhum, unlike parity, whose fallback is not the
    // "none" value.
    const std::vector<std::pair<std::string, TControleFluxo>> fluxos = {{"nenhum", cfNenhum},
                                                                        {"Hardware", cfHardware},
                                                                        {"SOFTWARE", cfSoftware},
                                                                        {"xon", cfNenhum}};
    for (const auto& [texto, esperado] : fluxos)
        EXPECT_EQ(ControleFluxoDoTexto(texto), esperado) << texto;
}

TEST(DeviceTexts, DigitsAndCommaDecimalNumbers) {
    // The dot is dropped together with the spaces, letters and control characters, and the leading
    // zero stays, so the caller has to place the decimals itself.
    EXPECT_EQ(SomenteDigitos("\x02 012.340 kg\x03"), "012340");
    EXPECT_EQ(SomenteDigitos("abc"), "");
    // The dot separates thousands and the comma decimals, so "12.345" is 12345 but "12,345" is
    // 12.345. A second comma, letters or an empty text return the fallback, here -1.
    const std::vector<std::pair<std::string, double>> numeros = {
        {"1.234,5", 1234.5}, {"12,345", 12.345}, {" 7 ", 7.0},  {"-0,5", -0.5},
        {"12.345", 12345.0}, {"1,2,3", -1.0},    {"abc", -1.0}, {"", -1.0}};
    for (const auto& [texto, esperado] : numeros)
        EXPECT_DOUBLE_EQ(TextoParaNumero(texto, -1.0), esperado) << texto;
}

}  // namespace

TEST(DemoWorkstations, EachScaleModelHasAWorkstationPointingAtTheSimulator) {
    veska::test::SuiteFixture suite({.demoPlant = true});
    const std::vector<std::tuple<std::string, std::string, std::string, std::string>> stations = {
        {"ESTACAO-LIDER", "LIDER", "M", "COM11"},
        {"ESTACAO-TOLEDO", "TOLEDO", "M", "COM12"},
        {"ESTACAO-LIBRATEK", "LIBRATEK", "M", "COM13"},
        {"ESTACAO-DIGITRON", "DIGITRON", "M", "COM14"},
        {"ESTACAO-GENERICA", "GENERICA", "G", "COM15"}};
    for (const auto& [estacao, modelo, rotina, porta] : stations) {
        const auto p = CarregaParametrosPeriferico(1, estacao, 0);
        EXPECT_EQ(p.Balanca, modelo) << estacao;
        EXPECT_EQ(p.TipoRotinaBalanca, rotina) << estacao;
        EXPECT_EQ(p.PortaComunicacao, porta) << estacao;
        EXPECT_EQ(p.CaracterInicio, 2) << estacao;
    }
    const auto rede = CarregaParametrosPeriferico(1, "ESTACAO-REDE", 0);
    EXPECT_EQ(rede.balancaComunicacao, "I");
    EXPECT_EQ(rede.balancaIP, "127.0.0.1");
    EXPECT_EQ(rede.balancaIpPorta, 9101);
    // The same 25 characters are the body length that the simulator frames test expects to cut
    // from this workstation's stream.
    EXPECT_EQ(rede.TamanhoBuffer, 25);
    EXPECT_EQ(rede.TipoRotinaBalanca, "G");
}
