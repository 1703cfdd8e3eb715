// The pre-label windows on the demo plant, printing to a raw TCP printer peer.
#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <filesystem>
#include <set>

#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "prelabels/pre_etiqueta.h"
#include "prelabels/pre_etiqueta_produto.h"
#include "prelabels/pre_etiqueta_quantidade.h"
#include "tests/prelabels/tcp_printer.h"
#include "tests/support/suite_fixture.h"
#include "tests/support/wait.h"

namespace veska::prelabels {
namespace {

// Demo lines: 11 Asuan (quantity labels), 12 Aplipack (pieces plan), 13 Torfresma, 14 reader.
constexpr double kAsuan = 11;
constexpr double kAplipack = 12;

class PreLabels : public ::testing::Test {
  protected:
    explicit PreLabels(db::dialect::Target backend = db::dialect::Target::Sqlite)
        : suite({.demoPlant = true, .backend = backend}) {
        ui::setUnhandledErrorHandler(
            [this](const std::exception& e) { unhandled.emplace_back(e.what()); });
        // The fixture's user works for the demo company on every automated line.
        suite.db().execute(
            "INSERT INTO VESKA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES (USER, 1)");
        suite.db().execute(
            "INSERT INTO VESKA_PCP.USUARIO_LINHA_PRODUCAO (ID_LINHA_PRODUCAO, USUARIO) "
            "SELECT ID_LINHA_PRODUCAO, USER FROM VESKA_PCP.LINHA_PRODUCAO "
            "WHERE UTILIZA_ESTEIRA_AUTOMATIZADA = 1");
        janela.show();
        janela.cbPorta->setEditText(QString::fromStdString(impressora.porta()));
    }
    ~PreLabels() override { ui::setUnhandledErrorHandler(nullptr); }

    void escolheLinha(double id) {
        janela.DBLookupComboBox1->setCurrentIndex(janela.DBLookupComboBox1->findData(id));
        janela.DBLookupComboBox1CloseUp();
    }
    // The product window of the line, listing the day's products with a 10 % margin.
    TF_PreEtiquetaProduto& produtos(double linha) {
        escolheLinha(linha);
        auto& janelaProduto = *janela.F_PreEtiquetaProduto;
        janelaProduto.setLinhaProducao(linha);
        janelaProduto.show();
        janelaProduto.btnatualizarClick();
        return janelaProduto;
    }
    static db::Variant campo(TF_PreEtiquetaProduto& w, const std::string& produto,
                             const std::string& nome) {
        for (int linha = 0; linha < w.MainTable.recordCount(); ++linha) {
            w.DS_MainTable.moveTo(linha);
            if (w.MainTable.fieldByName("CODIGO_PRODUTO").asString() == produto)
                return w.MainTable.fieldByName(nome).value();
        }
        ADD_FAILURE() << "no product " << produto;
        return {};
    }
    // The "Gerar" cell of the first product as the grid shows it.
    static QModelIndex celulaGerar(TF_PreEtiquetaProduto& w) {
        return w.Grid->model()->index(0, w.DS_MainTable.columnOf("GERAR"));
    }
    static void seleciona(TF_PreEtiquetaProduto& w, const std::string& produto) {
        for (int linha = 0; linha < w.MainTable.recordCount(); ++linha) {
            w.DS_MainTable.moveTo(linha);
            if (w.MainTable.fieldByName("CODIGO_PRODUTO").asString() != produto) continue;
            w.MainTable.edit();
            w.MainTable.setFieldValue("SEL", 1);
            w.MainTable.post();
        }
    }
    void confirmaImpressao() {
        scripted->answer(ui::DialogMatch{"QMessageBox", {}, "Deseja enviar os dados"}, ui::Yes);
    }
    ::testing::AssertionResult impressaoFinalizada() {
        return test::eventually(
            [this] {
                for (const auto& s : scripted->shown())
                    if (s.text == "Impressão finalizada") return true;
                return false;
            },
            "Impressão finalizada", 60000);
    }
    // The pre-labels of the automated lines (the demo holds some of the station's lines too).
    db::ResultSet preEtiquetas() {
        return suite.db().select(
            "SELECT ID_PRE_ETIQUETA, SEQUENCIAL_PRODUTO, ID_FAMILIA_RENDIMENTO, ID_LINHA_PRODUCAO, "
            "PECAS, QUANTIDADE_PECAS, ID_ALFA FROM VESKA_PCP.PRE_ETIQUETA "
            "WHERE ID_LINHA_PRODUCAO IN (SELECT ID_LINHA_PRODUCAO FROM VESKA_PCP.LINHA_PRODUCAO "
            "WHERE UTILIZA_ESTEIRA_AUTOMATIZADA = 1) ORDER BY ID_PRE_ETIQUETA");
    }
    static int threads() {
        return static_cast<int>(
            std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                          std::filesystem::directory_iterator()));
    }
    // The data of the label's barcode field.
    static std::string codigoBarras(const QByteArray& job) {
        const auto m = QRegularExpression("\\^BC[^\\^]*\\^FD([^\\^]*)\\^FS").match(job);
        return m.hasMatch() ? m.captured(1).toStdString() : std::string();
    }

