#include <gtest/gtest.h>

#include "app/sim_scale_frames.h"
#include "devices/device_parameters.h"
#include "devices/scale.h"
#include "devices/scale_readers.h"
#include "devices/scale_setup.h"
#include "platform/db/format_settings.h"
#include "tests/support/suite_fixture.h"

using namespace veska::devices;
using veska::sim::scaleFrame;
using veska::sim::ScaleModel;

namespace {

std::string frame(double kg, bool stable) {
    return scaleFrame(ScaleModel::Generic, kg, stable).toStdString();
}

// The simulator's generic frames read back as sent on the demo workstations, over a serial
// packet (start and end characters included) and out of a network stream.
TEST(SimulatorFrames, GenericFramesDecodeWithTheDemoWorkstations) {
    veska::test::SuiteFixture suite({.demoPlant = true});
    TBalanca serial = balancaDaEstacao(CarregaParametrosPeriferico(1, "ESTACAO-GENERICA", 0));
    serial.processarString(frame(12.34, true));
    EXPECT_DOUBLE_EQ(serial.Peso(), 12.34);
    EXPECT_TRUE(serial.PesoEstavel());
    serial.processarString(frame(3.5, false));
    EXPECT_DOUBLE_EQ(serial.Peso(), 3.5);
    EXPECT_FALSE(serial.PesoEstavel());

    TBalanca rede = balancaDaEstacao(CarregaParametrosPeriferico(1, "ESTACAO-REDE", 0));
    const std::string stream = frame(7.25, true) + frame(7.25, true);
    const std::string body = rede.geraStringLeitura(stream.substr(0, 30));
    ASSERT_EQ(body.size(), 25u);
    rede.processarString(body);
    EXPECT_DOUBLE_EQ(rede.Peso(), 7.25);
    EXPECT_TRUE(rede.PesoEstavel());
}

// Counts what a reader showed and accepted.
class Screen : public WeighingView {
  public:
    void exibePeso(double peso, std::string_view) override { shown = peso; }
    void rearmaPesagem(double) override {}
    void aceitaLeitura() override { ++accepted; }
    void recusaLeitura() override {}
    void confirmaPesagem() override {}
    void mostraErro(const std::string& message) override { errors += message; }

    double shown = -1;
    int accepted = 0;
    std::string errors;
};

// A station weighing a product on a demo workstation's scale.
struct Station {
    explicit Station(const TParametrizacaoPeriferico& p) : readers(state, screen) {
        state.pesagemAtiva = true;
        state.Nova_Pesagem = true;
        state.parametrizado = true;
        state.descricaoProduto = "COSTELA";
        state.detalhesProdutoAbertos = true;
        state.limite_peso = 5.0;
        state.parametroPeriferico = leituraDaEstacao(p);
        state.balanca = balancaDaEstacao(p);
    }
    void packets(ScaleModel model, double kg, bool stable, int count) {
        for (int i = 0; i < count; ++i)
            readers.ComDataPacketBalancaPacket(scaleFrame(model, kg, stable).toStdString());
    }

    WeighingState state;
    Screen screen;
    ScaleReaders readers;
};

// Every model's frames, read by the station's reader of that model on its demo workstation:
// an oscillating weight is shown but never accepted, a steady one is accepted.
TEST(SimulatorFrames, EachModelIsReadOnItsDemoWorkstation) {
    veska::test::SuiteFixture suite({.demoPlant = true});
    const auto format = veska::db::formatSettings();
    const std::vector<std::pair<ScaleModel, std::string>> models = {
        {ScaleModel::Lider, "ESTACAO-LIDER"},
        {ScaleModel::Toledo, "ESTACAO-TOLEDO"},
        {ScaleModel::Libratek, "ESTACAO-LIBRATEK"},
        {ScaleModel::Digitron, "ESTACAO-DIGITRON"},
        {ScaleModel::Generic, "ESTACAO-GENERICA"}};
    for (const auto& [model, estacao] : models) {
        Station station(CarregaParametrosPeriferico(1, estacao, 0));
        station.packets(model, 3.5, false, 4);
        EXPECT_EQ(station.screen.accepted, 0) << estacao;
        station.packets(model, 12.34, true, 4);
        EXPECT_DOUBLE_EQ(station.screen.shown, 12.34) << estacao;
        EXPECT_GT(station.screen.accepted, 0) << estacao;
        EXPECT_EQ(station.screen.errors, "") << estacao;
    }
    veska::db::setFormatSettings(format);
}

}  // namespace
