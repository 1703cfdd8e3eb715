/*
 * Checks which label requests the engine's validation step lets through, what it tells the
 * operator when it refuses one, and when it closes the order item as a side effect. The tests
 * start from a request that passes every check and from a small plant whose rows match it, then
 * change one value or row so that the outcome can be traced to that change. A helper runs one
 * engine over the request and returns the verdict with the recorded messages. Database changes
 * made for a case must not reach the next, so each case builds its own plant. The last test
 * repeats the checks with the demo plant's own rows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "labels/label_engine.h"
#include "number_format_scope.h"
#include "operator_messages.h"
#include "tests/support/suite_fixture.h"

namespace veska::labels {
namespace {

using db::TDateTime;

// The server's clock stands at 15/12/2026 10:00 in every test.
const TDateTime kAgora = TDateTime::fromDateTime(2026, 12, 15, 10, 0, 0);

// A box of 10 pieces and 20 kg produced today, with every check switched on and every
// value in range; the caller names the line, order, item, lot and product.
TEtiqueta pedidoVerificado(TDateTime agora) {
    TEtiqueta etq;
    // The validation switches are turned on one by one with their limits beside them, so a test
    // can break one value without touching the rest.
    etq.validaTesteira = true;
    // The operation decides which checks run: "PR" gets them all, "RP" skips the order checks and
    // "RE" does without a started order.
    etq.operacaoProcessoTela = "PR";
    etq.unidadeMedidaProduto = "KG";
    // 10 pieces lie between the limits 1 and 50 below, and the 20 kg between 5 and 30.
    etq.qtdPC = 10;
    etq.validaTara = true;
    etq.tara = 1.5;
    etq.validaPeso = true;
    etq.pesoLiquido = 20;
    etq.validaQtdMinima = true;
    etq.qtdPcMinima = 1;
    etq.validaQtdMaxima = true;
    etq.qtdPcMaxima = 50;
    etq.validaPesoMinimoMaximo = true;
    etq.pesoMinimo = 5;
    etq.pesoMaximo = 30;
    etq.validaIdiomaProduto = true;
    etq.idIdioma = 1;
    etq.validarDataValidade = true;
    etq.dataProducao = agora.datePart();
    // TDateTime counts in days, so this is 30 days from now. The production date above has its
    // time of day removed.
    etq.dataValidade = TDateTime{agora.value + 30};
    etq.utilizaRendimento = true;
    // The yield check needs this as well as utilizaRendimento: with 0 a missing yield parameter is
    // not reported.
    etq.producao = 1;
    // Lets the validation close the order item once enough is produced. With false the item stays
    // active whatever the quantity.
    etq.OrdemProducaoGenerica = true;
    etq.imprimeCodigoFabricaCodBar = true;
    return etq;
}

// A deboning order 10 with item 100 (product 5, code "1001", 100 kg plus 10 % tolerance,
// active), lot 77, product text in language 1, store 3 of company 1 whose materials
// parameter allows production 30 days ahead, a running time history and the yield chain
// (group 20 -> family 2 -> material 40, which product 5 is made of).
class Planta {
  public:
    Planta() {
        // Shifts the server's clock to kAgora. It has to come before the inserts, since several of
        // them store dates relative to SYSDATE.
        suite.db().setClockOffset(kAgora.value - suite.db().serverNow().value);
        // Parent rows come before the rows that refer to them. The time history began one hour ago
        // (1/24 of a day) and has no end date, which is what makes order 10 count as started.
        for (const char* sql : {
                 "INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'E')",
                 "INSERT INTO VESKA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA) "
                 "VALUES (3, 1)",
                 "INSERT INTO VESKA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, "
                 "DIAS_FUTUROS_ESTOQUE) VALUES (1, 30)",
                 "INSERT INTO VESKA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) "
                 "VALUES (40, 3)",
                 "INSERT INTO VESKA_PCP.FAMILIA (ID_FAMILIA) VALUES (2)",
                 "INSERT INTO VESKA_PCP.GRUPO (ID_GRUPO, ID_FAMILIA) VALUES (20, 2)",
                 "INSERT INTO VESKA_PCP.FAMILIA_MATERIA_PRIMA (ID_FAMILIA, CODIGO_MATERIAL) "
                 "VALUES (2, 40)",
                 "INSERT INTO VESKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_GRUPO, "
                 "CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA) "
                 "VALUES (5, '1001', 20, 3, 40, 'KG')",
                 "INSERT INTO VESKA_VEN.PRODUTO_PCP (SEQUENCIAL_PRODUTO, ID_IDIOMA, DESCRICAO) "
                 "VALUES (5, 1, 'Picanha')",
                 "INSERT INTO VESKA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, "
                 "TIPO_PROCESSO, CODIGO_FABRICA) VALUES (1, 1, 'D', '7')",
                 "INSERT INTO VESKA_PCP.TABELA_PCP (ID_TABELA_PCP, SITUACAO, ID_LINHA_PRODUCAO, "
                 "CODIGO_EMPRESA, DATA_PROGRAMACAO) VALUES (10, 'A', 1, 1, TRUNC(SYSDATE))",
                 "INSERT INTO VESKA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
                 "SEQUENCIAL_PRODUTO, SITUACAO, QUANTIDADE_PRODUZIR, QUANTIDADE_PRODUZIDA, "
                 "TOLERANCIA) VALUES (100, 10, 5, 'A', 100, 0, 10)",
                 "INSERT INTO VESKA_PCP.HISTORICO_HORAS_TABELA_PCP "
                 "(ID_HISTORICO_HORAS_TABELA_PCP, ID_TABELA_PCP, SITUACAO, DATA_INICIO) "
                 "VALUES (1, 10, 'A', SYSDATE - 1/24)",
                 "INSERT INTO VESKA_PCP.PARAMETRO_LOTE (ID_PARAMETRO_LOTE, NUMERO_LOTE, "
                 "CODIGO_EMPRESA) VALUES (1, 77, 1)",
             })
            suite.db().execute(sql);
    }

    // A request for a box of order item 100 with every check switched on and in range.
    static TEtiqueta pedido() {
        // Needs no plant object, but the numbers set here refer to rows that exist only once a
        // Planta has been built on the database in use.
        TEtiqueta etq = pedidoVerificado(kAgora);
        etq.origemProcessoLinha = "D";
        etq.idLinhaProducao = 1;
        etq.idTabelaPcp = 10.0;
        etq.idItemTabelaPcp = 100.0;
        // This is the lot's NUMERO_LOTE, 77, and not the key of its row, which is 1.
        etq.numeroLote = 77;
        etq.sequencialProduto = 5;
        etq.codigoProduto = "1001";
        return etq;
    }

    // Public, so that tests can change rows or drop tables before they validate.
    test::SuiteFixture suite;
};

// What one validation did: whether the label passed and what the operator was told.
struct Resultado {
    bool valida;
    std::vector<test::MensagemOperador> mensagens;
};

Resultado valida(const TEtiqueta& etq) {
    // Fixes the decimal point and the thousands comma, so that weights in the messages read
    // "30.000 Kg" whatever the machine's settings are.
    const test::FormatoNumerico formato('.', ',');
    // Must exist before the engine runs, in order to catch the messages it shows.
    const test::MensagensOperador mensagens;
    TGeraEtiquetaTesteira engine(etq, false);
    engine.validouEtq = true;  // as the job loop leaves it before this step
    engine.ValidaEtiqueta();
    // The result is built before the locals are destroyed, so the recorded messages are still
    // there to be taken.
    return {engine.validouEtq, mensagens.mostradas()};
}

using Preparo = std::function<void(TEtiqueta&, db::Connection&)>;

TEST(LabelValidation, RefusalsTellTheOperatorWhy) {
    // One refusal: the change that causes it and the exact text and font size the operator must
    // see. The size differs between messages, so it is checked for each one.
    struct Caso {
        const char* nome;
        Preparo preparo;
        std::string texto;
        int fonte;
    };
    // Several cases sit right at a limit. A weight of 30.0001 is over the maximum of 30 although
    // the message shows three decimals. With 30 future days allowed from 15/12/2026 the last
    // production day is 14/01/2027, so 31 days ahead, 15/01/2027, is refused. An expiry of today
    // at midnight lies before the current 10:00 and is refused too.
    const std::vector<Caso> casos = {
        {"hanging line without plant code",
         [](TEtiqueta& e, db::Connection&) {
             e.origemProcessoLinha = "T";
             e.imprimeCodigoFabricaCodBar = true;
             e.idLinhaProducao = 3;
         },
         "É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! "
         "Linha código => 3",
         20},
        {"unknown order", [](TEtiqueta& e, db::Connection&) { e.idTabelaPcp = 999.0; },
         "Ordem de Produção não informada!\rÉ necessário Informar!", 24},
        {"no order", [](TEtiqueta& e, db::Connection&) { e.idTabelaPcp = db::Variant(); },
         "Ordem de Produção não informada!\rÉ necessário Informar!", 24},
        {"unknown lot", [](TEtiqueta& e, db::Connection&) { e.numeroLote = 78; }, "Informe o Lote!",
         35},
        {"blank product", [](TEtiqueta& e, db::Connection&) { e.codigoProduto = "  "; },
         "Informe o Produto!", 35},
        {"no pieces", [](TEtiqueta& e, db::Connection&) { e.qtdPC = 0; },
         "Informe a Quantidade de Peças!", 35},
        {"negative tare", [](TEtiqueta& e, db::Connection&) { e.tara = -0.001; },
         "Tara inválida, não pode ser negativa!", 30},
        {"zero weight", [](TEtiqueta& e, db::Connection&) { e.pesoLiquido = 0; },
         "Peso inválido!\rPeso 0(zerado)!", 30},
        {"negative weight", [](TEtiqueta& e, db::Connection&) { e.pesoLiquido = -5; },
         "Peso inválido!\rPeso 0(zerado)!", 30},
        {"too few pieces", [](TEtiqueta& e, db::Connection&) { e.qtdPcMinima = 11; },
         "Quantidade inferior à quantidade mínima exigida para cada caixa!\r( Mínimo: 11 )", 20},
        {"too many pieces", [](TEtiqueta& e, db::Connection&) { e.qtdPcMaxima = 9; },
         "Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: 9 )", 20},
        {"item paused",
         [](TEtiqueta&, db::Connection& c) {
             // The plant has a single order item, so the UPDATE needs no WHERE clause. The same
             // goes for the other updates in these cases.
             c.execute("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'P'");
         },
         "Item em Pausa!", 35},
        {"item concluded",
         [](TEtiqueta&, db::Connection& c) {
             c.execute("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C'");
         },
         "Item já concluído!", 35},
        {"item produced by hand",
         [](TEtiqueta&, db::Connection& c) {
             // The plant has no box entries, so a produced quantity of 0.5 can't come from boxes
             // and is taken as production entered by hand.
             c.execute("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIDA = 0.5");
         },
         "Operação não permitida! Já existe lançamento de produção manual para este produto "
         "1001 e OP 10 !",
         18},
        {"no text in the language", [](TEtiqueta& e, db::Connection&) { e.idIdioma = 2; },
         "Idioma não cadastrado para o produto selecionado!", 20},
        {"over the weight range", [](TEtiqueta& e, db::Connection&) { e.pesoLiquido = 30.0001; },
         "Peso inválido!\rDeve estar entre 5.000 Kg e 30.000 Kg", 23},
        {"under the weight range", [](TEtiqueta& e, db::Connection&) { e.pesoMinimo = 20.5; },
         "Peso inválido!\rDeve estar entre 20.500 Kg e 30.000 Kg", 23},
        {"production beyond the stock horizon",
         [](TEtiqueta& e, db::Connection&) { e.dataProducao = TDateTime{kAgora.value + 31}; },
         "Data de Produção(15/01/2027) inválida!!\rA maior data possível setada nos parâmetros "
         "de Materiais (parâmetro \"Dias Futuro Estoque\") é 14/01/2027.\rAltere o parâmetro ou "
         "modifique a data de produção na Ordem de Produção.",
         20},
        {"expiry today at midnight",
         [](TEtiqueta& e, db::Connection&) { e.dataValidade = kAgora.datePart(); },
         "Data de Validade(15/12/2026) inválida!!", 20},
        {"order not started",
         [](TEtiqueta&, db::Connection& c) {
             // An end date on the only history row leaves no running period, so the order no
             // longer counts as started.
             c.execute("UPDATE VESKA_PCP.HISTORICO_HORAS_TABELA_PCP SET DATA_FIM = SYSDATE");
         },
         "Ordem de Produção não Iniciada pelo Controle de Produção!", 25},
        {"order closed",
         [](TEtiqueta&, db::Connection& c) {
             // The time history is still running here. The order's own closing date is enough to
             // bring the same message.
             c.execute("UPDATE VESKA_PCP.TABELA_PCP SET DATA_ENCERRAMENTO = SYSDATE");
         },
         "Ordem de Produção não Iniciada pelo Controle de Produção!", 25},
        {"no yield parameter",
         [](TEtiqueta& e, db::Connection& c) {
             // The blanks around the code must not show in the message, which has plain 1001.
             e.codigoProduto = " 1001 ";
             // Cuts the yield chain at its last link: group 20 still leads to family 2, but the
             // family no longer leads to material 40.
             c.execute("DELETE FROM VESKA_PCP.FAMILIA_MATERIA_PRIMA");
         },
         "Rendimento ativado!!!\rProduto 1001 não possui \"parâmetro de rendimento\" "
         "cadastrado.\rProcesso abortado!",
         25},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new plant for each case, because the preparation may change rows or delete them.
        Planta planta;
        TEtiqueta etq = Planta::pedido();
        // Runs after the request is filled and before it is validated, so it can change either the
        // request or the rows.
        caso.preparo(etq, planta.suite.db());
        const Resultado r = valida(etq);
        EXPECT_FALSE(r.valida);
        // Exactly one message, and an ASSERT because the lines below read the first element.
        ASSERT_EQ(r.mensagens.size(), 1u);
        EXPECT_EQ(r.mensagens[0].texto, caso.texto);
        EXPECT_EQ(r.mensagens[0].tamanhoFonte, caso.fonte);
        EXPECT_TRUE(r.mensagens[0].somErro);
    }
}

TEST(LabelValidation, AcceptedRequests) {
    struct Caso {
        const char* nome;
        Preparo preparo;
    };
    // The counterpart of the refusals: values exactly on a limit, and situations in which a check
    // does not apply. Both weight limits are inclusive, so 5 kg and 30 kg pass. An expiry 0.01 day
    // from now, about 14 minutes after 10:00, passes as well, since the time of day counts and not
    // just the date.
    const std::vector<Caso> casos = {
        {"every check on", [](TEtiqueta&, db::Connection&) {}},
        {"pieces -1 are not missing pieces",
         [](TEtiqueta& e, db::Connection&) {
             // Only zero means that the pieces are missing. The minimum check is switched off
             // because -1 would fall below its limit of 1, while the maximum check can stay on.
             e.qtdPC = -1;
             e.validaQtdMinima = false;
         }},
        {"weight equal to the maximum", [](TEtiqueta& e, db::Connection&) { e.pesoLiquido = 30; }},
        {"weight equal to the minimum", [](TEtiqueta& e, db::Connection&) { e.pesoLiquido = 5; }},
        {"last day of the stock horizon, late",
         [](TEtiqueta& e, db::Connection&) {
             // 30.9 days after today's midnight is 14/01/2027 at 21:36. The stock horizon is
             // compared by day, so a late hour on the last day is still accepted.
             e.dataProducao = TDateTime{kAgora.datePart().value + 30.9};
         }},
        {"expiry later today",
         [](TEtiqueta& e, db::Connection&) { e.dataValidade = TDateTime{kAgora.value + 0.01}; }},
        {"hanging line skips the order checks",
         [](TEtiqueta& e, db::Connection&) {
             e.origemProcessoLinha = "T";
             // A hanging line still needs its plant code. The request brings it along here, which
             // avoids the refusal seen in the first case of the test above.
             e.codigoFabricaCodBar = "7";
             // From here on each value would be refused on a deboning line: no order, an unknown
             // lot, no pieces, a minimum of 99 pieces and a weight over 30 kg.
             e.idTabelaPcp = db::Variant();
             e.numeroLote = 0;
             e.qtdPC = 0;
             e.qtdPcMinima = 99;
             e.pesoLiquido = 99;
         }},
        {"operation RP skips the order checks",
         [](TEtiqueta& e, db::Connection& c) {
             // With "PR" the paused item set below would give "Item em Pausa!".
             e.operacaoProcessoTela = "RP";
             c.execute("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'P'");
         }},
        {"no yield control on a sausage line",
         [](TEtiqueta& e, db::Connection& c) {
             // On process "E" neither the missing time history nor the missing yield link stops
             // the box, although both switches in the request are still on.
             e.origemProcessoLinha = "E";
             c.execute("DELETE FROM VESKA_PCP.HISTORICO_HORAS_TABELA_PCP");
             c.execute("DELETE FROM VESKA_PCP.FAMILIA_MATERIA_PRIMA");
         }},
        {"operation RE needs no started order",
         [](TEtiqueta& e, db::Connection& c) {
             e.operacaoProcessoTela = "RE";
             // Leaves the order without any started period, which operation "PR" would refuse.
             c.execute("DELETE FROM VESKA_PCP.HISTORICO_HORAS_TABELA_PCP");
         }},
        {"yield parameter only for production",
         [](TEtiqueta& e, db::Connection& c) {
             // The yield link is deleted as in the refused case, so this value alone makes the
             // difference.
             e.producao = 0;
             c.execute("DELETE FROM VESKA_PCP.FAMILIA_MATERIA_PRIMA");
         }},
        {"unreadable stock horizon passes",
         [](TEtiqueta& e, db::Connection& c) {
             // When the horizon can't be read the date check lets the box pass, even 400 days
             // ahead, and no message is shown.
             c.execute("DROP TABLE VESKA_MAT.PARAMETRO_MATERIAIS");
             e.dataProducao = TDateTime{kAgora.value + 400};
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Planta planta;
        TEtiqueta etq = Planta::pedido();
        caso.preparo(etq, planta.suite.db());
        const Resultado r = valida(etq);
        EXPECT_TRUE(r.valida);
        // Reports the text of each unexpected message, so a failing case says which check refused
        // it.
        for (const auto& m : r.mensagens) ADD_FAILURE() << m.texto;
    }
}

TEST(LabelValidation, OnlyTheFirstFailureIsShown) {
    Planta planta;
    TEtiqueta etq = Planta::pedido();
    // Three faults at once: no pieces, a negative tare and an expiry in the past. The pieces are
    // checked first, and the validation stops there without naming the others.
    etq.qtdPC = 0;
    etq.tara = -1;
    etq.dataValidade = TDateTime{kAgora.value - 1};
    const Resultado r = valida(etq);
    EXPECT_FALSE(r.valida);
    ASSERT_EQ(r.mensagens.size(), 1u);
    EXPECT_EQ(r.mensagens[0].texto, "Informe a Quantidade de Peças!");
}

TEST(LabelValidation, FailingItemStatementShowsItsError) {
    Planta planta;
    // Without this table the item can't be read. Unlike an unreadable stock horizon, this refuses
    // the box.
    planta.suite.db().execute("DROP TABLE VESKA_PCP.ITEM_TABELA_PCP");
    const Resultado r = valida(Planta::pedido());
    EXPECT_FALSE(r.valida);
    ASSERT_EQ(r.mensagens.size(), 1u);
    // The text comes from the database error, so the test looks for the table name instead of a
    // full sentence.
    EXPECT_NE(r.mensagens[0].texto.find("ITEM_TABELA_PCP"), std::string::npos)
        << r.mensagens[0].texto;
    // The error is shown in size 12, smaller than the refusals written for the operator.
    EXPECT_EQ(r.mensagens[0].tamanhoFonte, 12);
}

// The item closes once this box takes it past its quantity raised by the tolerance.
TEST(LabelValidation, ProducedQuantityClosesTheOrderItem) {
    struct Caso {
        const char* nome;
        const char* unidade;
        // Pasted into the UPDATE right after "QUANTIDADE_PRODUZIR =", so one string sets both
        // columns.
        const char* produzir;       // QUANTIDADE_PRODUZIR and TOLERANCIA
        // One entry is inserted per weight, each with one piece, so for item units other than KG
        // the length of the list is what matters.
        std::vector<double> pesos;  // entries already made for the item
        double pesoLiquido;
        bool generica;
        const char* situacao;
    };
    // With 100 kg and 10 % tolerance the limit is 110 kg. 45 + 45 + 20 = 110 only reaches it and
    // the item stays "A"; 45 + 45 + 20.5 = 110.5 passes it and gives "C". An item without entries
    // stays active even though the 20 kg box exceeds its 10 kg. For pieces the box adds one and
    // not its qtdPC of 10: 2 + 1 = 3 reaches the quantity, 3 + 1 = 4 passes it. A NULL tolerance
    // adds nothing to the limit.
    for (const Caso& c : {
             Caso{"weight reaches the tolerance",
                  "KG",
                  "100, TOLERANCIA = 10",
                  {45, 45},
                  20,
                  true,
                  "A"},
             Caso{"weight passes the tolerance",
                  "KG",
                  "100, TOLERANCIA = 10",
                  {45, 45},
                  20.5,
                  true,
                  "C"},
             Caso{"check off (generic order)",
                  "KG",
                  "100, TOLERANCIA = 10",
                  {45, 45},
                  20.5,
                  false,
                  "A"},
             Caso{"no entries yet", "KG", "10, TOLERANCIA = 0", {}, 20, true, "A"},
             Caso{"pieces reach the quantity", "U", "3, TOLERANCIA = NULL", {1, 1}, 10, true, "A"},
             Caso{
                 "pieces pass the quantity", "U", "3, TOLERANCIA = NULL", {1, 1, 1}, 10, true, "C"},
         }) {
        SCOPED_TRACE(c.nome);
        Planta planta;
        auto& db = planta.suite.db();
        db.execute(std::string("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = ") +
                   c.produzir);
        int id = 0;
        for (double peso : c.pesos)
            db.execute(
                "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_TABELA_PCP, "
                "ID_ITEM_TABELA_PCP, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) VALUES (" +
                std::to_string(++id) + ", 10, 100, 5, " + std::to_string(peso) + ", 1)");
        TEtiqueta etq = Planta::pedido();
        etq.unidadeMedidaProduto = c.unidade;
        etq.pesoLiquido = c.pesoLiquido;
        etq.OrdemProducaoGenerica = c.generica;
        // The box passes in all cases, also in those where it closes the item: the closing affects
        // later boxes, not this one.
        EXPECT_TRUE(valida(etq).valida);
        // Read back from the table, because the validation writes the new status itself and does
        // not report it in its result.
        EXPECT_EQ(db.select("SELECT SITUACAO FROM VESKA_PCP.ITEM_TABELA_PCP").rows[0][0],
                  db::Variant(c.situacao));
    }
}

// Item 100 with factor 2: three deboning weighings of order 10 on line 1 ('D') let 3 x 2 = 6
// pieces in; 4 were already produced, so 2 remain.
TEST(LabelValidation, TracedPiecesLimitTheBox) {
    struct Caso {
        const char* nome;
        int pecas;
        // When false, the weighing table is dropped so that the check's statement fails.
        bool tabelaPesagem;
        bool valida;
        std::vector<std::string> mensagens;
    };
    // With 2 pieces left, a box of 2 passes and a box of 3 is refused with both numbers in the
    // message. In the last case 1 piece would fit, but the failing statement refuses the box, and
    // does so without telling the operator anything.
    for (const Caso& c : {
             Caso{"the pieces left", 2, true, true, {}},
             Caso{"one piece more",
                  3,
                  true,
                  false,
                  {"Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada (3) "
                   "ultrapassou a quantidade restante possível(2) em Relação a Matéria Prima que "
                   "Entrou na Produção!"}},
             Caso{"statement fails", 1, false, false, {}},
         }) {
        SCOPED_TRACE(c.nome);
        Planta planta;
        auto& db = planta.suite.db();
        db.execute("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET FATOR_RASTREABILIDADE_DESOSSA = 2");
        db.execute(
            "INSERT INTO VESKA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_TABELA_PCP, "
            "ID_LINHA_PRODUCAO) SELECT 1, 10, 1 FROM DUAL UNION ALL SELECT 2, 10, 1 FROM DUAL "
            "UNION ALL SELECT 3, 10, 1 FROM DUAL");
        // The entry holds the 4 pieces already produced. Its 40 kg plus the box's 20 kg stay well
        // below the item's limit of 110 kg, so the item is not closed.
        db.execute(
            "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_TABELA_PCP, "
            "ID_ITEM_TABELA_PCP, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) "
            "VALUES (1, 10, 100, 5, 4, 40)");
        // Comes after the inserts, which need the table.
        if (!c.tabelaPesagem) db.execute("DROP TABLE VESKA_PEC.PESAGEM_DESOSSA");
        TEtiqueta etq = Planta::pedido();
        // The shared request does not set this switch, so the piece limit plays no part in the
        // other tests.
        etq.validaPcPrdRastreabilidade = true;
        etq.qtdPC = c.pecas;
        const Resultado r = valida(etq);
        EXPECT_EQ(r.valida, c.valida);
        std::vector<std::string> textos;
        for (const auto& m : r.mensagens) textos.push_back(m.texto);
        // Compares the whole list, so the silent refusal is checked too: it must have no message
        // at all.
        EXPECT_EQ(textos, c.mensagens);
        for (const auto& m : r.mensagens) EXPECT_EQ(m.tamanhoFonte, 18);
    }
}

// Traced receiving item 1 (receiving 50 of 01/12/2026, product 5 in KG): 30 kg received and
// 12.5 kg produced leave 17.5 kg.
TEST(LabelValidation, TracedReceivingBalanceLimitsTheWeight) {
    struct Caso {
        const char* nome;
        double peso;
        const char* unidade;
        bool valida;
    };
    // 30 - 12.5 = 17.5 kg may still be produced. Exactly 17.5 passes and 17.51 is refused, but the
    // same 17.51 passes when the product is not measured in kilograms.
    for (const Caso& c : {
             Caso{"the balance", 17.5, "KG", true},
             Caso{"over the balance", 17.51, "KG", false},
             Caso{"over, not in kilograms", 17.51, "UN", true},
         }) {
        SCOPED_TRACE(c.nome);
        Planta planta;
        auto& db = planta.suite.db();
        // The unit is changed in the product's row only. The request still says "KG", so the case
        // with "UN" shows that this check takes the unit from the database.
        db.execute(std::string("UPDATE VESKA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = '") +
                   c.unidade + "'");
        db.execute(
            "INSERT INTO VESKA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, "
            "DATA_RECEPCAO) VALUES (50, 1, TO_DATE('01/12/2026 08:00', 'DD/MM/YYYY HH24:MI'))");
        db.execute(
            "INSERT INTO VESKA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO, "
            "ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO) VALUES (1, 50, 5)");
        // Both entries point to traced item 1 and differ in their origin: the first has a
        // receiving item and no order and counts as received, the second belongs to order 10 and
        // counts as produced.
        db.execute(
            "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_RASTREIO_ORIGEM, PESO, "
            "ID_ITEM_RECEPCAO_PRODUTO, ID_TABELA_PCP) SELECT 1, 1, 30, 7, NULL FROM DUAL "
            "UNION ALL SELECT 2, 1, 12.5, NULL, 10 FROM DUAL");
        TEtiqueta etq = Planta::pedido();
        // Naming the traced receiving item is what brings the balance check into play. The shared
        // request leaves it unset.
        etq.idRastreioOrigem = 1.0;
        etq.pesoLiquido = c.peso;
        const Resultado r = valida(etq);
        EXPECT_EQ(r.valida, c.valida);
        if (c.valida) {
            EXPECT_TRUE(r.mensagens.empty());
            continue;
        }
        ASSERT_EQ(r.mensagens.size(), 1u);
        // The message shows the weights with two decimals and the receiving date without its
        // 08:00.
        EXPECT_EQ(r.mensagens[0].texto,
                  "Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: 30.00 Kg, "
                  "Quantidade Produzida 12.50 Kg. Ordem de Recebimento 50 de 01/12/2026 ID. "
                  "Rastreio: 1");
        EXPECT_EQ(r.mensagens[0].tamanhoFonte, 18);
    }
}

// Every active item of the demo's deboning and sausage lines, as the station would fill
// its request from the rows: the box gets a number with the plant code and passes.
TEST(LabelValidation, DemoPlantBoxesPassEveryCheck) {
    test::SuiteFixture suite(test::SuiteFixtureOptions{.demoPlant = true});
    // The column order matters, because the loop below reads the values by position, from 0 for
    // the line to 7 for the unit.
    const auto itens = suite.db().select(
        "SELECT l.ID_LINHA_PRODUCAO, l.TIPO_PROCESSO, l.CODIGO_FABRICA, t.ID_TABELA_PCP, "
        "i.ID_ITEM_TABELA_PCP, p.SEQUENCIAL_PRODUTO, p.CODIGO_PRODUTO, p.CODIGO_UNIDADE_MEDIDA "
        "FROM VESKA_PCP.LINHA_PRODUCAO l "
        "JOIN VESKA_PCP.TABELA_PCP t ON t.ID_LINHA_PRODUCAO = l.ID_LINHA_PRODUCAO "
        "JOIN VESKA_PCP.ITEM_TABELA_PCP i ON i.ID_TABELA_PCP = t.ID_TABELA_PCP "
        "JOIN VESKA_VEN.PRODUTO p ON p.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO "
        "WHERE l.CODIGO_EMPRESA = 1 AND l.TIPO_PROCESSO IN ('D', 'E') AND i.SITUACAO = 'A' "
        "ORDER BY i.ID_ITEM_TABELA_PCP");
    const auto lote = suite.db().select(
        "SELECT NUMERO_LOTE FROM VESKA_PCP.PARAMETRO_LOTE WHERE CODIGO_EMPRESA = 1");
    // Stops the test here if there is no lot, since the loop reads the first row without checking.
    ASSERT_FALSE(lote.rows.empty());
    // Gathers the process letters seen, so that the check at the end can tell whether the loop
    // really covered both kinds of line.
    std::set<std::string> processos;
    for (const auto& item : itens.rows) {
        SCOPED_TRACE(item[6].toString());
        processos.insert(item[1].toString());
        // The demo plant keeps the server's own clock, so the request takes its dates from there
        // and not from kAgora.
        TEtiqueta etq = pedidoVerificado(suite.db().serverNow());
        etq.idLinhaProducao = item[0].toDouble();
        etq.origemProcessoLinha = item[1].toString();
        // The order and item numbers are passed on as the Variants the row holds, while the other
        // fields are converted to numbers or text.
        etq.idTabelaPcp = item[3];
        etq.idItemTabelaPcp = item[4];
        etq.sequencialProduto = item[5].toDouble();
        etq.codigoProduto = item[6].toString();
        etq.unidadeMedidaProduto = item[7].toString();
        etq.numeroLote = lote.rows[0][0].toDouble();
        const test::MensagensOperador mensagens;
        TGeraEtiquetaTesteira engine(etq, false);
        // The number is set on the engine's own label before the validation, as it would be
        // printed.
        engine.etiqueta.numeroCaixa = engine.GeraNumeroCaixa();
        EXPECT_EQ(engine.etiqueta.numeroCaixa.size(), 12u) << engine.etiqueta.numeroCaixa;
        // The box number is 12 characters long and ends with the plant code of the line it is
        // produced on.
        EXPECT_TRUE(engine.etiqueta.numeroCaixa.ends_with(item[2].toString()));
        // The validation is called directly here and not through the helper above, so the flag has
        // to be set by hand.
        engine.validouEtq = true;
        engine.ValidaEtiqueta();
        EXPECT_TRUE(engine.validouEtq);
        EXPECT_EQ(mensagens.textos(), std::vector<std::string>{});
    }
    // Without this the test would also pass if the query found no items, or only those of one
    // process.
    EXPECT_EQ(processos, (std::set<std::string>{"D", "E"}));
}

}  // namespace
}  // namespace veska::labels