    test::SuiteFixture suite;
    ui::ScopedScriptedDialogs dialogScope;
    ui::ScriptedDialogs* scripted = dialogScope.get();
    test::ImpressoraTcp impressora;
    std::vector<std::string> unhandled;
    TF_PreEtiqueta janela;
};

// The windows' sessions whose statements the server could take otherwise: numbers and their
// rounding, the day's dates, the pre-label sequence and the base-36 routine, the IN list.
using PreLabelsOnBackends = test::OnSuiteBackends<PreLabels>;

// 950 kg at 20 kg a box with 10 % more: round(47.5 + 4.75) = 52; boxes are counted as they
// are; a product without a net weight suggests nothing instead of dividing by zero.
TEST_P(PreLabelsOnBackends, SuggestedLabelsComeFromTheProgrammedQuantityAndTheMargin) {
    auto& w = produtos(kAsuan);
    EXPECT_EQ(campo(w, "1001", "SUGERIDO").toInt(), 52);
    EXPECT_EQ(campo(w, "1001", "GERAR").toInt(), 52);
    EXPECT_EQ(campo(w, "1001", "UNIDADE").toString(), "KG");
    EXPECT_EQ(campo(w, "1002", "SUGERIDO").toInt(), 44);  // 40 boxes
    EXPECT_EQ(campo(w, "1002", "UNIDADE").toString(), "CX");
    EXPECT_TRUE(celulaGerar(w).flags() & Qt::ItemIsEditable);
    EXPECT_EQ(celulaGerar(w).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 248, 179));
    suite.db().execute(
        "UPDATE VESKA_PCP.ITEM_TABELA_PCP SET TIPO_UNIDADE_MEDIDA = 'P' WHERE ID_ITEM_TABELA_PCP = "
        "22");
    for (const char* peso : {"NULL", "0"}) {
        suite.db().execute(std::string("UPDATE VESKA_VEN.PRODUTO SET PESO_LIQUIDO = ") + peso +
                           " WHERE SEQUENCIAL_PRODUTO = 2");
        w.btnatualizarClick();
        EXPECT_FALSE(campo(w, "1002", "SUGERIDO").isNull()) << peso;
        EXPECT_EQ(campo(w, "1002", "SUGERIDO").toInt(), 0) << peso;
    }
    EXPECT_TRUE(unhandled.empty());
}

// Each box gets its row and its label; the labels leave in the order of the ids, each
// barcode carrying the product code (9 digits) and its own pre-label id (10 digits).
TEST_P(PreLabelsOnBackends, PrintingWritesOneRowAndOneLabelPerBoxInOrder) {
    auto& w = produtos(kAsuan);
    seleciona(w, "1001");
    confirmaImpressao();
    const int antes = threads();
    int pico = antes;
    w.B_Print->click();
    ASSERT_TRUE(impressaoFinalizada());
    ASSERT_TRUE(test::eventually(
        [&] {
            pico = std::max(pico, threads());
            return impressora.completos() == 52;
        },
        "52 jobs"));
    // The run's thread and one engine job at a time.
    EXPECT_LE(pico - antes, 2);
    const auto rows = preEtiquetas().rows;
    ASSERT_EQ(rows.size(), 52u);
    std::set<std::int64_t> ids;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ids.insert(rows[i][0].toInt());
        EXPECT_EQ(rows[i][1].toInt(), 1);  // product 1001
        EXPECT_EQ(rows[i][2].toInt(), 1);  // the order's family
        EXPECT_EQ(rows[i][3].toInt(), kAsuan);
        EXPECT_TRUE(rows[i][4].isNull());
        char esperado[32];
        std::snprintf(esperado, sizeof esperado, "000001001%010lld",
                      static_cast<long long>(rows[i][0].toInt()));
        EXPECT_EQ(codigoBarras(impressora.jobs().at(i)), esperado) << i;
    }
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(campo(w, "1001", "IMPRESSAS").toInt(), 52);
    EXPECT_EQ(campo(w, "1002", "IMPRESSAS").toInt(), 0);
    EXPECT_TRUE(unhandled.empty());
}

