/*
 * Prints labels from layouts stored in the test database and compares what comes out: the bytes at
 * the printer port, the recorded layout uses and the messages shown to the operator. A typical
 * test stores a layout, builds a request that names it, runs a TGeraEtiquetaTesteira over that
 * request and reads the port back. Most tests call the print step directly, while two run the
 * whole job, one of them against a port that never accepts data. The last fixture test checks the
 * parameter list that feeds the layouts' statements, and the demo test prints the layouts shipped
 * with the demo plant.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QTest>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "labels/job_lock.h"
#include "labels/label_engine.h"
#include "labels/label_parameters.h"
#include "layout_test_support.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

namespace veska::labels {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A printer on a pseudo-terminal: every label sent to its device stays readable, however
// many times the port is opened and closed.
class PrinterPty {
  public:
    // The steps depend on each other: the master must be granted and unlocked before the slave
    // device it names can be opened.
    PrinterPty() {
        // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal, and
        // O_NONBLOCK lets a read with nothing pending return instead of waiting.
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        device_ = ptsname(master_);
        slave_ =
            ::open(device_.c_str(), O_RDWR | O_NOCTTY);  // kept open: no hang-up between labels
        // Raw mode passes the bytes through unchanged. With the usual output processing a newline
        // gains a carriage return, so the "\r\n" that ends a label would arrive as "\r\r\n" and
        // the comparisons would fail.
        termios mode{};
        tcgetattr(slave_, &mode);
        cfmakeraw(&mode);
        tcsetattr(slave_, TCSANOW, &mode);
    }
    ~PrinterPty() {
        ::close(slave_);
        ::close(master_);
    }
    // The object owns two descriptors and closes them in its destructor, so a copy would close the
    // same numbers a second time.
    PrinterPty(const PrinterPty&) = delete;
    PrinterPty& operator=(const PrinterPty&) = delete;

    const std::string& device() const { return device_; }
    // Collects bytes until the line has been silent for 200 ms, because the stream has no end
    // marker. Reading consumes them: a second call returns just what arrived since, and an empty
    // string means nothing came.
    std::string received() const {
        std::string bytes;
        pollfd ready{master_, POLLIN, 0};
        // The 200 ms start again after each chunk, so a long output is not cut off. A timeout
        // gives 0 and an error gives -1, and both end the loop.
        while (::poll(&ready, 1, 200) > 0) {
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    }

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string device_;
};

class TemplateLayout : public test::LayoutFixture {
  protected:
    // Runs the print step on its own, outside the job loop, and checks on the way that the
    // engine's etiquetaImpressa flag agrees with the returned result. The false passed to
    // ImprimeLayout selects the main layout, not the secondary one.
    bool imprime(const TEtiqueta& etq, bool interna = false) {
        TGeraEtiquetaTesteira motor(etq, interna);
        const bool impresso = motor.ImprimeLayout(false);
        EXPECT_EQ(motor.etiquetaImpressa, impresso);
        return impresso;
    }
};

// One row for the entry bound to ID_LOTE_ENTRADA. NOME_LOCAL is a hexadecimal literal that a plain
// marker would not make readable; the tests print it through a UNICODE marker.
constexpr const char* kCaixaEProduto =
    "SELECT L.NUMERO_CAIXA, L.QUANTIDADE, P.DESCRICAO, 'E5652C67' NOME_LOCAL "
    "FROM VESKA_PCP.LOTE_ENTRADA L JOIN VESKA_VEN.PRODUTO P "
    "ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA";

TEST_F(TemplateLayout, MarkersMatchColumnsWhateverTheirCaseAndEveryOccurrenceIsFilled) {
    // The marker names differ from the column names in case, and NUMERO_CAIXA occurs twice in
    // different spellings, so a case-sensitive match or a single replacement would leave a marker
    // in the output.
    layoutModelo(5, kCaixaEProduto,
                 "^XA^FD<<descricao>>^FS^FD<<Quantidade>> pc^FS^BCN,80^FD<<NUMERO_CAIXA>>^FS"
                 "^FD<<numero_caixa>>^FS^FD<<UNICODE nome_local>>^FS^XZ");
    EXPECT_TRUE(imprime(pedido(5)));
    // The engine adds "\r\n" after the template text, which has no line end of its own.
    EXPECT_EQ(recebido(),
              "^XA^FDPicanha bovina^FS^FD4 pc^FS^BCN,80^FD000000123^FS^FD000000123^FS"
              "^FD日本^FS^XZ\r\n");
    // A printed label records one use under its layout's number.
    EXPECT_THAT(usos, ElementsAre(5));
    EXPECT_THAT(mensagens.mostradas(), IsEmpty());
}

// A template goes in the printers' code page; one that prints hexadecimal UTF-16 columns
// prints text beyond it, and goes as UTF-8.
TEST_F(TemplateLayout, TheLabelGoesInThePrintersCodePageUnlessItPrintsUnicode) {
    // Layout 6 has no UNICODE marker, so its own text is converted: "ç" becomes the single byte
    // E7, and "日", which the code page lacks, becomes "?".
    layoutModelo(6, kCaixaEProduto, "^XA^CI27^FDPeças <<DESCRICAO>> 日^FS^XZ");
    layoutModelo(7, kCaixaEProduto, "^XA^CI28^FDPeças <<UNICODE NOME_LOCAL>>^FS^XZ");
    EXPECT_TRUE(imprime(pedido(6)));
    // The literal is split after \xE7 because a hexadecimal escape takes in all hex digits that
    // follow, and the "a" of "as" is one.
    EXPECT_EQ(recebido(),
              "^XA^CI27^FDPe\xE7"
              "as Picanha bovina ?^FS^XZ\r\n");
    EXPECT_TRUE(imprime(pedido(7)));
    // Layout 7 prints a UNICODE column, so even the "ç" of its fixed text goes out as the two
    // UTF-8 bytes C3 A7.
    EXPECT_EQ(recebido(),
              "^XA^CI28^FDPe\xC3\xA7"
              "as 日本^FS^XZ\r\n");
}

// A port job whose printer takes nothing ends at the port's bound with the port's message,
// and frees the job lock for the next port job.
TEST_F(TemplateLayout, AJobWhosePortTakesNothingEndsAndFreesTheJobLock) {
    // Shortens the port's bound to 300 ms, far below the 5000 ms the test waits, so a job that is
    // still running by then has ignored its bound.
    test::VariavelAmbiente limite("VESKA_PORT_TIMEOUT_MS", "300");
    layoutModelo(5, kCaixaEProduto, "^XA^FD<<NUMERO_CAIXA>>^FS^XZ");
    const std::filesystem::path fifo = suite.folder() / "fifo";
    // A FIFO that nobody reads stands in for the stuck printer: a plain open for writing blocks
    // until a reader appears.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TEtiqueta etq = pedido(5);
    etq.imprimeTesteira = true;
    etq.portaImpressora = fifo.string();
    const auto motor = TGeraEtiquetaTesteira::CriarEtq(etq, false);
    // qWaitFor keeps processing events while it waits, so a job that needs the event loop can go
    // on.
    const bool terminou = QTest::qWaitFor([&] { return motor->processoTerminado(); }, 5000);
    EXPECT_TRUE(terminou) << "the job still waits for its port";
    if (!terminou) {  // free it, so that the test ends
        // Opening the reading end releases a writer blocked on the FIFO. O_NONBLOCK makes this
        // open return at once even if no writer is there.
        const int leitor = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_TRUE(QTest::qWaitFor([&] { return motor->processoTerminado(); }, 10000));
        ::close(leitor);
    }
    EXPECT_EQ(mensagens.textos(),
              std::vector<std::string>{"Problemas ao abrir conexão com a porta " + fifo.string() +
                                       " da impressora !"});
    // try_to_lock reports a lock that is still held as a failed expectation; a plain lock would
    // hang the test.
    std::unique_lock trava(travaTrabalhosPorta(), std::try_to_lock);
    EXPECT_TRUE(trava.owns_lock());
}

// The statement filters by product alone and finds two boxes, 123 and 124. ORDER BY fixes their
// order, which the byte comparison relies on.
TEST_F(TemplateLayout, EachRowOfTheStatementIsOneLabelAndOneUse) {
    PrinterPty impressora;
    layoutModelo(5,
                 "SELECT NUMERO_CAIXA FROM VESKA_PCP.LOTE_ENTRADA "
                 "WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO ORDER BY NUMERO_CAIXA",
                 "^XA^FD<<NUMERO_CAIXA>>^FS^XZ");
    TEtiqueta etq = pedido(5);
    etq.sequencialProduto = 7;
    // Both labels must be readable after the print call has returned, so this test uses the
    // pseudo-terminal as its port.
    etq.portaImpressora = impressora.device();
    EXPECT_TRUE(imprime(etq));
    EXPECT_EQ(impressora.received(), "^XA^FD000000123^FS^XZ\r\n^XA^FD000000124^FS^XZ\r\n");
    // The count follows the rows and not the print calls: one call, two rows, two uses of layout
    // 5.
    EXPECT_THAT(usos, ElementsAre(5, 5));
}

TEST_F(TemplateLayout, TheWorkstationsResolutionPicksTheTemplate) {
    // Each template is nothing but its own resolution, so the output tells directly which of the
    // three was picked.
    layoutModelo(5, "SELECT 1 X FROM DUAL", "203", "300", "600");
    EXPECT_TRUE(imprime(pedido(5)));
    EXPECT_EQ(recebido(), "203\r\n") << "a workstation without its row";
    // The row is added only now, so that the print above ran without one and showed the fallback
    // to the 203 template.
    resolucaoEstacao("1");
    for (const std::string resolucao : {"1", "2", "3"}) {
        // Each pass prints with a new engine, so the changed setting has to be picked up: "1"
        // gives 203, "2" gives 300 and "3" gives 600.
        exec("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET RESOLUCAO_IMPRESSORA_ZEBRA = :R",
             binds({{"R", resolucao}}));
        EXPECT_TRUE(imprime(pedido(5)));
        EXPECT_EQ(recebido(), std::string(resolucao == "1"   ? "203"
                                          : resolucao == "2" ? "300"
                                                             : "600") +
                                  "\r\n");
    }
}

// Faults of the layout, its parameters or the port: the operator is told, nothing is printed
// and the production entry stays.
TEST_F(TemplateLayout, FaultsAreShownAndTheLabelIsNotPrinted) {
    // One faulty layout or request. An empty Variant leaves that template without content, and a
    // null ajuste leaves the request as it is.
    struct Caso {
        int id;
        std::string sql;
        db::Variant z203, z300, z600;
        std::string resolucao;
        std::function<void(TEtiqueta&)> ajuste;
        std::string mensagem;
    };
    const std::string sql = kCaixaEProduto;
    // Only the template for the workstation's resolution has to be filled: case 21 lacks the 300
    // and 600 templates at resolution "1" and still gets the parameter message, while case 22
    // lacks the 300 template at resolution "2" and is refused for it. In case 27 the statement has
    // 19 characters, so the reported position 20 is just past its end, where the closing quote was
    // still awaited.
    const std::vector<Caso> casos = {
        {21,
         "SELECT 1 X FROM DUAL WHERE 1 = :ID_LOTE_ENTRADAS",
         "^XA^XZ",
         {},
         {},
         "1",
         nullptr,
         "Parâmetro (ID_LOTE_ENTRADAS) informado no SQL do Layout de Etiqueta (21) não previsto "
         "na Rotina de Impressão"},
        {22,
         sql,
         "^XA^XZ",
         {},
         "^XA^XZ",
         "2",
         nullptr,
         "O campo Código ZPL 300 dpi do Layout Etiqueta (22) está vazio. Por favor verifique."},
        {23,
         sql,
         "^XA^XZ",
         "^XA^XZ",
         {},
         "3",
         nullptr,
         "O campo Código ZPL 600 dpi do Layout Etiqueta (23) está vazio. Por favor verifique."},
        {24,
         "",
         "^XA^XZ",
         {},
         {},
         "1",
         nullptr,
         "O campo Comando SQL do Layout Etiqueta (24) está vazio. Por favor verifique."},
        {25,
         sql,
         "^XA^XZ",
         {},
         {},
         "1",
         [](TEtiqueta& e) { e.idLoteEntrada = "abc"; },
         "Atenção Problemas no parâmetro ID_LOTE_ENTRADA com valor abc e tipo de dados 6"},
        {26,
         sql,
         "^XA^XZ",
         {},
         {},
         "1",
         [](TEtiqueta& e) { e.portaImpressora = "/nenhuma/pasta/porta"; },
         "Problemas ao abrir conexão com a porta /nenhuma/pasta/porta da impressora !"},
        {27,
         "SELECT 'x FROM DUAL",
         "^XA^XZ",
         {},
         {},
         "1",
         nullptr,
         "ORA-00900: invalid SQL statement (unterminated string at position 20)"},
    };
    resolucaoEstacao("1");
    for (const Caso& caso : casos) {
        layoutModelo(caso.id, caso.sql, caso.z203, caso.z300, caso.z600);
        exec("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET RESOLUCAO_IMPRESSORA_ZEBRA = :R",
             binds({{"R", caso.resolucao}}));
        TEtiqueta etq = pedido(caso.id);
        if (caso.ajuste) caso.ajuste(etq);
        // A new recorder for each case, so that the count of one message below covers this case
        // alone.
        test::MensagensOperador vistas;
        EXPECT_FALSE(imprime(etq)) << caso.id;
        // An ASSERT, because the following lines index the first message and need it to exist.
        ASSERT_EQ(vistas.mostradas().size(), 1u) << caso.id;
        EXPECT_EQ(vistas.mostradas()[0].texto, caso.mensagem);
        EXPECT_EQ(vistas.mostradas()[0].tamanhoFonte, 20);
        EXPECT_TRUE(vistas.mostradas()[0].somErro);
    }
    // Case 26 names another path and the other cases fail before printing, so the usual port file
    // must not have been created at all.
    EXPECT_FALSE(std::filesystem::exists(porta()));
    EXPECT_THAT(usos, IsEmpty());
    EXPECT_EQ(select("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA").at(0).at(0), db::Variant(2));
}

TEST_F(TemplateLayout, InternalLabelsCarryTheirCountBarcodeAndExtraParameters) {
    // The statement selects its own parameters from DUAL, so the label shows the bound values
    // themselves.
    layoutModelo(5,
                 "SELECT :EMPRESA EMPRESA, :QUANTIDADE_ETIQUETAS QTD, :CODIGO_BARRA BARRA, "
                 ":LOTE_EXTRA EXTRA FROM DUAL",
                 "^XA^FD<<EMPRESA>>|<<QTD>>|<<BARRA>>|<<EXTRA>>^FS^XZ");
    db::Query adicionais;
    // Extra parameters come as rows of name and value. The name is in lower case here and still
    // has to fill :LOTE_EXTRA.
    adicionais.setSql("SELECT 'lote_extra' parametro, 'L-77' valor FROM DUAL");
    adicionais.open();
    TEtiqueta etq = pedido(5);
    etq.codigoProduto = "PIC01";
    etq.codigoBarrasEtiquetaInterna = "7891234567895";
    etq.qtdEtiquetas = 3;
    // The request holds just a pointer, so the query must stay open and alive until the label is
    // printed.
    etq.Q_ParametrosAdicionais = &adicionais;
    EXPECT_TRUE(imprime(etq, true));
    // On an internal label EMPRESA carries the product code, PIC01, and not a company number.
    EXPECT_EQ(recebido(), "^XA^FDPIC01|3|7891234567895|L-77^FS^XZ\r\n");
}

TEST_F(TemplateLayout, AMissingLayoutEndsTheJob) {
    TEtiqueta etq = pedido(77);
    etq.numeroCaixa = "ISENTO";
    etq.qtdEtiquetas = 2;
    etq.imprimeTesteira = true;
    TGeraEtiquetaTesteira motor(etq, false);
    // Execute returns with the job finished, so the results can be checked without waiting.
    motor.Execute();
    ASSERT_EQ(mensagens.mostradas().size(), 1u);
    EXPECT_EQ(mensagens.mostradas()[0].texto, "Verifique a existência do Layout Informado(77)!");
    EXPECT_EQ(mensagens.mostradas()[0].tamanhoFonte, 20);
    EXPECT_TRUE(mensagens.mostradas()[0].somErro);
    // Two labels were asked for, but the missing layout ends the job in the first round, which
    // also keeps the message from appearing twice.
    EXPECT_EQ(motor.etiqueta.iteracaoEtiquetas, 1);
    EXPECT_TRUE(motor.processoTerminado());
}

TEST_F(TemplateLayout, ASecondaryLayoutBelowOneIsNone) {
    TEtiqueta etq = pedido(5);
    // The limit is 1, not zero: 0.9 counts as no secondary layout, and the call returns true
    // without a lookup message.
    etq.idLayoutImpressaoSecundaria = 0.9;
    TGeraEtiquetaTesteira semSecundaria(etq, false);
    EXPECT_TRUE(semSecundaria.ImprimeLayout(true));
    EXPECT_THAT(mensagens.mostradas(), IsEmpty());

    etq.idLayoutImpressaoSecundaria = 1;
    TGeraEtiquetaTesteira comSecundaria(etq, false);
    // With 1 the layout is looked up and not found. Called directly, the print step shows its
    // message and then throws ui::Abort, which does not escape from Execute in the test above.
    EXPECT_THROW(comSecundaria.ImprimeLayout(true), ui::Abort);
    EXPECT_THAT(mensagens.textos(), ElementsAre("Verifique a existência do Layout Informado(1)!"));
}

// The same names reach template and field-based statements with the differences of each kind.
TEST_F(TemplateLayout, ParametersFollowTheTableForEachKindOfLayout) {
    resolucaoEstacao("1");
    exec("INSERT INTO VESKA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA) VALUES (4, 2)");
    exec("INSERT INTO VESKA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO) VALUES (6)");
    TEtiqueta etq;
    etq.pesoLiquido = 12.5;
    etq.dataValidade = db::TDateTime::fromDateTime(2024, 4, 5, 14, 30, 0);
    etq.codigoEmpresa = 9.0;
    etq.codigoProduto = "PIC01";
    etq.rastreabilidade = "R1";
    etq.idLinhaProducao = 4;
    // The names are in mixed case and in no useful order, with one unknown among them. The result
    // has them in upper case and in the table's order, and NAO_PREVISTO is dropped without an
    // error.
    const std::vector<std::string> nomes = {"quantidade_etiquetas",
                                            "Empresa",
                                            "rastreabilidade",
                                            "CODIGO_EMPRESA",
                                            "DATA_VALIDADE",
                                            "NAO_PREVISTO",
                                            "PESO",
                                            "DATA",
                                            "MAQUINA"};
    using Linha = std::tuple<std::string, int, db::Variant>;
    // Turns the parameter list into tuples that can be compared whole, so order, type and value
    // are checked together. It works on a copy of the request, leaving the shared one unchanged
    // between calls.
    const auto linhas = [&](FormaLayout forma, bool interna) {
        TEtiqueta e = etq;
        e.etiquetaInterna = interna;
        const TParametrosEtiquetaList lista = ParametrosEtiqueta(nomes, e, 3, forma);
        std::vector<Linha> out;
        for (int i = 0; i < lista.Count(); ++i)
            out.emplace_back(lista.Get(i).nome, lista.Get(i).tipoDados, lista.Get(i).valor);
        return out;
    };
    const db::Variant validade = etq.dataValidade;
    // Field-based layouts get the expiry as a day: 05/04/2024 14:30 becomes 05/04/2024 at
    // midnight, while templates keep the time.
    const db::Variant validadeDia = db::TDateTime::fromDate(2024, 4, 5);
    EXPECT_THAT(linhas(FormaLayout::Modelo, false),
                ElementsAre(Linha{"MAQUINA", 1, "3"}, Linha{"DATA", 11, db::TDateTime{}},
                            Linha{"PESO", 6, 12.5}, Linha{"DATA_VALIDADE", 11, validade},
                            Linha{"CODIGO_EMPRESA", 6, 2}, Linha{"EMPRESA", 6, 2},
                            Linha{"RASTREABILIDADE", 1, "R1"}));
    // For an internal label EMPRESA changes from a number to the product code as text, and the
    // label count of 3 is added.
    EXPECT_THAT(
        linhas(FormaLayout::Modelo, true),
        ElementsAre(Linha{"MAQUINA", 1, "3"}, Linha{"DATA", 11, db::TDateTime{}},
                    Linha{"PESO", 6, 12.5}, Linha{"DATA_VALIDADE", 11, validade},
                    Linha{"CODIGO_EMPRESA", 6, 2}, Linha{"EMPRESA", 1, "PIC01"},
                    Linha{"RASTREABILIDADE", 1, "R1"}, Linha{"QUANTIDADE_ETIQUETAS", 3, 3}));
    // The field-based kind leaves out DATA, RASTREABILIDADE and QUANTIDADE_ETIQUETAS, and keeps
    // EMPRESA as the company number even on an internal label.
    EXPECT_THAT(linhas(FormaLayout::Campos, true),
                ElementsAre(Linha{"MAQUINA", 1, "3"}, Linha{"PESO", 6, 12.5},
                            Linha{"DATA_VALIDADE", 11, validadeDia}, Linha{"CODIGO_EMPRESA", 6, 2},
                            Linha{"EMPRESA", 6, 2}));

    // A line without a company: only field-based layouts fall back to the request's.
    etq.idLinhaProducao = 6;
    // Asks for a single name, so the entry at index 0 is that parameter.
    const auto empresa = [&](FormaLayout forma) {
        return ParametrosEtiqueta({"CODIGO_EMPRESA"}, etq, 0, forma).Get(0).valor;
    };
    EXPECT_EQ(empresa(FormaLayout::Modelo), db::Variant());
    EXPECT_EQ(empresa(FormaLayout::Campos), db::Variant(9.0));
    // GetParam finds PESO by its lower-case name.
    EXPECT_EQ(ParametrosEtiqueta(nomes, etq, 0, FormaLayout::Modelo).GetParam("peso")->valor,
              db::Variant(12.5));
}

// The demo plant's layouts print a box of its first product on a demo workstation.
TEST(DemoLayouts, PrintABoxThroughEachLayout) {
    test::SuiteFixture suite(test::SuiteFixtureOptions{.demoPlant = true});
    test::VariavelAmbiente estacao("ClientName", "ESTACAO-LIDER");
    test::VariavelAmbiente temporaria("TMPDIR", suite.folder().string());
    test::MensagensOperador mensagens;
    suite.db().setPackageVariable("VESKA.PKG_VESKA.V_EMPRESA", 1);
    // The weights are chosen to show the sum on the label: 12.5 net plus 0.75 tare prints as
    // 13,250 kg gross.
    suite.db().execute(
        "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
        "PESO, TARA_TOTAL, QUANTIDADE, DATA_PRODUCAO, DATA_VALIDADE, ID_PARAMETRO_LOTE, "
        "CODIGO_SIF) VALUES (500, '000000077001', 1, 12.5, 0.75, 4, TO_DATE('05/03/2024', "
        "'DD/MM/YYYY'), TO_DATE('04/04/2024', 'DD/MM/YYYY'), 1, '1234')");
    const std::string porta = (suite.folder() / "porta.prn").string();
    // Prints one layout for box 500 and returns what the port file then contains.
    const auto imprime = [&](double layout) {
        TEtiqueta etq;
        etq.idLayoutImpressao = layout;
        etq.numeroCaixa = "000000077001";
        etq.idLoteEntrada = 500.0;
        etq.portaImpressora = porta;
        TGeraEtiquetaTesteira motor(etq, false);
        EXPECT_TRUE(motor.ImprimeLayout(false)) << layout;
        return test::leArquivo(porta);
    };
    using ::testing::AllOf;
    using ::testing::HasSubstr;
    // The accents reach the printer in the code page the layouts declare (^CI27).
    EXPECT_THAT(
        imprime(1),
        AllOf(HasSubstr("^XA\n^CI27\n^PW812\n"), HasSubstr("^FDPICANHA BOVINA RESFRIADA^FS"),
              HasSubstr("^FDPeso l\xEDquido: 12,500 kg^FS"),
              HasSubstr("^FDPe\xE7"
                        "as: 4^FS"),
              HasSubstr("^FDPeso bruto: 13,250 kg^FS"), HasSubstr("^FDValidade: 04/04/2024^FS"),
              HasSubstr("^FDLote: 1^FS"), HasSubstr("^BCN,160,N,N,N^FD000000077001^FS"),
              HasSubstr("^FDCaixa 000000077001^FS")));
    // Resolution "3" now picks the 600 template of layout 1, whose width is three times the first
    // one: 3 x 812 = 2436.
    suite.db().execute("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET RESOLUCAO_IMPRESSORA_ZEBRA = '3'");
    EXPECT_THAT(imprime(1), AllOf(HasSubstr("^PW2436\n"), HasSubstr("^FD000000077001^FS")));
    // Compared whole, not by parts, so it also shows that the port file holds just this label
    // although two were printed to it before. Layout 2 keeps the width 812 at resolution "3".
    EXPECT_EQ(imprime(2),
              "^XA^CI27^PW812^LL1218^FO40,40^A0N,44,44^FDPICANHA BOVINA RESFRIADA^FS"
              "^FO40,100^A0N,28,28^FD1001      004  pc^FS"
              "^FO40,180^A0N,32,32^FDPeso l\xEDquido: 12,500 kg^FS"
              "^FO40,320^A0N,28,28^FDProdu\xE7\xE3o: 05/03/2024^FS"
              "^FO40,360^A0N,28,28^FDValidade: 04/04/2024^FS"
              "^FO60,520^BY3^BCN,160,N,N,N^FD000000077001^FS"
              "^FO60,700^A0N,40,40^FDCaixa 000000077001^FS^XZ\r\n");
    EXPECT_THAT(imprime(3), AllOf(HasSubstr("2a VIA"), HasSubstr("^FD000000077001^FS")));
    EXPECT_THAT(imprime(4), AllOf(HasSubstr("CAIXA REJEITADA"), HasSubstr("^FD000000077001^FS")));
    EXPECT_THAT(mensagens.mostradas(), IsEmpty());
}

}  // namespace
}  // namespace veska::labels
