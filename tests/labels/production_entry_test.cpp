/*
 * Checks how the label engine writes a produced box to the database, and how it takes that back
 * when a later step fails. Each test fills a request, builds a Motor on it, runs InsereLoteEntrada
 * or VinculaLotesAbate and reads the tables back with plain SQL. The failure tests provoke a
 * database error and then expect three things together: ui::Abort, one operator message and tables
 * without the new entry. Expected ids often rest on a sequence's first values, so the order of the
 * seeding statements matters.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <string>
#include <vector>

#include "labels/label_engine.h"
#include "number_format_scope.h"
#include "operator_messages.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "tests/support/suite_fixture.h"

namespace veska::labels {
namespace {

using db::TDateTime;
using db::Variant;

// Only the start of the message is fixed; the error's own text follows it, which is why the tests
// compare with starts_with.
constexpr const char* kFalhaGravacao = "Problemas ao gerar Etiqueta Testeira! \r";

// An engine on a label that passed its checks, as the job loop has it before the entry.
struct Motor : TGeraEtiquetaTesteira {
    explicit Motor(const TEtiqueta& etq) : TGeraEtiquetaTesteira(etq, false) { validouEtq = true; }
};

class ProductionEntry : public ::testing::Test {
  protected:
    // A box of product 10, whose material keeps it in store 44.
    ProductionEntry() {
        // Store 44 is reachable only from product 10 through material 3. The reprocessing test
        // expects it in the stock movement, so it shows that this path was followed.
        suite.db().execute(
            "INSERT INTO VESKA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_ALMOXARIFADO) "
            "VALUES (3, 'Material', 44)");
        suite.db().execute(
            "INSERT INTO VESKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) "
            "VALUES (10, 'P10', 3)");
    }

    // The smallest request the tests start from. The production date carries a time, 15:30, on
    // purpose: the entry must store the day alone, while the automation record must keep the full
    // value.
    static TEtiqueta caixa() {
        TEtiqueta etq;
        etq.geraLoteEntrada = true;
        etq.producao = 1;
        etq.numeroCaixa = "00001234";
        etq.sequencialProduto = 10;
        etq.pesoLiquido = 12.345L;
        etq.dataProducao = TDateTime::fromDateTime(2026, 12, 10, 15, 30, 0);
        return etq;
    }

    std::vector<std::vector<Variant>> linhas(const std::string& sql) const {
        return suite.db().select(sql).rows;
    }
    // First column of the first row. The text "<no row>" stands for an empty result, so a missing
    // row is not mistaken for a column that holds null.
    Variant valor(const std::string& sql) const {
        const auto rows = linhas(sql);
        return rows.empty() ? Variant("<no row>") : rows.front().front();
    }
    Variant contagem(const std::string& tabela) const {
        return valor("SELECT COUNT(*) FROM " + tabela);
    }

    // Entry 7, produced two days ago, that a reprocessing label replaces; it already has a
    // stock movement (1) made earlier today.
    void lancamentoAnterior() {
        // The weight 20.5 and the date two days back differ from those of caixa(), so a movement
        // built from the new box instead of the old entry would be noticed. The literal id 7
        // leaves the entry sequence untouched.
        suite.db().execute(
            "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
            "SEQUENCIAL_PRODUTO, PESO, DATA_PRODUCAO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, "
            "REPROCESSAMENTO) VALUES (7, '00000007', 10, 20.5, TRUNC(SYSDATE) - 2, 3, 'PR', 0)");
        // Drawing the id from the sequence gives 1 and moves the sequence on. A literal 1 would
        // let the next NEXTVAL return the same id.
        suite.db().execute(
            "INSERT INTO VESKA_PCP.CONTA_CORRENTE_LOTE (ID_CONTA_CORRENTE_LOTE, "
            "ID_LOTE_ENTRADA, ENTRADA_SAIDA, DATA_CRIACAO) VALUES "
            "(VESKA_PCP.SQ_CONTA_CORRENTE_LOTE.NEXTVAL, 7, 'E', SYSDATE)");
    }
    // Points at entry 7, so a test calls lancamentoAnterior() before running the engine on this
    // request.
    static TEtiqueta reprocessamento() {
        TEtiqueta etq = caixa();
        etq.reprocessamento = 1;
        etq.idLoteAnteriorRep = 7.0;
        return etq;
    }
    // Returns the pair REPROCESSAMENTO, CANCELADO. Entry 7 must exist, since front() on an empty
    // result is undefined.
    std::vector<Variant> estadoAnterior() const {
        return linhas(
                   "SELECT REPROCESSAMENTO, CANCELADO FROM VESKA_PCP.LOTE_ENTRADA "
                   "WHERE ID_LOTE_ENTRADA = 7")
            .front();
    }

    test::SuiteFixture suite;
    test::MensagensOperador mensagens;
};

// Compares what a column holds with what the request carried, by the kind of value.
void esperaColuna(const std::string& coluna, const Variant& obtido, const Variant& esperado) {
    SCOPED_TRACE(coluna);
    // Null is tested first, before the expected value's type picks a comparison. A date is
    // compared through its numeric value, so a leftover time of day would show as a fraction and
    // fail.
    if (esperado.isNull())
        EXPECT_TRUE(obtido.isNull()) << obtido.toString();
    else if (esperado.type() == db::VariantType::String)
        EXPECT_EQ(obtido.toString(), esperado.toString());
    else if (esperado.type() == db::VariantType::DateTime)
        EXPECT_DOUBLE_EQ(obtido.toDouble(), esperado.toDateTime().value);
    else
        EXPECT_DOUBLE_EQ(obtido.toDouble(), esperado.toDouble());
}

TEST_F(ProductionEntry, EveryColumnLandsAsTheRequestCarriesIt) {
    // From idLocalProducao to idRastreioOrigem the numbers differ from one another, so two of
    // those columns swapped in the insert would be caught. A new field of the request needs a
    // value here and a row in the expected list below.
    TEtiqueta etq = caixa();
    etq.tipoMovimento = 3;
    etq.especieMovimento = "PR";
    etq.idParametroLote = 4;
    etq.dataValidade = TDateTime::fromDateTime(2027, 3, 10, 8, 0, 0);
    etq.qtdPC = 6;
    etq.tipoEmbalagem = 2;
    etq.tara = 1.25L;
    etq.reimpressao = 1;
    etq.taraEmbalagem = 0.25L;
    etq.taraCaixa = 1;
    etq.idTabelaPcp = 5;
    etq.idIdioma = 2;
    etq.idItemTabelaPcp = 6;
    etq.dataImpressa = TDateTime::fromDateTime(2026, 12, 11, 9, 0, 0);
    etq.dataAbate = TDateTime::fromDateTime(2026, 12, 8, 6, 0, 0);
    etq.idLoteAnteriorRep = 77;
    etq.dataCongelamento = TDateTime::fromDateTime(2026, 12, 9, 10, 0, 0);
    etq.sexo = "M";
    etq.codigoSif = "SIF 123";
    etq.idLocalProducao = 8;
    etq.idLinhaProducao = 9;
    etq.idOrdemVenda = 11;
    etq.idPallet = 12;
    etq.nomeTerminal = "ESTACAO-1";
    etq.pesoPadraoReal = 12.5;
    etq.idProcesso = 13;
    etq.agruparProcesso = "GRUPO";
    etq.utilizaProcessoProducao = true;
    etq.qtdeVara = 14;
    etq.idRecipienteIndustrial = 15;
    etq.taraTotalVara = 2.5;
    etq.pesoRecipiente = 3.5;
    etq.idRecepcaoOrigem = 16;
    etq.idRastreioOrigem = 17;
    // Entry 1 and a sequence restarted at 41 separate two ways of numbering: taking the highest id
    // plus one would give 2, while drawing from the sequence gives the 41 expected below. The
    // sequence must be replaced before the engine runs.
    suite.db().execute("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA) VALUES (1)");
    suite.db().execute("DROP SEQUENCE VESKA_PCP.SQ_LOTE_ENTRADA");
    suite.db().execute("CREATE SEQUENCE VESKA_PCP.SQ_LOTE_ENTRADA START WITH 41");

    Motor engine(etq);
    engine.InsereLoteEntrada();

    // Dates of the box are days; the slaughter and freezing dates drop their time too.
    const std::vector<std::pair<std::string, Variant>> esperado = {
        {"ID_LOTE_ENTRADA", 41.0},
        {"NUMERO_CAIXA", "00001234"},
        {"DATA_PRODUCAO", TDateTime::fromDate(2026, 12, 10)},
        {"SEQUENCIAL_PRODUTO", 10.0},
        {"PESO", 12.345},
        {"TIPO_MOVIMENTO", 3.0},
        {"ESPECIE_MOVIMENTO", "PR"},
        {"ID_PARAMETRO_LOTE", 4.0},
        {"DATA_VALIDADE", TDateTime::fromDate(2027, 3, 10)},
        {"QUANTIDADE", 6.0},
        {"TIPO_EMBALAGEM", 2.0},
        {"TARA_TOTAL", 1.25},
        {"REIMPRESSAO", 1.0},
        {"PRODUCAO", 1.0},
        {"REPROCESSAMENTO", 0.0},
        {"TARA_EMBALAGEM", 0.25},
        {"TARA_CAIXA", 1.0},
        {"ID_TABELA_PCP", 5.0},
        {"ID_IDIOMA", 2.0},
        {"ID_ITEM_TABELA_PCP", 6.0},
        {"DATA_IMPRESSA", TDateTime::fromDate(2026, 12, 11)},
        {"DATA_ABATE", TDateTime::fromDate(2026, 12, 8)},
        {"ID_LOTE_ANTERIOR", 77.0},
        {"DATA_CONGELAMENTO", TDateTime::fromDate(2026, 12, 9)},
        {"SEXO", "M"},
        {"CODIGO_SIF", "SIF 123"},
        {"ID_LOCAL_PRODUCAO", 8.0},
        {"ID_LINHA_PRODUCAO", 9.0},
        {"ID_ORDEM_VENDA", 11.0},
        {"ID_PALLET", 12.0},
        {"NOME_TERMINAL", "ESTACAO-1"},
        {"PESO_PADRAO_REAL", 12.5},
        {"ID_PROCESSO", 13.0},
        {"AGRUPARPROCESSO", "GRUPO"},
        {"UTILIZA_PROCESSO_PRODUCAO", 1.0},
        {"QTDE_VARA", 14.0},
        {"ID_RECIPIENTE_INDUSTRIAL", 15.0},
        {"TARA_TOTAL_VARA", 2.5},
        {"PESO_RECIPIENTE", 3.5},
        {"ID_RECEPCAO_ORIGEM", 16.0},
        {"ID_RASTREIO_ORIGEM", 17.0},
    };
    // The column list is built from the expected pairs, so result column i always belongs to
    // esperado[i] and a new pair needs no other change.
    std::string colunas;
    for (const auto& [coluna, _] : esperado) colunas += (colunas.empty() ? "" : ", ") + coluna;
    const auto rows =
        linhas("SELECT " + colunas + " FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA <> 1");
    // Stops the test here if the row is missing or doubled, because the loop reads rows[0] without
    // a check.
    ASSERT_EQ(rows.size(), 1u);
    for (std::size_t i = 0; i < esperado.size(); ++i)
        esperaColuna(esperado[i].first, rows[0][i], esperado[i].second);
    // The engine also hands the new id back in its request, where the undo and the lot links look
    // for the entry to work on.
    EXPECT_EQ(engine.etiqueta.idLoteEntradaGerado.toDouble(), 41.0);
    EXPECT_TRUE(mensagens.mostradas().empty());
}

TEST_F(ProductionEntry, ZeroAndNullKeysAreStoredAsNull) {
    struct Caso {
        const char* nome;
        Variant recepcao;
        Variant rastreio;
    };
    // Each case sets one origin to zero and the other to null, and both must end as null. Together
    // they cover zero and null for both columns.
    for (const Caso& c :
         {Caso{"no traced origin", 0.0, Variant()}, Caso{"no receiving", Variant(), 0.0}}) {
        SCOPED_TRACE(c.nome);
        // Clears the previous case's entry, so that at(0) below reads the row of this one.
        suite.db().execute("DELETE FROM VESKA_PCP.LOTE_ENTRADA");
        TEtiqueta etq = caixa();
        etq.idRecepcaoOrigem = c.recepcao;
        etq.idRastreioOrigem = c.rastreio;
        Motor(etq).InsereLoteEntrada();
        const auto row = linhas(
                             "SELECT PESO_PADRAO_REAL, ID_PROCESSO, ID_RECIPIENTE_INDUSTRIAL, "
                             "ID_RECEPCAO_ORIGEM, ID_RASTREIO_ORIGEM, UTILIZA_PROCESSO_PRODUCAO "
                             "FROM VESKA_PCP.LOTE_ENTRADA")
                             .at(0);
        // The first three columns come from fields that caixa() leaves at their defaults. The
        // sixth, the process flag, is checked apart because it must be stored as 0 and not as
        // null.
        for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(row[i].isNull()) << "column " << i;
        EXPECT_EQ(row[5].toDouble(), 0.0);
    }
}

TEST_F(ProductionEntry, ReprocessingRetiresTheOldEntryAndItsUndoGivesItBack) {
    lancamentoAnterior();
    Motor engine(reprocessamento());
    engine.InsereLoteEntrada();

    // Retiring entry 7 sets both its reprocessing and its cancelled flag.
    EXPECT_EQ(estadoAnterior(), (std::vector<Variant>{1, 1}));
    // Dates are read as distances from today, so the expected numbers hold on whatever day the
    // test runs: -2 for the production day and 0 for the creation day.
    const auto movimento = linhas(
        "SELECT ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, NUMERO_CAIXA, "
        "DATA_PRODUCAO - TRUNC(SYSDATE), PESO, ID_DOCUMENTO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, "
        "ENTRADA_SAIDA, TRUNC(DATA_CRIACAO) - TRUNC(SYSDATE) FROM VESKA_PCP.CONTA_CORRENTE_LOTE "
        "WHERE ID_CONTA_CORRENTE_LOTE <> 1");
    ASSERT_EQ(movimento.size(), 1u);
    // The movement is an exit ("S") that describes the old entry: its box number, its weight 20.5
    // and its type, with store 44 from the material and the entry's own id 7 as document.
    const std::vector<Variant> esperado = {7.0, 10.0, 44.0, "00000007", -2.0, 20.5,
                                           7.0, 3.0,  "PR", "S",        0.0};
    for (std::size_t i = 0; i < esperado.size(); ++i)
        esperaColuna("movement column " + std::to_string(i), movimento[0][i], esperado[i]);

    // Kept as text before the undo, so the queries below do not depend on what the undo does to
    // the request.
    const auto novo = engine.etiqueta.idLoteEntradaGerado.toString();
    // The undo deletes the new entry but leaves a trace of it: a row in LOTE_ENTRADA_CANCELADO
    // with its id, box number, the reason passed here and the user.
    engine.DesfazLancamento("04-Falha na impressão");

    EXPECT_EQ(estadoAnterior(), (std::vector<Variant>{0, 0}));
    // Only the movement the reprocessing added goes; the earlier one of today stays.
    EXPECT_EQ(linhas("SELECT ID_CONTA_CORRENTE_LOTE FROM VESKA_PCP.CONTA_CORRENTE_LOTE"),
              (std::vector<std::vector<Variant>>{{1}}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = " + novo),
              Variant(0));
    EXPECT_EQ(linhas("SELECT ID_LOTE_ENTRADA, NUMERO_CAIXA, MOTIVO, USUARIO "
                     "FROM VESKA_PCP.LOTE_ENTRADA_CANCELADO"),
              (std::vector<std::vector<Variant>>{
                  {std::stoi(novo), "00001234", "04-Falha na impressão", "SYSTEM"}}));
}

TEST_F(ProductionEntry, InternalLabelsReadIntoTheBoxPointAtItsEntry) {
    // Labels 1 and 2 get the barcode "LIDA" and label 3 gets "OUTRA". The query below picks out
    // the first two, so label 3 shows that unrelated labels keep a null link.
    for (int id : {1, 2, 3})
        suite.db().execute(
            "INSERT INTO VESKA_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA, "
            "CODIGO_BARRA) VALUES (" +
            std::to_string(id) + ", '" + (id < 3 ? "LIDA" : "OUTRA") + "')");
    db::Query lidas;
    lidas.setSql(
        "SELECT ID_ETIQUETA_INTERNA ID, ID_LOTE_ENTRADA FROM VESKA_PCP.ETIQUETA_INTERNA "
        "WHERE CODIGO_BARRA = 'LIDA' ORDER BY 1");
    lidas.open();
    // The cursor is moved to the final row so that a constructor which walked the query and left
    // it elsewhere would be caught by the recNo() check.
    lidas.last();
    QObject janela;
    TEtiqueta etq = caixa();
    etq.Q_EtiquetaInterna = &lidas;
    etq.donoConsultas = &janela;
    Motor engine(etq);
    // The ids were taken when the engine was created; the caller's cursor stays put.
    EXPECT_EQ(engine.etiqueta.idsEtiquetasInternas, (std::vector<Variant>{1, 2}));
    EXPECT_EQ(lidas.recNo(), 1);
    engine.InsereLoteEntrada();

    const Variant novo = engine.etiqueta.idLoteEntradaGerado;
    EXPECT_EQ(linhas("SELECT ID_ETIQUETA_INTERNA, ID_LOTE_ENTRADA FROM VESKA_PCP.ETIQUETA_INTERNA "
                     "ORDER BY 1"),
              (std::vector<std::vector<Variant>>{{1, novo.toInt()}, {2, novo.toInt()}, {3, {}}}));
    // The step leaves the caller's query alone: the window thread reopens it afterwards.
    EXPECT_TRUE(engine.etiquetasInternasVinculadas);
    // The open query still holds the rows it read before the update. The null shows that it was
    // not reopened, although the table already has the new id.
    EXPECT_TRUE(lidas.fieldByName("ID_LOTE_ENTRADA").isNull());
}

TEST_F(ProductionEntry, AutomationRecordKeepsTheReadingWithPiecesAndGrams) {
    // The grams are written with the process-wide decimal separator, so it is fixed to a point
    // here; otherwise "12.5g" would depend on the settings in force.
    test::FormatoNumerico formato('.', ',');
    struct Caso {
        double pecas;
        long double peso;
        const char* leitura;
    };
    // The reading is the scanned text, the pieces padded to two digits and the weight in grams,
    // joined by "%". So 5 pieces of 12.345 give "05" and "12345g", 0.0125 keeps its fraction as
    // "12.5g", and 120 pieces are not cut to two digits.
    for (const Caso& c :
         {Caso{5, 12.345L, "7891234%05%12345g"}, Caso{12, 0.0125L, "7891234%12%12.5g"},
          Caso{120, 1, "7891234%120%1000g"}}) {
        SCOPED_TRACE(c.leitura);
        suite.db().execute("DELETE FROM VESKA_PCP.PRODUCAO_AUTOMATICA");
        TEtiqueta etq = caixa();
        etq.geraProducaoAutomatica = true;
        etq.PreEtiquetasLeitura = "7891234";
        etq.PreEtiquetaQtdePecas = c.pecas;
        etq.pesoLiquido = c.peso;
        etq.PreEtiquetaID = 555;
        etq.idLinhaProducao = 9;
        etq.idTabelaPcp = 5;
        Motor engine(etq);
        engine.InsereLoteEntrada();
        const auto row = linhas(
                             "SELECT ID_PRODUCAO_AUTOMATICA, ID_LINHA_PRODUCAO, ID_PRE_ETIQUETA, "
                             "ID_LOTE_ENTRADA, DATA_PRODUCAO, ABS(DATA_CRIACAO - SYSDATE) * 86400, "
                             "USUARIO_CRIACAO, STRING_PLC, MENSAGEM_ERRO, ID_TABELA_PCP, "
                             "ORIGEM_AUTOMATICA FROM VESKA_PCP.PRODUCAO_AUTOMATICA")
                             .at(0);
        EXPECT_EQ(row[0].toDouble(), suite.db().currentValue("VESKA_PCP.SQ_PRODUCAO_AUTOMATICA"));
        EXPECT_EQ(row[1].toDouble(), 9);
        EXPECT_EQ(row[2].toDouble(), 555);
        EXPECT_EQ(row[3].toDouble(), engine.etiqueta.idLoteEntradaGerado.toDouble());
        // Unlike the entry's own column, this one keeps the time of day, so it is compared with
        // the request's full date value.
        EXPECT_EQ(row[4].toDouble(), etq.dataProducao.value);
        // The SQL turns a difference in days into seconds, which leaves the creation time five
        // seconds of slack against the database clock.
        EXPECT_LT(row[5].toDouble(), 5);
        EXPECT_EQ(row[6].toString(), "SYSTEM");
        EXPECT_EQ(row[7].toString(), c.leitura);
        // MENSAGEM_ERRO also carries the text of a successful entry, so a filled column does not
        // mean a failure.
        EXPECT_EQ(row[8].toString(), "Gerado Lote Entrada (Saída de Produção)");
        EXPECT_EQ(row[9].toDouble(), 5);
        EXPECT_EQ(row[10].toDouble(), 0);
    }
}

// The insert fails on an id already taken. The previous label's entry (1) is still the
// request's last entry, and a reprocessed entry waits: nothing of either may be touched.
TEST_F(ProductionEntry, FailingInsertTellsTheOperatorAndLeavesTheDatabaseAsItWas) {
    lancamentoAnterior();
    // Entry 7 was seeded with a literal id, so the sequence still starts at 1. Taking that id
    // beforehand makes the engine's insert break the unique key, hence the ORA-00001 expected
    // below.
    suite.db().execute(
        "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA) VALUES (1, "
        "'ANTERIOR')");
    TEtiqueta etq = reprocessamento();
    // An id left over from the previous label. If the engine kept it when its own insert failed,
    // the undo would delete entry 1, which belongs to that label.
    etq.idLoteEntradaGerado = 1.0;
    etq.atualizaPrateleira = true;
    Motor engine(etq);

    EXPECT_THROW(engine.InsereLoteEntrada(), ui::Abort);

    ASSERT_EQ(mensagens.mostradas().size(), 1u);
    const auto& mensagem = mensagens.mostradas().front();
    EXPECT_TRUE(mensagem.texto.starts_with(std::string(kFalhaGravacao) + "ORA-00001"))
        << mensagem.texto;
    EXPECT_EQ(mensagem.tamanhoFonte, 12);
    EXPECT_TRUE(mensagem.somErro);
    EXPECT_EQ(linhas("SELECT ID_LOTE_ENTRADA FROM VESKA_PCP.LOTE_ENTRADA ORDER BY 1"),
              (std::vector<std::vector<Variant>>{{1}, {7}}));
    EXPECT_EQ(estadoAnterior(), (std::vector<Variant>{0, 0}));
    EXPECT_EQ(contagem("VESKA_PCP.CONTA_CORRENTE_LOTE"), Variant(1));
    // No cancellation is recorded, because no entry was ever created. The generated id must be
    // null for the same reason.
    EXPECT_EQ(contagem("VESKA_PCP.LOTE_ENTRADA_CANCELADO"), Variant(0));
    EXPECT_TRUE(engine.etiqueta.idLoteEntradaGerado.isNull());
}

// The automation record fails after the entry, the retirement of the reprocessed entry and
// the internal label links were written: the undo leaves none of them behind.
TEST_F(ProductionEntry, FailureAfterTheEntryLeavesNothingOfIt) {
    lancamentoAnterior();
    suite.db().execute("INSERT INTO VESKA_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA) VALUES (1)");
    // Occupies the first id that the record's sequence will give, so the last write of the step is
    // the one that fails.
    suite.db().execute(
        "INSERT INTO VESKA_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA) VALUES (1)");
    db::Query lidas;
    lidas.setSql("SELECT ID_ETIQUETA_INTERNA ID FROM VESKA_PCP.ETIQUETA_INTERNA");
    lidas.open();
    QObject janela;
    TEtiqueta etq = reprocessamento();
    etq.Q_EtiquetaInterna = &lidas;
    etq.donoConsultas = &janela;
    etq.geraProducaoAutomatica = true;
    Motor engine(etq);

    EXPECT_THROW(engine.InsereLoteEntrada(), ui::Abort);

    // Here the insert itself succeeded, so the id is still in the request after the undo and can
    // be matched with the cancellation row.
    const std::string novo = engine.etiqueta.idLoteEntradaGerado.toString();
    ASSERT_EQ(mensagens.textos().size(), 1u);
    EXPECT_TRUE(mensagens.textos().front().starts_with(kFalhaGravacao));
    EXPECT_EQ(linhas("SELECT ID_LOTE_ENTRADA FROM VESKA_PCP.LOTE_ENTRADA"),
              (std::vector<std::vector<Variant>>{{7}}));
    EXPECT_EQ(estadoAnterior(), (std::vector<Variant>{0, 0}));
    EXPECT_EQ(linhas("SELECT ID_CONTA_CORRENTE_LOTE FROM VESKA_PCP.CONTA_CORRENTE_LOTE"),
              (std::vector<std::vector<Variant>>{{1}}));
    EXPECT_TRUE(valor("SELECT ID_LOTE_ENTRADA FROM VESKA_PCP.ETIQUETA_INTERNA").isNull());
    EXPECT_EQ(contagem("VESKA_PCP.PRODUCAO_AUTOMATICA"), Variant(1));
    const auto cancelado =
        linhas("SELECT ID_LOTE_ENTRADA, MOTIVO FROM VESKA_PCP.LOTE_ENTRADA_CANCELADO");
    ASSERT_EQ(cancelado.size(), 1u);
    EXPECT_EQ(cancelado[0][0].toString(), novo);
    // The reason is a two-digit step code followed by the message kept in the engine: "05-" for
    // the entry step here and "06-" for the slaughter lots further down.
    EXPECT_EQ(cancelado[0][1].toString(), "05-" + engine.mensagemSincronizada);
}

class SlaughterLots : public ProductionEntry {
  protected:
    static TLoteAbateItem lote(Variant id, int pecas) { return {"lote", {std::move(id), pecas}}; }
    // Entry 50 exists with links to lots 1 and 3.
    Motor motorComVinculos(std::vector<TLoteAbateItem> lotes) {
        suite.db().execute("INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA) VALUES (50)");
        // The values stand in the order link id, entry, lot and pieces. Ids in the 900s cannot be
        // confused with the small ones the sequence gives to new links.
        suite.db().execute("INSERT INTO VESKA_PCP.LOTE_ENTRADA_LOTE_ABATE VALUES (901, 50, 1, 4)");
        suite.db().execute("INSERT INTO VESKA_PCP.LOTE_ENTRADA_LOTE_ABATE VALUES (903, 50, 3, 5)");
        TEtiqueta etq = caixa();
        etq.atualizaLoteAbate = 1;
        etq.listaLoteAbate = std::move(lotes);
        etq.idLoteEntradaGerado = 50.0;
        // Returned as a temporary, the engine is built directly in the caller's variable, so it is
        // neither copied nor moved.
        return Motor(etq);
    }
    std::vector<std::vector<Variant>> vinculos() const {
        return linhas(
            "SELECT ID_LOTE_ENTRADA_LOTE_ABATE, ID_LOTE_ENTRADA, ID_LOTE_ABATE, QUANTIDADE_PECA "
            "FROM VESKA_PCP.LOTE_ENTRADA_LOTE_ABATE ORDER BY ID_LOTE_ABATE");
    }
};

// Lot 1 grows from 4 to 6 pieces and lot 3 from 5 to 6, both keeping their link ids, while lot 2
// gets a new link with 3. The total is 15, which the second call must leave as it is.
TEST_F(SlaughterLots, ExistingLinksGrowAndAMissingOneIsCreated) {
    auto engine = motorComVinculos({lote(1, 2), lote(2, 3), lote(3, 1)});
    engine.VinculaLotesAbate();

    // A sequence value is drawn for every lot: the new link got the second.
    EXPECT_EQ(vinculos(),
              (std::vector<std::vector<Variant>>{{901, 50, 1, 6}, {2, 50, 2, 3}, {903, 50, 3, 6}}));
    // Three lots used up the values 1 to 3, although a single link was created, so the next value
    // is 4.
    EXPECT_EQ(suite.db().nextValue("VESKA_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE"), 4);
    EXPECT_FALSE(engine.etiqueta.listaLoteAbate.has_value());
    engine.VinculaLotesAbate();  // the list was used up: nothing more is added
    EXPECT_EQ(valor("SELECT SUM(QUANTIDADE_PECA) FROM VESKA_PCP.LOTE_ENTRADA_LOTE_ABATE"),
              Variant(15));
}

TEST_F(SlaughterLots, AnInvalidLabelKeepsTheListForTheNextOne) {
    auto engine = motorComVinculos({lote(2, 3)});
    engine.validouEtq = false;
    engine.VinculaLotesAbate();
    // The two seeded links are still the only ones. The list stays in the request, in contrast to
    // the runs that process it, where it is gone afterwards.
    EXPECT_EQ(vinculos().size(), 2u);
    EXPECT_TRUE(engine.etiqueta.listaLoteAbate.has_value());
}

TEST_F(SlaughterLots, AFailingLotUndoesTheEntryAndLeavesNoLinks) {
    // The first lot is valid and its link is updated before the null lot id makes the second one
    // fail, so the undo has partial work to clear.
    auto engine = motorComVinculos({lote(1, 2), lote(Variant(), 3)});

    EXPECT_THROW(engine.VinculaLotesAbate(), ui::Abort);

    ASSERT_EQ(mensagens.mostradas().size(), 1u);
    const auto& mensagem = mensagens.mostradas().front();
    EXPECT_TRUE(mensagem.texto.starts_with(kFalhaGravacao)) << mensagem.texto;
    EXPECT_EQ(mensagem.tamanhoFonte, 12);
    EXPECT_TRUE(mensagem.somErro);
    // The list is dropped on failure too, so its lots cannot be added to a later entry.
    EXPECT_FALSE(engine.etiqueta.listaLoteAbate.has_value());
    // The undo removes entry 50 with its links, including 901 and 903, which existed before this
    // call.
    EXPECT_EQ(contagem("VESKA_PCP.LOTE_ENTRADA"), Variant(0));
    EXPECT_EQ(contagem("VESKA_PCP.LOTE_ENTRADA_LOTE_ABATE"), Variant(0));
    EXPECT_EQ(valor("SELECT MOTIVO FROM VESKA_PCP.LOTE_ENTRADA_CANCELADO").toString(),
              "06-" + engine.mensagemSincronizada);
}

}  // namespace
}  // namespace veska::labels