// Yesterday's plan gives today's piece counts with no labels; the labels typed in the plan
// make "Gerar", and every box's row keeps its pieces in PECAS, which the line reads back.
TEST_P(PreLabelsOnBackends, PiecesModePrintsThePlanAndStoresEachBoxsPieces) {
    auto& w = produtos(kAplipack);
    ASSERT_TRUE(w.pnlPecas->isVisible());
    EXPECT_FALSE(celulaGerar(w).flags() & Qt::ItemIsEditable);
    w.DS_MainTable.moveTo(1);
    ASSERT_EQ(w.MainTable.fieldByName("CODIGO_PRODUTO").asString(), "1002");
    w.CarregarPecas();
    ASSERT_EQ(w.Q_QtdePecas.recordCount(), 2);
    for (int linha = 0, etiquetas = 2; linha < 2; ++linha, --etiquetas) {
        w.DS_QtdePecas.moveTo(linha);
        EXPECT_EQ(w.Q_QtdePecas.fieldByName("QUANTIDADE_ETIQUETAS").asInteger(), 0);
        w.DS_QtdePecas.setData(
            w.DS_QtdePecas.index(linha, w.DS_QtdePecas.columnOf("QUANTIDADE_ETIQUETAS")),
            QString::number(etiquetas));
    }
    w.DS_MainTable.moveTo(1);
    EXPECT_EQ(w.MainTable.fieldByName("GERAR").asInteger(), 3);
    seleciona(w, "1002");
    confirmaImpressao();
    w.B_Print->click();
    ASSERT_TRUE(impressaoFinalizada());
    ASSERT_TRUE(test::eventually([&] { return impressora.completos() == 3; }, "3 jobs"));
    const auto rows = preEtiquetas().rows;
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<int> pecas = {8, 8, 10};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][1].toInt(), 2) << i;
        EXPECT_EQ(rows[i][4].toInt(), pecas[i]) << i;
        EXPECT_EQ(rows[i][5].toInt(), pecas[i]) << i;
    }
    EXPECT_TRUE(unhandled.empty());
}

// Lines with alphanumeric ids keep the id in base 36, 7 characters, beside the number.
TEST_P(PreLabelsOnBackends, AlphanumericLinesKeepTheIdInSevenCharacters) {
    auto& w = produtos(13);  // the Torfresma line
    w.DS_MainTable.moveTo(0);
    w.DS_MainTable.setData(w.DS_MainTable.index(0, w.DS_MainTable.columnOf("GERAR")), "2");
    seleciona(w, w.MainTable.fieldByName("CODIGO_PRODUTO").asString());
    confirmaImpressao();
    w.B_Print->click();
    ASSERT_TRUE(impressaoFinalizada());
    ASSERT_TRUE(test::eventually([&] { return impressora.completos() == 2; }, "2 jobs"));
    const auto rows = preEtiquetas().rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][6].toString(), "00000RS");  // the sequence's first id, 1000
    for (const auto& row : rows) {
        QString esperado = QString::number(row[0].toInt(), 36).toUpper();
        esperado = QString(7 - esperado.size(), '0') + esperado;
        EXPECT_EQ(QString::fromStdString(row[6].toString()), esperado);
    }
}

