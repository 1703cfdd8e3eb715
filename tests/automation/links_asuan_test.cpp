/*
 * Drives the Asuan link against a simulated PLC on the loopback. The fixture writes a
 * workstation's tag names into PARAMETRO_BALANCA, PrepararAsuan turns that row into a link, and
 * proximaCaixa takes boxes from it while the tests change the PLC's identifier and data. What the
 * link wrote back is read from the simulator's list of writes. The last test goes through
 * CriarLink instead and checks the errors, the warnings and the records left in
 * PRODUCAO_AUTOMATICA.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "automation/asuan_link.h"
#include "automation/line_link.h"
#include "link_test_support.h"
#include "platform/db/query.h"
#include "plc_simulado.h"
#include "tests/support/suite_fixture.h"

namespace veska::automation {
namespace {

using namespace std::chrono_literals;
using test::proximaCaixa;

// Nine digits of product (1001), ten of pre-label (123), R1, 05 pieces, the weight 20345 and the
// closing g make 31 characters, one fewer than the 32 data items.
const QString kCaixa = "0000010010000000123R1 05 20345g";

void executa(const std::string& sql) {
    db::Query q;
    q.setSql(sql);
    q.exec();
}

class Asuan : public ::testing::Test {
  protected:
    test::SuiteFixture suite;
    test::PlcSimulado plc;
    test::ConsultasFixas consultas;

    // Empties the table first, so that one test can call it again with other tags although the
    // row's key is fixed at 900.
    void tags(const QString& servidor, const char* leitura = "PLC.Dados",
              const char* escrita = "PLC.Escrita") {
        executa("DELETE FROM VESKA_PCP.PARAMETRO_BALANCA");
        executa(
            "INSERT INTO VESKA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA,"
            " ESTACAO, PLC_COMUNICACAO, PLC_TAG_SERVER, PLC_TAG_IDENTIFICADOR,"
            " PLC_TAG_READ_ITEM1, PLC_TAG_WRITE_ITEM1) VALUES (900, 1, 'LINHA-900', 'OPC', '" +
            servidor.toStdString() + "', 'PLC.Identificador', '" + leitura + "', '" + escrita +
            "')");
    }
    QString servidor(const char* nome = "Veska.PLC") {
        return QString(nome) + "@127.0.0.1:" + QString::number(plc.porta());
    }
    // Needs tags() first: company 1 and LINHA-900 must match the row written there.
    PreparoAsuan prepara() { return PrepararAsuan(VESKA_OPC_LIBRARY_PATH, 1, "LINHA-900"); }
};

TEST_F(Asuan, ABoxIsReadFromTheDataItemsAndTheWriteItemSignalsBack) {
    tags(servidor());
    PreparoAsuan p = prepara();
    ASSERT_TRUE(p.link) << p.aviso.toStdString();
    EXPECT_TRUE(p.vERRO.isEmpty());
    p.link->aguardando();
    plc.oferece(kCaixa);
    const RetornoLeitura r = proximaCaixa(*p.link, consultas);
    EXPECT_EQ(r.stringPlc, kCaixa);  // cut at the first NUL of the 32 items
    EXPECT_TRUE(r.erro.isEmpty());
    p.link->sincronizar();
    p.link->desconectar();
    // The list is compared whole and in order. The release writes its own 0 even though the item
    // already holds one.
    EXPECT_EQ(plc.escritas(),
              (std::vector<QString>{"PLC.Escrita=1", "PLC.Escrita=0", "PLC.Escrita=0"}));
}

TEST_F(Asuan, ABoxIsTakenOnceAndTheNextOnlyAfterTheIdentifierLeftOne) {
    tags(servidor());
    PreparoAsuan p = prepara();
    ASSERT_TRUE(p.link);
    EXPECT_TRUE(proximaCaixa(*p.link, consultas, 100ms).stringPlc.isEmpty());  // "0": no box
    plc.oferece(kCaixa);
    EXPECT_EQ(proximaCaixa(*p.link, consultas).stringPlc, kCaixa);
    plc.oferece("0000010020000000124R1 04 18000g");  // still "1": the PLC has not reset it
    EXPECT_TRUE(proximaCaixa(*p.link, consultas, 200ms).stringPlc.isEmpty());
    // The call between the two changes gives the link a chance to see the 0. Without it the
    // identifier would go from 1 back to 1 between two calls, and the new box might pass for the
    // old one.
    plc.identificador("0");
    EXPECT_TRUE(proximaCaixa(*p.link, consultas, 100ms).stringPlc.isEmpty());
    plc.identificador("1");
    EXPECT_EQ(proximaCaixa(*p.link, consultas).stringPlc, "0000010020000000124R1 04 18000g");
}

TEST_F(Asuan, AnUnreachablePlcIsError9996) {
    tags(servidor());
    PreparoAsuan p = prepara();
    ASSERT_TRUE(p.link);
    // The PLC goes away only after the set-up succeeded, so the error must come from the reading
    // itself, in the returned record.
    plc.cai();
    EXPECT_EQ(proximaCaixa(*p.link, consultas).erro,
              "ERROR_9996: Tag referente ao identificador de leitura divergente ou não "
              "parametrizada");
}

TEST_F(Asuan, AReleasedLinkGivesNoBoxAndNoErrorUntilTheThreadSeesItsStop) {
    tags(servidor());
    PreparoAsuan p = prepara();
    ASSERT_TRUE(p.link);
    plc.oferece(kCaixa);
    // The box is already on offer when the link is released, so an empty result shows that the
    // release comes before the reading.
    p.link->desconectar();
    const RetornoLeitura r = proximaCaixa(*p.link, consultas, 200ms);
    EXPECT_TRUE(r.stringPlc.isEmpty());
    EXPECT_TRUE(r.erro.isEmpty());  // no ERROR_9996 record for a stop
    EXPECT_EQ(plc.escritas(), std::vector<QString>{"PLC.Escrita=0"});
}

// A set-up failure is shown and, as a refused box would be, written as the line's record.
TEST_F(Asuan, SetUpFailuresGiveTheirErrorsAndRecords) {
    const struct {
        const char* caso;
        QString servidor;
        const char* leitura;
        const char* escrita;
        // Whether a link is handed out in spite of the error. Only the wrong server leaves none,
        // yet pararProcesso is set in all three cases.
        bool comLink;
        QString vERRO;
    } casos[] = {
        {"wrong server", servidor("Outro.PLC"), "PLC.Dados", "PLC.Escrita", false,
         "ERROR_9995: Tag referente ao servidor divergente ou não parametrizada"},
        {"unknown data items", servidor(), "PLC.Outros", "PLC.Escrita", true,
         "ERROR_9993: Erro ao montar estrutura de leitura: Quantidade de tag's divergente"},
        {"unknown write item", servidor(), "PLC.Dados", "PLC.Outra", true,
         "ERROR_9996: Tag referente ao identificador de leitura divergente ou não "
         "parametrizada"},
    };
    const auto cria = [](const QString& biblioteca) {
        return CriarLink({.idLinhaProducao = 11,
                          .codigoEmpresa = 1,
                          .fornecedor = "Asuan",
                          .host = {},
                          .porta = 0},
                         "LINHA-900", {}, biblioteca);
    };
    // Ordered by key, so that the last row is the record of the latest failure.
    const auto registros = [this] {
        return suite.db()
            .select(
                "SELECT ID_LINHA_PRODUCAO, MENSAGEM_ERRO, ORIGEM_AUTOMATICA FROM "
                "VESKA_PCP.PRODUCAO_AUTOMATICA ORDER BY ID_PRODUCAO_AUTOMATICA")
            .rows;
    };
    for (const auto& c : casos) {
        tags(c.servidor, c.leitura, c.escrita);
        const LinkCriado r = cria(VESKA_OPC_LIBRARY_PATH);
        EXPECT_EQ(r.fonte != nullptr, c.comLink) << c.caso;
        EXPECT_EQ(r.vERRO, c.vERRO) << c.caso;
        EXPECT_TRUE(r.pararProcesso) << c.caso;
        const auto linhas = registros();
        // Stops here if nothing was recorded, because back() on an empty list is undefined.
        ASSERT_FALSE(linhas.empty()) << c.caso;
        const auto& registro = linhas.back();
        EXPECT_EQ(registro[0].toInt(), 11) << c.caso;
        EXPECT_EQ(QString::fromStdString(registro[1].toString()), c.vERRO) << c.caso;
        EXPECT_EQ(registro[2].toInt(), 1) << c.caso;
    }
    // With no row for the workstation there are no tag names at all, which has an error of its
    // own.
    executa("DELETE FROM VESKA_PCP.PARAMETRO_BALANCA");
    EXPECT_EQ(cria(VESKA_OPC_LIBRARY_PATH).vERRO,
              QString("ERROR_9994: Erro ao buscar nomes da tag's na tabela de parâmetros"));
    // Three cases from the table and the missing row make four records.
    EXPECT_EQ(registros().size(), 4u);
    // The parameter row is still missing here, yet the library's warning comes and no fifth record
    // is written: the library's failure wins over the missing tags.
    const LinkCriado semBiblioteca = cria("/nonexistent/WTClient.so");
    EXPECT_FALSE(semBiblioteca.fonte);
    EXPECT_EQ(semBiblioteca.avisos,
              QStringList{"Ocorreu uma falha na carga da biblioteca dinâmica \"WTClient.DLL\"!"});
    EXPECT_EQ(registros().size(), 4u);  // only shown
}

}  // namespace
}  // namespace veska::automation
