// Whole label jobs on the demo plant: the engine's own thread, every real step.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "app/box_request.h"
#include "labels/label_engine.h"
#include "layout_test_support.h"
#include "operator_messages.h"
#include "tests/support/suite_fixture.h"

namespace veska::labels {
namespace {

class LabelJob : public ::testing::Test {
  protected:
    std::shared_ptr<TGeraEtiquetaTesteira> run(const TEtiqueta& etq) {
        auto engine = TGeraEtiquetaTesteira::CriarEtq(etq, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return engine->processoTerminado(); }, 30000));
        return engine;
    }
    db::ResultSet entries() {
        return suite.db().select(
            "SELECT ID_LOTE_ENTRADA, NUMERO_CAIXA, PESO, NVL(SEGUNDA_VIA, 0) "
            "FROM VESKA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA");
    }

    test::SuiteFixture suite{test::SuiteFixtureOptions{.demoPlant = true}};
    test::MensagensOperador messages;
    std::filesystem::path port = suite.folder() / "printer";
};

TEST_F(LabelJob, EachBoxOfAJobIsRecordedOnceWithItsOwnNumberAndPrinted) {
    app::BoxRequestOptions box;
    box.codigoProduto = "1002";
    box.pesoLiquido = 12.5;
    box.etiquetas = 3;
    box.porta = port.string();
    auto engine = run(app::pedidoCaixa(box));
    EXPECT_EQ(messages.textos(), std::vector<std::string>{});
    const auto rows = entries().rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1].toString(), "000000001001");
    EXPECT_EQ(rows[1][1].toString(), "000000002001");
    EXPECT_EQ(rows[2][1].toString(), "000000003001");
    EXPECT_EQ(rows[2][2].toDouble(), 12.5);
    EXPECT_TRUE(engine->etiqueta.retornoValidacaoTesteira);
    // The port keeps the last label sent.
    EXPECT_NE(test::leArquivo(port).find("^FD000000003001^FS"), std::string::npos)
        << test::leArquivo(port);
}

TEST_F(LabelJob, ARefusedBoxLeavesNothingAndTheNextOneIsStillMade) {
    app::BoxRequestOptions box;
    box.codigoProduto = "1001";
    box.etiquetas = 2;
    TEtiqueta etq = app::pedidoCaixa(box);
    etq.validaPesoMinimoMaximo = true;
    etq.pesoMinimo = 11;  // the box weighs 10 kg
    etq.pesoMaximo = 20;
    run(etq);
    EXPECT_TRUE(entries().rows.empty());
    // Outside the station the process-wide decimal separator is the comma.
    EXPECT_EQ(messages.textos(), (std::vector<std::string>(
                                     2, "Peso inválido!\rDeve estar entre 11,000 Kg e 20,000 Kg")));
}

// A second copy of a recorded box: marked while it prints, and marked back when the
// printer cannot take it.
TEST_F(LabelJob, ASecondCopyIsMarkedBackWhenItsPrintFails) {
    app::BoxRequestOptions box;
    box.codigoProduto = "1001";
    run(app::pedidoCaixa(box));
    const auto first = entries().rows.at(0);
    for (const bool printerUp : {false, true}) {
        SCOPED_TRACE(printerUp ? "printed" : "printer down");
        TEtiqueta etq;
        etq.seta2ViaImpressa = true;
        etq.imprimeTesteira = true;
        etq.numeroCaixa = first[1].toString();
        etq.idLoteEntrada = first[0];
        etq.idMotivoSegundaVia = 2;
        etq.nomeTerminal = "ESTACAO-1";
        etq.idLayoutImpressao = 3;
        etq.portaImpressora = printerUp ? port.string() : "/nenhuma/pasta/porta";
        run(etq);
        EXPECT_EQ(entries().rows.at(0)[3].toInt(), printerUp ? 1 : 0);
    }
    const auto copies = suite.db().select(
        "SELECT ID_LOTE_ENTRADA, ID_MOTIVO_SEGUNDA_VIA, ESTACAO "
        "FROM VESKA_PCP.SEGUNDA_VIA");
    ASSERT_EQ(copies.rows.size(), 2u);
    EXPECT_EQ(copies.rows[1][0].toInt(), first[0].toInt());
    EXPECT_EQ(copies.rows[1][2].toString(), "ESTACAO-1");
    EXPECT_NE(test::leArquivo(port).find(first[1].toString()), std::string::npos);
}

}  // namespace
}  // namespace veska::labels