TEST_P(PreLabelsOnBackends, QuantityLabelsWriteNoRowAndLeaveTheInListAlone) {
    suite.db().execute("INSERT INTO VESKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, 77)");
    escolheLinha(kAsuan);
    ASSERT_TRUE(janela.B_Filtro->isEnabled());
    auto& w = *janela.F_PreEtiquetaQuantidade;
    w.show();
    EXPECT_FALSE(w.gravaLinha("0", "3"));
    EXPECT_FALSE(w.gravaLinha("12", ""));
    EXPECT_TRUE(w.gravaLinha("12", "3"));
    confirmaImpressao();
    w.B_Print->click();
    ASSERT_TRUE(impressaoFinalizada());
    ASSERT_TRUE(test::eventually([&] { return impressora.completos() == 1; }, "1 job"));
    const QByteArray job = impressora.jobs().at(0);
    EXPECT_EQ(codigoBarras(job), "12");
    EXPECT_TRUE(job.contains("^PQ3")) << job.toStdString();
    w.DS_MainTable.moveTo(0);
    EXPECT_EQ(w.MainTable.fieldByName("SITUACAO").asString(), "Enviado");
    w.close();
    EXPECT_TRUE(preEtiquetas().rows.empty());
    const auto in = suite.db().select("SELECT CHAVE, NUMERO FROM VESKA.CLAUSULA_IN");
    ASSERT_EQ(in.rows.size(), 1u);
    EXPECT_EQ(in.rows[0][1].toInt(), 77);
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(PreLabels, OnlyLinesWithQuantityLabelsOfferTheQuantityWindow) {
    for (const auto& [linha, oferece] : std::vector<std::pair<double, bool>>{
             {kAsuan, true}, {kAplipack, false}, {13, false}, {14, false}}) {
        escolheLinha(linha);
        EXPECT_EQ(janela.B_Filtro->isEnabled(), oferece) << linha;
    }
}

// A pre-label with several automation records counts once; one made before today counts as
// left over only while no record of it has a production entry.
TEST_P(PreLabelsOnBackends, TheBalanceCountsEachPreLabelOnce) {
    const char* preEtiqueta =
        "INSERT INTO VESKA_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, DATA_CRIACAO, SEQUENCIAL_PRODUTO, "
        "ID_FAMILIA_RENDIMENTO, ID_LINHA_PRODUCAO) VALUES (:id, SYSDATE - :dias, 1, 1, 11)";
    for (const auto& [id, dias] :
         std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 2}, {4, 2}}) {
        db::Binds b;
        b.set("id", id);
        b.set("dias", dias);
        suite.db().execute(preEtiqueta, b);
    }
    const char* registro =
        "INSERT INTO VESKA_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, ID_PRE_ETIQUETA, "
        "ID_LOTE_ENTRADA) VALUES (:id, :pre, :entrada)";
    // Pre-label 1 was refused once, then produced twice over; 4 was produced long ago.
    for (const auto& [id, pre, entrada] : std::vector<std::tuple<int, int, db::Variant>>{
             {1, 1, db::Variant()}, {2, 1, 100}, {3, 1, 101}, {4, 4, 102}, {5, 3, db::Variant()}}) {
        db::Binds b;
        b.set("id", id);
        b.set("pre", pre);
        b.set("entrada", entrada);
        suite.db().execute(registro, b);
    }
    escolheLinha(kAsuan);
    ASSERT_EQ(janela.MainTable.recordCount(), 1);
    const auto valor = [&](const char* nome) {
        return janela.MainTable.fieldByName(nome).asInteger();
    };
    EXPECT_EQ(valor("SOBRAS"), 1);
    EXPECT_EQ(valor("GERADAS_HOJE"), 2);
    EXPECT_EQ(valor("TOTAL"), 3);
    EXPECT_EQ(valor("CONSUMIDAS"), 1);
    EXPECT_EQ(valor("SALDO"), 2);
}

TEST_F(PreLabels, MissingPortOrMarginStopsWithItsMessage) {
    janela.cbPorta->setEditText(" ");
    janela.B_Pesquisa_Principal->click();
    janela.B_Filtro->click();
    auto& w = *janela.F_PreEtiquetaProduto;
    w.edtMargem->clear();
    w.btnatualizarClick();
    ASSERT_EQ(scripted->shown().size(), 2u);
    EXPECT_EQ(scripted->shown()[0].text, "A porta de impressão não foi selecionada!");
    EXPECT_EQ(scripted->shown()[1].text, "Preencher margem com valor numérico!");
    EXPECT_FALSE(w.isVisible());
}

VESKA_ON_SUITE_BACKENDS(PreLabelsOnBackends);

}  // namespace
}  // namespace veska::prelabels
