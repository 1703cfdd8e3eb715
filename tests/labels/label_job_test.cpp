// Whole label jobs on the demo plant: the engine's own thread, every real step.
#include <gtest/gtest.h>

#include <QObject>
#include <QTest>
#include <filesystem>
#include <mutex>

#include "app/box_request.h"
#include "labels/label_engine.h"
#include "layout_test_support.h"
#include "operator_messages.h"
#include "platform/db/query.h"
#include "platform/ui/ui_thread.h"
#include "tests/support/suite_fixture.h"

namespace veska::labels {
namespace {

class LabelJob : public test::SuiteBackendTest {
  protected:
    std::shared_ptr<TGeraEtiquetaTesteira> run(const TEtiqueta& etq) {
        auto engine = TGeraEtiquetaTesteira::CriarEtq(etq, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return engine->processoTerminado(); }, 30000));
        return engine;
    }
    std::string situacaoItem(const TEtiqueta& etq) {
        db::Binds item;
        item.set("ITEM", etq.idItemTabelaPcp);
        return suite.db()
            .select(
                "SELECT SITUACAO FROM VESKA_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = :ITEM",
                item)
            .rows.at(0)
            .at(0)
            .toString();
    }
    db::ResultSet entries() {
        return suite.db().select(
            "SELECT ID_LOTE_ENTRADA, NUMERO_CAIXA, PESO, NVL(SEGUNDA_VIA, 0) "
            "FROM VESKA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA");
    }

    test::SuiteFixture suite{options(true)};
    test::MensagensOperador messages;
    std::filesystem::path port = suite.folder() / "printer";
};

TEST_P(LabelJob, EachBoxOfAJobIsRecordedOnceWithItsOwnNumberAndPrinted) {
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

TEST_P(LabelJob, ARefusedBoxLeavesNothingAndTheNextOneIsStillMade) {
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

// A label's checks, entry and companions are one unit: a box refused by a later check leaves
// no trace of the earlier ones, such as the order item that it would have completed.
TEST_P(LabelJob, ARefusedBoxLeavesTheOrderItemItWouldHaveCompletedOpen) {
    app::BoxRequestOptions box;
    box.codigoProduto = "1001";
    TEtiqueta etq = app::pedidoCaixa(box);
    ASSERT_TRUE(etq.OrdemProducaoGenerica);
    run(etq);
    ASSERT_EQ(entries().rows.size(), 1u);
    db::Binds item;
    item.set("ITEM", etq.idItemTabelaPcp);
    suite.db().execute(
        "UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 15, TOLERANCIA = 0 "
        "WHERE ID_ITEM_TABELA_PCP = :ITEM",
        item);

    TEtiqueta foraDoPeso = etq;
    foraDoPeso.validaPesoMinimoMaximo = true;
    foraDoPeso.pesoMinimo = 11;  // the box weighs 10 kg
    foraDoPeso.pesoMaximo = 20;
    run(foraDoPeso);
    EXPECT_EQ(entries().rows.size(), 1u);
    EXPECT_EQ(situacaoItem(etq), "A");
    EXPECT_EQ(messages.textos(),
              std::vector<std::string>{"Peso inválido!\rDeve estar entre 11,000 Kg e 20,000 Kg"});

    // The same box within its weight completes the item.
    run(etq);
    EXPECT_EQ(entries().rows.size(), 2u);
    EXPECT_EQ(situacaoItem(etq), "C");
}

// A failure inside the unit ends the job: the operator is told, and neither the entry nor its
// undo's cancellation record stays.
TEST_P(LabelJob, AFailureInsideTheUnitEndsTheJobAndLeavesNothing) {
    suite.db().execute("DROP TABLE VESKA_PCP.PRODUCAO_AUTOMATICA");
    app::BoxRequestOptions box;
    box.codigoProduto = "1001";
    box.etiquetas = 2;
    TEtiqueta etq = app::pedidoCaixa(box);
    etq.geraProducaoAutomatica = true;
    auto engine = run(etq);
    EXPECT_EQ(engine->etiqueta.iteracaoEtiquetas, 1);
    EXPECT_TRUE(entries().rows.empty());
    EXPECT_EQ(suite.db().select("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA_CANCELADO").rows[0][0],
              db::Variant(0));
    ASSERT_EQ(messages.textos().size(), 1u);
    EXPECT_TRUE(messages.textos()[0].starts_with("Problemas ao gerar Etiqueta Testeira! \r"))
        << messages.textos()[0];
}

// A routine of the program's own tells the thread that reads: the embedded engine only.
class LabelJobEmbedded : public LabelJob {};
INSTANTIATE_TEST_SUITE_P(Embedded, LabelJobEmbedded, ::testing::Values(db::dialect::Target::Sqlite),
                         test::backendName);

// The job links the internal labels read for the box by their ids, taken when it was
// created; the caller's list is reopened on the window thread only, to show the links.
TEST_P(LabelJobEmbedded, TheInternalLabelsListIsReopenedOnTheWindowThreadOnly) {
    std::mutex mutex;
    std::vector<bool> readOnWindowThread;
    suite.db().registerRoutine("VESKA.PKG_TESTE.LEITURA",
                               [&](db::Connection&, const std::vector<db::Variant>&) {
                                   std::lock_guard lock(mutex);
                                   readOnWindowThread.push_back(ui::onUiThread());
                                   return db::Variant(1);
                               });
    for (const char* id : {"901", "902"})
        suite.db().execute(
            std::string("INSERT INTO VESKA_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA) VALUES (") +
            id + ")");
    QObject janela;
    db::Query lidas;
    lidas.setSql(
        "SELECT ID_ETIQUETA_INTERNA ID, ID_LOTE_ENTRADA, VESKA.PKG_TESTE.LEITURA(1) LEITURA "
        "FROM VESKA_PCP.ETIQUETA_INTERNA WHERE ID_ETIQUETA_INTERNA IN (901, 902) ORDER BY 1");
    lidas.open();
    app::BoxRequestOptions box;
    box.codigoProduto = "1002";
    TEtiqueta etq = app::pedidoCaixa(box);
    etq.Q_EtiquetaInterna = &lidas;
    etq.donoConsultas = &janela;
    run(etq);

    const auto entrada = entries().rows.at(0).at(0).toInt();
    ASSERT_TRUE(lidas.active());
    for (lidas.first(); !lidas.eof(); lidas.next())
        EXPECT_EQ(lidas.fieldByName("ID_LOTE_ENTRADA").asInteger(), entrada);
    std::lock_guard lock(mutex);
    EXPECT_EQ(readOnWindowThread, std::vector<bool>(4, true))
        << "opened by the test, then reopened";
}

// A second copy of a recorded box: marked while it prints, and marked back when the
// printer cannot take it.
TEST_P(LabelJob, ASecondCopyIsMarkedBackWhenItsPrintFails) {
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

VESKA_ON_SUITE_BACKENDS(LabelJob);

}  // namespace
}  // namespace veska::labels
