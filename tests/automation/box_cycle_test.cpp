// The box cycle of the reading thread on the demo plant: the PLC strings of a conveyor fed
// in process, labels to the printer simulator.
#include <gmock/gmock.h>

#include "automation/error_catalogue.h"
#include "line_fixture.h"

namespace veska::automation {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Product 1001 (sequencial 1): 20.8 kg gross, 0.8 kg tare, so limits of 14.56 and 35.36 kg.
constexpr int kProduto = 1;

// The inherited constructor takes the database target, so the backend suites built on this fixture
// can run the same tests on each database; with no argument the target is Sqlite.
class CicloDaCaixa : public LinhaAutomatica {
  protected:
    using LinhaAutomatica::LinhaAutomatica;
};
// The box's statements on each backend: its lookups, the entry, the record, the item's close.
using CicloDaCaixaEmCadaBanco = test::OnSuiteBackends<CicloDaCaixa>;

// Follows one accepted box: 20800 g gross and "08" pieces must become 20.0 kg net, 8 pieces and
// 0.8 kg tare. The checks read the database and the printer straight after the answer, so they
// depend on the thread finishing both before it replies.
TEST_P(CicloDaCaixaEmCadaBanco, CaixaAceitaGravaLancamentoRegistroEtiquetaEResponde200) {
    inicia(kAplipack);
    const qint64 pre = preEtiqueta(kAplipack, kProduto);
    EXPECT_EQ(envia(plc("1001", pre, "08", 20800)).toStdString(), "200: Transação OK");

    const std::string id = std::to_string(pre);
    // The join starts from the record of this pre-label, so one row proves both that the record
    // exists and that it points at an entry. The indexes of r below follow this select list: a
    // column put in the middle shifts the ones after it.
    const auto entrada = suite.db().select(
        "SELECT le.PESO, le.QUANTIDADE, le.TARA_TOTAL, le.ID_TABELA_PCP, le.ID_ITEM_TABELA_PCP, "
        "le.NUMERO_CAIXA, le.NOME_TERMINAL, le.ID_LINHA_PRODUCAO, le.PRODUCAO, le.ORIGEM, "
        "le.CODIGO_ALMOXARIFADO, pa.MENSAGEM_ERRO, pa.ORIGEM_AUTOMATICA, pa.ID_TABELA_PCP, "
        "pa.STRING_PLC FROM VESKA_PCP.PRODUCAO_AUTOMATICA pa JOIN VESKA_PCP.LOTE_ENTRADA le "
        "ON le.ID_LOTE_ENTRADA = pa.ID_LOTE_ENTRADA WHERE pa.ID_PRE_ETIQUETA = " +
        id);
    // Must be an ASSERT: front() on an empty result would be undefined.
    ASSERT_EQ(entrada.rows.size(), 1u);
    const auto& r = entrada.rows.front();
    EXPECT_DOUBLE_EQ(r[0].toDouble(), 20.0);  // net: 20.8 kg less the 0.8 kg tare
    EXPECT_EQ(r[1].toInt(), 8);
    EXPECT_DOUBLE_EQ(r[2].toDouble(), 0.8);
    // r[3] and r[13] are the table id read from the entry and from the record, r[7] is the
    // production line. All three are 12 on the demo plant, but they are different kinds of id.
    EXPECT_EQ(r[3].toInt(), 12);
    EXPECT_EQ(r[4].toInt(), 23);
    EXPECT_EQ(r[6].toString(), "ESTEIRA-TESTE");
    EXPECT_EQ(r[7].toInt(), kAplipack);
    EXPECT_EQ(r[8].toInt(), 1);
    EXPECT_EQ(r[9].toString(), "P");
    EXPECT_EQ(r[10].toInt(), 1);
    EXPECT_EQ(r[11].toString(), "Gerado Lote Entrada");
    EXPECT_EQ(r[12].toInt(), 1);
    EXPECT_EQ(r[13].toInt(), 12);
    // The join cannot show a record that has no entry, so the whole table is counted: an accepted
    // box leaves no error record beside its own.
    EXPECT_EQ(conta("VESKA_PCP.PRODUCAO_AUTOMATICA"), 1);
    // The label names the box number of the entry.
    ASSERT_EQ(impressora.trabalhos().size(), 1);
    EXPECT_THAT(impressora.trabalhos().front().toStdString(), HasSubstr(r[5].toString()));
    EXPECT_TRUE(erros.empty());
}

// What a refused box leaves: no entry, one error record with what was known of the box.
struct Recusa {
    const char* caso;
    std::function<QString(LinhaAutomatica&)> caixa;  // the PLC string (after any set-up)
    const char* codigo;
    // Being readable is not enough for the id to be kept: 999999 is a valid number, but no such
    // pre-label exists and the record holds null.
    bool comPreEtiqueta;  // the record keeps the pre-label id
    bool comLinha;        // the record keeps the pre-label's line
};

// The case functions receive a LinhaAutomatica&, through which a derived test may not reach
// protected members. These using declarations make the needed ones public here, and the
// static_cast to Recusas& is valid because the object passed is the running test itself.
class Recusas : public CicloDaCaixaEmCadaBanco {
  public:
    using CicloDaCaixa::plc;
    using CicloDaCaixa::preEtiqueta;
    using CicloDaCaixa::sql;
};

TEST_P(Recusas, CadaRecusaGravaSeuCodigoSemLancamento) {
    // Each call inserts a fresh pre-label, so no case can be refused because an earlier one used
    // its id.
    const auto nova = [](LinhaAutomatica& t, int linha = kAplipack, int produto = kProduto) {
        return static_cast<Recusas&>(t).preEtiqueta(linha, produto);
    };
    const auto texto = [](const char* plc) {
        return [plc](LinhaAutomatica&) { return QString(plc); };
    };
    // The limits are tried just outside their edges. Weights count net of the 800 g tare: 15359 g
    // leaves 14559 g, one gram under 14.56 kg, and 36161 g leaves 35361 g, one gram over 35.36 kg.
    // Pieces "00" and "13" surround the 1 to 12 that the fixture sets on the items.
    const std::vector<Recusa> casos = {
        {"produto zero", texto("0000000000000000001AD008 20800g"), "ERROR_0001", false, false},
        {"produto não numérico", texto("0000ab0010000000001AD008 20800g"), "ERROR_0001", false,
         false},
        {"pré-etiqueta zero", [](LinhaAutomatica&) { return Recusas::plc("1001", 0, "08", 20800); },
         "ERROR_0001", false, false},
        {"pré-etiqueta não numérica", texto("0000010010000x00001AD008 20800g"), "ERROR_0001", false,
         false},
        {"pré-etiqueta inexistente",
         [](LinhaAutomatica&) { return Recusas::plc("1001", 999999, "08", 20800); }, "ERROR_0004",
         false, false},
        {"linha que não é automática",
         [&](LinhaAutomatica& t) { return Recusas::plc("1001", nova(t, 1), "08", 20800); },
         "ERROR_0014", true, true},
        {"amostra não coletada",
         [&](LinhaAutomatica& t) {
             // The pre-label has to exist before its sample flag can be set, and the flag has to
             // be set before the string is sent.
             const qint64 pre = nova(t);
             static_cast<Recusas&>(t).sql(
                 "UPDATE VESKA_PCP.PRE_ETIQUETA SET AMOSTRA = 'S' WHERE ID_PRE_ETIQUETA = " +
                 std::to_string(pre));
             return Recusas::plc("1001", pre, "08", 20800);
         },
         "ERROR_0018", true, true},
        {"cadeia de 25 caracteres sem peso",
         [&](LinhaAutomatica& t) { return Recusas::plc("1001", nova(t), "08", 0).left(25); },
         "ERROR_0002", true, true},
        {"peso não numérico",
         [&](LinhaAutomatica& t) {
             // The first 25 characters end at the blank before the weight (9 product, 10
             // pre-label, 3 fixed, 2 pieces, 1 blank), so the unreadable weight lands exactly
             // where the grams belong.
             return Recusas::plc("1001", nova(t), "08", 0).left(25) + "12a45g";
         },
         "ERROR_0002", true, true},
        {"peças não numéricas",
         [&](LinhaAutomatica& t) { return Recusas::plc("1001", nova(t), "x1", 20800); },
         "ERROR_0010", true, true},
        {"produto sem ordem",
         [&](LinhaAutomatica& t) { return Recusas::plc("1003", nova(t), "08", 20800); },
         "ERROR_0006", true, true},
        {"peças abaixo do mínimo",
         [&](LinhaAutomatica& t) { return Recusas::plc("1001", nova(t), "00", 20800); },
         "ERROR_0011", true, true},
        {"peças acima do máximo",
         [&](LinhaAutomatica& t) { return Recusas::plc("1001", nova(t), "13", 20800); },
         "ERROR_0012", true, true},
        {"peso abaixo do mínimo",
         [&](LinhaAutomatica& t) { return Recusas::plc("1001", nova(t), "08", 15359); },
         "ERROR_0008", true, true},
        {"peso acima do máximo",
         [&](LinhaAutomatica& t) { return Recusas::plc("1001", nova(t), "08", 36161); },
         "ERROR_0009", true, true},
    };
    // One thread serves all the cases, which also shows that a refusal leaves it able to take the
    // next box.
    inicia(kAplipack);
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.caso);
        // Built once and kept, because a second call would draw another pre-label and no longer
        // match the stored string. Trimming matters for the case without weight: its 25 characters
        // end in a blank, so 24 are sent and looked up.
        const QString caixa = c.caixa(*this).trimmed();  // as the link takes it
        EXPECT_THAT(envia(caixa).toStdString(), StartsWith(std::string("400: ") + c.codigo));
        // The highest id is the newest record, and the STRING_PLC condition ties it to this box.
        // If a refusal wrote nothing, the newest record would be the previous case's and the
        // select would come back empty.
        const auto registro = suite.db().select(
            "SELECT MENSAGEM_ERRO, ID_PRE_ETIQUETA, ID_LINHA_PRODUCAO, ID_LOTE_ENTRADA, "
            "ORIGEM_AUTOMATICA FROM VESKA_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRODUCAO_AUTOMATICA = "
            "(SELECT MAX(ID_PRODUCAO_AUTOMATICA) FROM VESKA_PCP.PRODUCAO_AUTOMATICA) AND "
            "STRING_PLC = '" +
            caixa.toStdString() + "'");
        ASSERT_EQ(registro.rows.size(), 1u);
        const auto& r = registro.rows.front();
        EXPECT_THAT(r[0].toString(), StartsWith(c.codigo));
        EXPECT_EQ(!r[1].isNull(), c.comPreEtiqueta);
        EXPECT_EQ(!r[2].isNull(), c.comLinha);
        EXPECT_TRUE(r[3].isNull());
        EXPECT_EQ(r[4].toInt(), 1);
    }
    // Counted once after the loop, so it covers every case above.
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA"), 0);
    // Every refused box got its error label (layout 7 names the record).
    EXPECT_EQ(impressora.trabalhos().size(), static_cast<int>(casos.size()));
    EXPECT_THAT(impressora.trabalhos().back().toStdString(), HasSubstr("Caixa recusada"));
    EXPECT_TRUE(erros.empty());
}

