/*
 * Prints labels laid out as records and fields in the database and checks the bytes that reach the
 * port. A test stores a layout, its records and their fields, builds a request and runs it through
 * a new engine. It then compares the port's content, the operator messages, the layout uses
 * counted, the files left in the label folder and the fate of production entry 10. Failures are
 * told apart by the prefix of the recorded reason: "02-" for no data, "03-" for a layout fault,
 * "04-" for a failed send. The last test exercises the label file class without an engine.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "labels/field_layout_file.h"
#include "labels/job_lock.h"
#include "labels/label_engine.h"
#include "layout_test_support.h"

namespace veska::labels {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace fs = std::filesystem;

// The box's real columns, joined by constants for cases the box lacks: a number with a thousands
// group, a negative one, a text with outer blanks and a name in hexadecimal. The last is for "U"
// fields: E5 65 2C 67, read as UTF-16 with the low byte first, is U+65E5 U+672C, the text "日本".
constexpr const char* kDadosCaixa =
    "SELECT L.NUMERO_CAIXA, L.PESO, L.QUANTIDADE, L.DATA_PRODUCAO, P.DESCRICAO, "
    "1234.5 GRANDE, -3.25 NEGATIVO, '  ab  ' ESPACADO, 'E5652C67' NOME_HEX "
    "FROM VESKA_PCP.LOTE_ENTRADA L JOIN VESKA_VEN.PRODUTO P "
    "ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA";

class FieldLayout : public test::LayoutFixture {
  protected:
    void layoutCampos(int id, const std::string& sql, int ativo = 1) const {
        exec(
            "INSERT INTO VESKA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, SQL, ATIVO, NOVO_LAYOUT) "
            "VALUES (:ID, 'Caixa', :SQL, :ATIVO, 0)",
            binds({{"ID", id}, {"SQL", sql}, {"ATIVO", ativo}}));
    }
    void registro(int id, int layout, int ordem, bool fixo) const {
        exec(
            "INSERT INTO VESKA_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO, ID_LAYOUT_EXP, "
            "ORDEM, FIXO) VALUES (:ID, :LAYOUT, :ORDEM, :FIXO)",
            binds({{"ID", id}, {"LAYOUT", layout}, {"ORDEM", ordem}, {"FIXO", fixo ? 1 : 0}}));
    }
    // An omitted size or format is stored as NULL, which is not the same as a size of 0 or an
    // empty mask. Field ids come from a counter and never repeat within a test, so callers choose
    // just the record and the order.
    void campo(int registro, int ordem, const std::string& tipo, const std::string& conteudo,
               const db::Variant& tamanho = {}, const db::Variant& formato = {},
               bool elimina = false) {
        exec(
            "INSERT INTO VESKA_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO, ID_LAYOUT_EXP_REGISTRO, "
            "ORDEM, TIPO, FORMATO, TAMANHO, CONTEUDO, ELIMINA_ESPACO_VAZIO) VALUES (:ID, :REG, "
            ":ORDEM, :TIPO, :FORMATO, :TAMANHO, :CONTEUDO, :ELIMINA)",
            binds({{"ID", ++ultimoCampo_},
                   {"REG", registro},
                   {"ORDEM", ordem},
                   {"TIPO", tipo},
                   {"FORMATO", formato},
                   {"TAMANHO", tamanho},
                   {"CONTEUDO", conteudo},
                   {"ELIMINA", elimina ? 1 : 0}}));
    }

    // A request whose production entry (box 10) the layout undoes when it fails.
    TEtiqueta pedidoComLancamento(double idLayout) const {
        TEtiqueta etq = pedido(idLayout);
        etq.geraLoteEntrada = true;
        etq.idLoteEntradaGerado = 10.0;
        return etq;
    }
    // Runs one label on an engine of its own, so no state passes from one label to the next.
    // Besides returning the result it checks that etiquetaImpressa agrees with it, so each test
    // covers that flag on success and on failure.
    bool imprime(const TEtiqueta& etq) {
        TGeraEtiquetaTesteira motor(etq, false);
        const bool impresso = motor.ImprimeLayout(false);
        EXPECT_EQ(motor.etiquetaImpressa, impresso);
        EXPECT_FALSE(motor.Impressaodll);
        return impresso;
    }

    fs::path pasta() const { return suite.folder() / "VESKA"; }
    // The folder may not exist before a label needs it, and iterating over a missing one would
    // throw. Directory iteration has no fixed order, hence the sort.
    std::vector<std::string> arquivosEtiqueta() const {
        std::vector<std::string> nomes;
        if (fs::exists(pasta()))
            for (const auto& f : fs::directory_iterator(pasta()))
                nomes.push_back(f.path().filename());
        std::sort(nomes.begin(), nomes.end());
        return nomes;
    }
    // The query has no ORDER BY, so the result can be compared in order just because the tests
    // here leave at most one cancellation at a time.
    std::vector<std::string> motivos() const {
        std::vector<std::string> out;
        for (const auto& linha : select("SELECT MOTIVO FROM VESKA_PCP.LOTE_ENTRADA_CANCELADO"))
            out.push_back(linha.at(0).toString());
        return out;
    }
    bool lancamentoExiste() const {
        return !select("SELECT 1 FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 10").empty();
    }

  private:
    int ultimoCampo_ = 0;
};

// Each kind of field formatted by the database on real values, between two constants that
// show its blanks. The numbers carry a decimal comma whatever the session's format.
TEST_F(FieldLayout, EachFieldKindIsFormattedAsOracleDoes) {
    // elimina trims the value's outer blanks and, in a fixed record, its padding too. linha is the
    // expected line without its line break.
    struct Caso {
        bool fixo;
        bool elimina;
        std::string tipo;
        std::string conteudo;
        db::Variant tamanho;
        db::Variant formato;
        std::string linha;
    };
    // The mask 9G990D000 gives nine characters and one for the sign, so 12.5 becomes four blanks
    // and "12,500". In a fixed record the leading blanks go and the size pads on the right:
    // "12,50" and three blanks make 8. A size also cuts, as 7 does to "Picanha bovina". A number
    // too large for its mask becomes "#" signs: 99 has room for two digits and a sign, so 1234.5
    // gives "###". The quote in "O'K" must survive being placed in SQL text.
    const std::vector<Caso> casos = {
        {false, false, "V", "PESO", {}, "9G990D000", "[    12,500]"},
        {false, true, "V", "PESO", {}, "9G990D000", "[12,500]"},
        {true, false, "V", "PESO", 8, "990D00", "[12,50   ]"},
        {true, true, "V", "QUANTIDADE", 8, "000", "[004]"},
        {false, false, "V", "GRANDE", {}, "9G990D00", "[ 1.234,50]"},
        {false, false, "V", "NEGATIVO", {}, "FM990D00", "[-3,25]"},
        {false, false, "V", "GRANDE", {}, "99", "[###]"},
        {false, false, "V", "DATA_PRODUCAO", {}, "DD/MM/YYYY HH24:MI:SS", "[05/03/2024 14:07:09]"},
        {true, false, "V", "DATA_PRODUCAO", 10, "DD/MM/YY", "[05/03/24  ]"},
        {false, true, "V", "DATA_PRODUCAO", {}, "DDMMYY", "[050324]"},
        {true, false, "V", "DESCRICAO", 7, {}, "[Picanha]"},
        {false, false, "V", "DESCRICAO", {}, {}, "[Picanha bovina]"},
        {false, false, "V", "ESPACADO", {}, {}, "[  ab  ]"},
        {false, true, "V", "ESPACADO", {}, {}, "[ab]"},
        {true, true, "V", "ESPACADO", 9, {}, "[ab]"},
        {true, false, "C", "AB", 4, {}, "[AB  ]"},
        {false, true, "C", "  C  ", {}, {}, "[C]"},
        {false, false, "C", "O'K", {}, {}, "[O'K]"},
        // The label file is in the printers' code page, and widths count characters.
        {false, false, "C", "Ação €", {}, {}, "[A\xE7\xE3o \x80]"},
        {true, false, "C", "Pé", 4, {}, "[P\xE9  ]"},
    };
    // Each case has a layout of its own, from 101 on, and the same number serves as the id of its
    // one record. Nothing has to be deleted between cases.
    int id = 100;
    for (const Caso& caso : casos) {
        ++id;
        layoutCampos(id, kDadosCaixa);
        registro(id, id, 1, caso.fixo);
        // The size of 1 matters in fixed records, where it makes the bracket exactly one character
        // wide. The value's own blanks are then the only ones between the brackets.
        campo(id, 1, "C", "[", 1);
        campo(id, 2, caso.tipo, caso.conteudo, caso.tamanho, caso.formato, caso.elimina);
        campo(id, 3, "C", "]", 1);
        EXPECT_TRUE(imprime(pedido(id))) << caso.linha;
        EXPECT_EQ(recebido(), caso.linha + "\r\n");
    }
    EXPECT_THAT(mensagens.mostradas(), IsEmpty());
    EXPECT_THAT(arquivosEtiqueta(), IsEmpty());
}

// A constant of width 6 and a two-character column of width 4 make one line of 8
// characters: the line's trailing blanks are trimmed when it is written.
TEST_F(FieldLayout, AFixedWidthRecordIsOneLineWithoutTrailingBlanks) {
    layoutCampos(30, "SELECT 'xy' DUAS FROM DUAL");
    registro(1, 30, 1, true);
    campo(1, 1, "C", "ABC", 6);
    campo(1, 2, "V", "DUAS", 4);
    registro(2, 30, 2, true);
    campo(2, 1, "C", "Z", 1);
    EXPECT_TRUE(imprime(pedidoComLancamento(30)));
    // The port receives the file's lines joined: the blanks after "xy" were not in the file.
    EXPECT_EQ(recebido(), "ABC   xyZ\r\n");
    EXPECT_THAT(usos, ElementsAre(30));
    EXPECT_TRUE(lancamentoExiste());
    EXPECT_THAT(arquivosEtiqueta(), IsEmpty());
}

TEST_F(FieldLayout, RecordsFollowTheirOrderForEachDataRowInTurn) {
    layoutCampos(31,
                 "SELECT NUMERO_CAIXA, PESO FROM VESKA_PCP.LOTE_ENTRADA "
                 "WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO ORDER BY NUMERO_CAIXA");
    // Both levels are stored against their order: record 1 prints after record 2, and within
    // record 1 the weight is stored before "P=". Output in storage or id order would fail the
    // comparison below.
    registro(1, 31, 2, false);  // stored first, printed second
    campo(1, 2, "V", "PESO", {}, "FM990D000");
    campo(1, 1, "C", "P=");
    registro(2, 31, 1, false);
    campo(2, 1, "V", "NUMERO_CAIXA");
    TEtiqueta etq = pedido(31);
    // The query binds the product instead of the entry, so it returns two boxes, 123 and 124. Both
    // records are printed for the first box before the second begins.
    etq.sequencialProduto = 7;
    EXPECT_TRUE(imprime(etq));
    EXPECT_EQ(recebido(), "000000123P=12,500000000124P=8,250\r\n");
}

// Fields of kinds that give no expression leave "SELECT NULL LINHA": a row still makes a
// (blank) label, so the entry stays.
TEST_F(FieldLayout, FieldsWithoutExpressionsStillPrintTheDataRows) {
    layoutCampos(32, "SELECT NULL NADA FROM DUAL WHERE 10 = :ID_LOTE_ENTRADA");
    registro(1, 32, 1, false);
    campo(1, 1, "V", "NADA");
    EXPECT_TRUE(imprime(pedidoComLancamento(32)));
    EXPECT_FALSE(fs::exists(porta())) << "a blank label sends nothing";
    EXPECT_THAT(mensagens.mostradas(), IsEmpty());
    EXPECT_TRUE(lancamentoExiste());
}

TEST_F(FieldLayout, NoDataRowUndoesTheEntryAndNamesTheParameters) {
    // The two conditions exclude each other: entry 10 is box 000000123, and the request's own box
    // number is the one ruled out. The query is valid and fully bound, yet gives no row, which is
    // a different failure from a layout error.
    layoutCampos(33,
                 "SELECT NUMERO_CAIXA FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = "
                 ":ID_LOTE_ENTRADA AND NUMERO_CAIXA <> :NUMERO_CAIXA");
    registro(1, 33, 1, false);
    campo(1, 1, "V", "NUMERO_CAIXA");
    EXPECT_FALSE(imprime(pedidoComLancamento(33)));
    // The parameters are listed with the values they were bound to, separated by carriage returns,
    // and then counted. The same text, after "02-", is the reason stored with the cancellation.
    const std::string texto =
        "Etiqueta não impressa, faça a pesagem novamente.Layout (33) ! Parametros: "
        "ID_LOTE_ENTRADA = 10\rNUMERO_CAIXA = 000000123\rTotal parametros: 2";
    ASSERT_EQ(mensagens.mostradas().size(), 1u);
    EXPECT_EQ(mensagens.mostradas()[0].texto, texto);
    EXPECT_EQ(mensagens.mostradas()[0].tamanhoFonte, 20);
    EXPECT_TRUE(mensagens.mostradas()[0].somErro);
    EXPECT_THAT(motivos(), ElementsAre("02-" + texto));
    EXPECT_FALSE(lancamentoExiste());
    // The use is counted although no label came out.
    EXPECT_THAT(usos, ElementsAre(33));
    EXPECT_FALSE(fs::exists(porta()));
}

// Any fault of the layout is one layout error: told at font 9, the entry undone with "03-".
TEST_F(FieldLayout, LayoutErrorsUndoTheEntry) {
    struct Caso {
        int ativo;
        std::string sql;
        std::string coluna;
        std::vector<std::string> antes;  // messages shown before the layout error
        std::string erro;                // the end of the layout error's text
    };
    // The three faults are an inactive layout, a field naming a column the query lacks, and a
    // query parameter the request cannot fill. The first alone shows a message of its own before
    // the layout error.
    const std::vector<Caso> casos = {
        {0,
         kDadosCaixa,
         "PESO",
         {"O Layout Informado(34) encontra-se inativo! Por favor, verifique!"},
         "Operation aborted"},
        {1, kDadosCaixa, "SEM_COLUNA", {}, "Field 'SEM_COLUNA' not found"},
        {1,
         "SELECT PESO FROM VESKA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :NAO_PREVISTO",
         "PESO",
         {},
         "ORA-01008: not all variables bound (:NAO_PREVISTO)"},
    };
    for (const Caso& caso : casos) {
        // The case before has undone entry 10 and left its reason, so the tables are emptied and
        // the entry is stored anew. Otherwise motivos() would gather one more reason per case, and
        // the next undo would have no entry to delete.
        for (const char* tabela :
             {"VESKA_VEN.LAYOUT_EXP", "VESKA_VEN.LAYOUT_EXP_REGISTRO", "VESKA_VEN.LAYOUT_EXP_CAMPO",
              "VESKA_PCP.LOTE_ENTRADA_CANCELADO", "VESKA_PCP.LOTE_ENTRADA"})
            exec(std::string("DELETE FROM ") + tabela);
        exec(
            "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA) VALUES (10, "
            "'000000123')");
        layoutCampos(34, caso.sql, caso.ativo);
        registro(1, 34, 1, false);
        campo(1, 1, "V", caso.coluna);
        // A recorder for this case alone, so that textos() holds its messages and not those of
        // earlier cases.
        test::MensagensOperador vistas;
        EXPECT_FALSE(imprime(pedidoComLancamento(34))) << caso.erro;
        const std::string erro =
            "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r34 - Caixa!\r\r";
        std::vector<std::string> esperadas = caso.antes;
        esperadas.push_back(erro + caso.erro);
        EXPECT_EQ(vistas.textos(), esperadas);
        EXPECT_EQ(vistas.mostradas().back().tamanhoFonte, 9);
        EXPECT_TRUE(vistas.mostradas().back().somErro);
        EXPECT_THAT(motivos(), ElementsAre("03-" + erro + caso.erro));
        EXPECT_FALSE(lancamentoExiste());
    }
    // The uses are not reset between cases: one for each of the three, the inactive layout
    // included.
    EXPECT_THAT(usos, ElementsAre(34, 34, 34));
    EXPECT_FALSE(fs::exists(porta()));
    EXPECT_THAT(arquivosEtiqueta(), IsEmpty());
}

// A label file of the same box left in the folder: the label takes a timed name; when the
// eleven timed names of this second are taken as well, the label fails.
TEST_F(FieldLayout, ATakenFileNameGivesATimedOneUntilElevenAreTaken) {
    layoutCampos(35, "SELECT 'ok' TEXTO FROM DUAL");
    registro(1, 35, 1, false);
    campo(1, 1, "V", "TEXTO");
    fs::create_directories(pasta());
    // Creates a file under the given name. The stream is a temporary, so the file is written and
    // closed by the end of the statement.
    const auto ocupa = [&](const std::string& nome) { std::ofstream(pasta() / nome) << "antigo"; };
    ocupa("etiqueta_000000123");
    EXPECT_TRUE(imprime(pedidoComLancamento(35)));
    EXPECT_EQ(recebido(), "ok\r\n");
    EXPECT_THAT(arquivosEtiqueta(), ElementsAre("etiqueta_000000123"));

    // Every timed name of the seconds the next label can run in.
    const db::TDateTime agora = db::TDateTime::now();
    // A TDateTime counts days, so s / 86400.0 moves it by s seconds. The seven names run from one
    // second before now to five after, which leaves the next label time to start late. On 5 March
    // 2024 at 14:07:09 the name ends in 050324_14_07_09, straight after the box number.
    for (int s = -1; s <= 5; ++s) {
        const auto p = db::TDateTime{agora.value + s / 86400.0}.decode();
        char hora[32];
        std::snprintf(hora, sizeof hora, "%02d%02d%02d_%02d_%02d_%02d", p.day, p.month,
                      p.year % 100, p.hour, p.minute, p.second);
        ocupa("etiqueta_000000123" + std::string(hora));
    }
    // The first label's output must go, or the check below that nothing reached the port would
    // find it.
    fs::remove(porta());
    EXPECT_FALSE(imprime(pedidoComLancamento(35)));
    ASSERT_EQ(mensagens.mostradas().size(), 1u);
    EXPECT_THAT(mensagens.mostradas()[0].texto,
                StartsWith("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r35 - "
                           "Caixa!\r\r"));
    EXPECT_THAT(motivos(), ElementsAre("03-" + mensagens.mostradas()[0].texto));
    EXPECT_FALSE(fs::exists(porta()));
    // One untimed name and seven timed ones make 8. A label that fails to get a name must not
    // delete files it did not create.
    EXPECT_EQ(arquivosEtiqueta().size(), 8u) << "the taken files stay";
}

// A "U" field turns the whole label into one UTF-8 text, its records joined; the label file
// stays empty and goes. A text that cannot be sent is told to the operator; the entry stays.
TEST_F(FieldLayout, AUnicodeFieldSendsTheLabelAsOneText) {
    layoutCampos(36, kDadosCaixa);
    registro(1, 36, 1, false);
    campo(1, 1, "C", "^XA^FD");
    campo(1, 2, "U", "NOME_HEX");
    // The numeric field is formatted as usual and joined to the Unicode text: the quantity 4
    // follows the name directly in the expected line.
    campo(1, 3, "V", "QUANTIDADE", {}, "FM0");
    registro(2, 36, 2, false);
    campo(2, 1, "C", "^FS^XZ");
    EXPECT_TRUE(imprime(pedidoComLancamento(36)));
    EXPECT_EQ(recebido(), "^XA^FD日本4^FS^XZ\r\n");
    EXPECT_THAT(arquivosEtiqueta(), IsEmpty());

    // The same layout with a port that cannot be opened. Contrast AFailedSendUndoesTheEntry, where
    // a layout without a "U" field meets the same port: there the entry is undone, here it stays
    // and no reason is recorded.
    TEtiqueta semPorta = pedidoComLancamento(36);
    semPorta.portaImpressora = "/nenhuma/pasta/porta";
    EXPECT_FALSE(imprime(semPorta));
    ASSERT_EQ(mensagens.mostradas().size(), 1u);
    EXPECT_EQ(mensagens.mostradas()[0].texto,
              "Problemas ao abrir conexão com a porta /nenhuma/pasta/porta da impressora !");
    EXPECT_EQ(mensagens.mostradas()[0].tamanhoFonte, 20);
    EXPECT_TRUE(mensagens.mostradas()[0].somErro);
    EXPECT_TRUE(lancamentoExiste());
    EXPECT_THAT(motivos(), IsEmpty());
    EXPECT_THAT(usos, ElementsAre(36, 36));
    EXPECT_THAT(arquivosEtiqueta(), IsEmpty());
}

// A spooler job does not hold the port job lock, yet a template or a Unicode text still goes
// to its port: the send takes the lock, so that it never interleaves with a port job's.
TEST_F(FieldLayout, ASpoolerJobSendsToAPortUnderThePortJobLock) {
    const std::string grande(100000, 'x');  // more than a pipe holds: the send waits for us
    // Layout 40 is a stored template and 41 has a "U" field, the two kinds of label that a spooler
    // job sends to its port.
    layoutModelo(40, "SELECT 1 UM FROM DUAL", "^XA" + grande + "^XZ");
    layoutCampos(41, kDadosCaixa);
    registro(1, 41, 1, false);
    campo(1, 1, "C", grande);
    campo(1, 2, "U", "NOME_HEX");
    const fs::path fifo = suite.folder() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const int layout : {40, 41}) {
        SCOPED_TRACE(layout);
        // The reading end is opened first and without blocking. A blocking open would wait for a
        // writer that has not started yet, and a writer that opened the pipe with no reader would
        // itself wait or fail.
        const int leitor = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(leitor, 0);
        TEtiqueta etq = pedido(layout);
        etq.usaSpoolImpressora = true;
        etq.portaImpressora = fifo.string();
        TGeraEtiquetaTesteira motor(etq, false);
        bool impresso = false;
        // From here to the join there must be no ASSERT: it would return from the test and destroy
        // a joinable thread, which ends the process. The thread also refers to locals of this
        // loop.
        std::thread trabalho([&] { impresso = motor.ImprimeLayout(false); });

        // Waiting for the first bytes makes sure that the send has begun before the lock is tried.
        // It also means a writer has opened the pipe, so a read of 0 below is the end of the data
        // and not a writer still to come.
        pollfd chegou{leitor, POLLIN, 0};
        EXPECT_EQ(::poll(&chegou, 1, 10000), 1) << "nothing reached the port";
        // The send is under way and waits for us to read: the lock must be its.
        const bool livre = travaTrabalhosPorta().try_lock();
        // If the lock was free, this thread now holds it. It is given back so that the test fails
        // on the check alone and does not block the next job.
        if (livre) travaTrabalhosPorta().unlock();
        EXPECT_FALSE(livre);

        std::string lido;
        char bloco[4096];
        // Reading goes on until the writer closes its end, when read gives 0. Stopping earlier
        // would leave the send blocked on a full pipe and the join waiting for it.
        for (ssize_t n; (n = ::read(leitor, bloco, sizeof bloco)) != 0;) {
            if (n > 0) lido.append(bloco, static_cast<std::size_t>(n));
            if (n < 0) ::poll(&chegou, 1, 10000);  // empty for now: the writer is still there
        }
        // impresso is written by the other thread, so it may be read only after the join.
        trabalho.join();
        ::close(leitor);
        EXPECT_TRUE(impresso);
        EXPECT_GT(lido.size(), grande.size());
    }
    EXPECT_THAT(mensagens.mostradas(), IsEmpty());
}

// A label sent from its file, with no "U" field, loses its entry when the port cannot be opened.
// The stored reason is a fixed text, not the message the operator saw, and the label file is
// removed all the same.
TEST_F(FieldLayout, AFailedSendUndoesTheEntry) {
    layoutCampos(37, "SELECT 'ok' TEXTO FROM DUAL");
    registro(1, 37, 1, false);
    campo(1, 1, "V", "TEXTO");
    TEtiqueta etq = pedidoComLancamento(37);
    etq.portaImpressora = "/nenhuma/pasta/porta";
    EXPECT_FALSE(imprime(etq));
    EXPECT_THAT(mensagens.textos(),
                ElementsAre("Problemas ao abrir a porta /nenhuma/pasta/porta da impressora !"));
    EXPECT_THAT(motivos(), ElementsAre("04-Falha na impressão"));
    EXPECT_THAT(arquivosEtiqueta(), IsEmpty());
}

TEST_F(FieldLayout, TheCarcassBadgeIsMarkedPrintedOrItsSecondCopy) {
    // Rows 1 and 2 carry the requested badge with a suffix, on the requested day. Row 3 has the
    // right badge on another day and row 4 another badge, so neither may be marked.
    for (const char* linha : {"(1, 'A123-1', TO_DATE('04/03/2024', 'DD/MM/YYYY'), 1)",
                              "(2, 'A123-2', TO_DATE('04/03/2024', 'DD/MM/YYYY'), 1)",
                              "(3, 'A123-1', TO_DATE('05/03/2024', 'DD/MM/YYYY'), 1)",
                              "(4, 'B999-1', TO_DATE('04/03/2024', 'DD/MM/YYYY'), 1)"})
        exec(std::string("INSERT INTO VESKA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CRACHA, "
                         "DATA_ABATE, CODIGO_EMPRESA) VALUES ") +
             linha);
    layoutCampos(38, "SELECT 'ok' TEXTO FROM DUAL");
    registro(1, 38, 1, false);
    campo(1, 1, "V", "TEXTO");
    TEtiqueta etq = pedido(38);
    etq.setaImpressaoClassificacaoFinalRastreabilidade = true;
    etq.cracha = "A123";
    // The request carries a time, 10:00, while the rows are stored at midnight: the match is by
    // day.
    etq.dataAbate = db::TDateTime::fromDateTime(2024, 3, 4, 10, 0, 0);
    etq.codigoEmpresa = 1.0;
    const auto marcas = [&] {
        return select(
            "SELECT ID_REGISTRO_ABATE, NVL(IMPRIMIU, 0), NVL(SEGUNDA_VIA, 0), "
            "USUARIO_SEGUNDA_VIA FROM VESKA_PEC.REGISTRO_ABATE ORDER BY 1");
    };
    using Linhas = std::vector<std::vector<db::Variant>>;
    etq.seta2ViaImpressa = true;  // none printed yet: the copy marks the print itself
    EXPECT_TRUE(imprime(etq));
    EXPECT_EQ(marcas(), (Linhas{{1, 1, 0, {}}, {2, 1, 0, {}}, {3, 0, 0, {}}, {4, 0, 0, {}}}));
    // The same request again: rows 1 and 2 are now printed, so this time they are marked as second
    // copies, with the user who made them.
    EXPECT_TRUE(imprime(etq));
    EXPECT_EQ(marcas(),
              (Linhas{{1, 1, 1, "SYSTEM"}, {2, 1, 1, "SYSTEM"}, {3, 0, 0, {}}, {4, 0, 0, {}}}));
    // With the copy flag off, a first print of the other badge marks it as printed and nothing
    // more.
    etq.seta2ViaImpressa = false;
    etq.cracha = "B999";
    EXPECT_TRUE(imprime(etq));
    EXPECT_EQ(marcas().back(), (std::vector<db::Variant>{4, 1, 0, {}}));
}

// Two labels of one box at once: each job creates its own label file, and removing one
// leaves the other.
TEST(LabelFile, EachLabelCreatesAFileOfItsOwn) {
    const QTemporaryDir temporaria;
    const fs::path pasta = temporaria.path().toStdString();
    ArquivoEtiqueta primeiro, segundo;
    primeiro.reserva(pasta, "000000123");
    segundo.reserva(pasta, "000000123");
    EXPECT_EQ(primeiro.caminho(), pasta / "etiqueta_000000123");
    EXPECT_NE(segundo.caminho(), primeiro.caminho());
    // The line loses its blanks and tab at both ends and is stored in the printers' code page,
    // where Ç and Ã take one byte each: C7 and C3.
    primeiro.escreveLinha("  AÇÃO \t");
    segundo.escreveLinha("outra");
    // Both files are closed before they are read, so that no line is still waiting in a buffer.
    primeiro.fecha();
    segundo.fecha();
    EXPECT_EQ(test::leArquivo(primeiro.caminho()), "A\xC7\xC3O\r\n");
    primeiro.remove();
    EXPECT_FALSE(fs::exists(pasta / "etiqueta_000000123"));
    EXPECT_EQ(test::leArquivo(segundo.caminho()), "outra\r\n");
}

}  // namespace
}  // namespace veska::labels