VESKA_ON_SUITE_BACKENDS(CicloDaCaixaEmCadaBanco);
// A TEST_P suite runs only for the parameters it is instantiated with, so Recusas needs its own
// line although its base class has one.
VESKA_ON_SUITE_BACKENDS(Recusas);

}  // namespace
}  // namespace veska::automation

namespace veska::automation {
namespace {

class FechamentoDoItem : public LinhaAutomatica {
  protected:
    using LinhaAutomatica::LinhaAutomatica;
    // Reads the state as stored: "A" while the item is open, "C" once it is closed. An unknown
    // item gives an empty string, which matches neither.
    std::string situacao(int item) const {
        return valor("SELECT SITUACAO FROM VESKA_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = " +
                     std::to_string(item));
    }
};

using FechamentoDoItemEmCadaBanco = test::OnSuiteBackends<FechamentoDoItem>;

// Item 23 (Aplipack, kilograms) is complete after two boxes of 20 kg net.
TEST_P(FechamentoDoItemEmCadaBanco, ACaixaQueAtingeAQuantidadeFechaOItem) {
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 40 WHERE ID_ITEM_TABELA_PCP = "
        "23");
    inicia(kAplipack);
    EXPECT_EQ(envia(plc("1001", preEtiqueta(kAplipack, 1), "08", 20800)).toStdString(),
              "200: Transação OK");
    // 20 of 40 kg are entered, so the item stays open.
    EXPECT_EQ(situacao(23), "A");
    EXPECT_EQ(envia(plc("1001", preEtiqueta(kAplipack, 1), "08", 20800)).toStdString(),
              "200: Transação OK");
    // 20 + 20 kg equals the quantity exactly: reaching it closes the item, it need not be
    // exceeded.
    EXPECT_EQ(situacao(23), "C");
    // The line has no other order for the product.
    EXPECT_THAT(envia(plc("1001", preEtiqueta(kAplipack, 1), "08", 20800)).toStdString(),
                ::testing::StartsWith("400: ERROR_0006"));
    // The third box was refused before any entry was kept.
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA"), 2);
}

// On an Asuan line the pieces must be read, and the thread never closes an item.
TEST_F(FechamentoDoItem, AsuanExigePecasENaoFechaOItem) {
    // One box of 20 kg net is enough to reach this quantity, so the open state checked at the end
    // cannot come from a quantity still missing.
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 20 WHERE ID_ITEM_TABELA_PCP = "
        "21");
    inicia(kAsuan);
    // On the Aplipack line "00" is a count below the minimum, ERROR_0011; here zero pieces count
    // as not read, the same as the two blanks sent next.
    EXPECT_THAT(envia(plc("1001", preEtiqueta(kAsuan, 1), "00", 20800)).toStdString(),
                ::testing::StartsWith("400: ERROR_0010"));
    EXPECT_THAT(envia(plc("1001", preEtiqueta(kAsuan, 1), "  ", 20800)).toStdString(),
                ::testing::StartsWith("400: ERROR_0010"));
    EXPECT_EQ(envia(plc("1001", preEtiqueta(kAsuan, 1), "05", 20800)).toStdString(),
              "200: Transação OK");
    EXPECT_EQ(situacao(21), "A");
}

VESKA_ON_SUITE_BACKENDS(FechamentoDoItemEmCadaBanco);

}  // namespace
}  // namespace veska::automation

namespace veska::automation {
namespace {

// Product 1001 on a standard weight of 20 kg, from 19.5 to 20.5 kg: a net weight inside the
// band (its edges included) is recorded as 20 kg and the weighed one kept beside it.
using LinhaAutomaticaEmCadaBanco = test::OnSuiteBackends<LinhaAutomatica>;

TEST_P(LinhaAutomaticaEmCadaBanco, PesoPadraoDentroDaFaixaGravaOPesoDoProduto) {
    sql("UPDATE VESKA_VEN.PRODUTO SET PERMITE_PESO_PADRAO = 1, TIPO_PESO_PADRAO = 'V', "
        "VARIACAO_PESO_PADRAO_MINIMO = 0.5, VARIACAO_PESO_PADRAO_MAXIMO = 0.5 "
        "WHERE SEQUENCIAL_PRODUTO = 1");
    struct Caso {
        int gramas;
        const char* resposta;
        const char* pesoPadraoReal;  // empty: no entry
    };
    // Net weights after the 800 g tare: 21300 g gives 20.5 kg and 20300 g gives 19.5 kg, both
    // still inside. One gram further, 20.501 and 19.499 kg, is refused with ERROR_0015, although
    // the general weight limits would accept either.
    const std::vector<Caso> casos = {
        {21000, "200: Transação OK", "20.2"}, {21300, "200: Transação OK", "20.5"},
        {20300, "200: Transação OK", "19.5"}, {21301, "400: ERROR_0015", ""},
        {20299, "400: ERROR_0015", ""},
    };
    inicia(kAplipack);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.gramas);
        // A new pre-label per weight, which also lets the query below pick out this case's entry
        // alone.
        const qint64 pre = preEtiqueta(kAplipack, 1);
        EXPECT_THAT(envia(plc("1001", pre, "08", c.gramas)).toStdString(),
                    ::testing::StartsWith(c.resposta));
        // Table, join and condition without the SELECT, because both conta and the query for the
        // two weights put their own in front. The inner join drops a refused box's record, which
        // has no entry id, so the count is 0.
        const std::string entrada =
            "VESKA_PCP.LOTE_ENTRADA le JOIN VESKA_PCP.PRODUCAO_AUTOMATICA pa "
            "ON pa.ID_LOTE_ENTRADA = le.ID_LOTE_ENTRADA WHERE pa.ID_PRE_ETIQUETA = " +
            std::to_string(pre);
        if (*c.pesoPadraoReal == '\0') {
            EXPECT_EQ(conta(entrada), 0);
            continue;
        }
        // Compared as text in one value, for example "20/20.2": the first part is the recorded
        // standard weight, the second the weighed net.
        EXPECT_EQ(
            valor("SELECT TO_CHAR(le.PESO) || '/' || TO_CHAR(le.PESO_PADRAO_REAL) FROM " + entrada),
            std::string("20/") + c.pesoPadraoReal);
    }
}

VESKA_ON_SUITE_BACKENDS(LinhaAutomaticaEmCadaBanco);

}  // namespace
}  // namespace veska::automation
