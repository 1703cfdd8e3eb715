// What the reading thread survives: a label that does not print, a database that fails in
// the middle of a box, a box number that cannot be drawn, a pre-label read twice, a
// conveyor message longer than its record's column.
#include <gmock/gmock.h>

#include <mutex>

#include "line_fixture.h"

namespace veska::automation {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr int kProduto = 1;  // 1001: 20.8 kg gross, 0.8 kg tare

class Falhas : public LinhaAutomatica {
  protected:
    using LinhaAutomatica::LinhaAutomatica;
    // Statements straight on the engine, beside the dialect (triggers, sequences): those of
    // the file or those of the server.
    void bruto(const std::vector<std::string>& noArquivo,
               const std::vector<std::string>& noServidor) {
        for (const auto& comando : banco == db::dialect::Target::Sqlite ? noArquivo : noServidor)
            ASSERT_NO_THROW(suite.db().runNative(comando)) << comando;
    }
    // Item 23 of the Aplipack line is complete after `kg` kilograms.
    void quantidadeItem(int kg) {
        sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = " + std::to_string(kg) +
            " WHERE ID_ITEM_TABELA_PCP = 23");
    }
    std::string situacaoItem() const {
        return valor(
            "SELECT SITUACAO FROM VESKA_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 23");
    }
    std::vector<std::string> mensagens(qint64 pre) const {
        std::vector<std::string> textos;
        for (const auto& linha :
             suite.db()
                 .select("SELECT MENSAGEM_ERRO FROM VESKA_PCP.PRODUCAO_AUTOMATICA "
                         "WHERE ID_PRE_ETIQUETA = " +
                         std::to_string(pre) + " ORDER BY 1")
                 .rows)
            textos.push_back(linha.front().toString());
        return textos;
    }
};

// Undoing a box inside its unit, a failing statement, a sequence that gives no number and a
// text longer than its column: on each backend.
using FalhasEmCadaBanco = test::OnSuiteBackends<Falhas>;

TEST_P(FalhasEmCadaBanco, EtiquetaQueNaoImprimeDesfazOLancamentoEGravaUmRegistro9992) {
    portaImpressora = "tcp://127.0.0.1:1";  // nobody listens there
    quantidadeItem(20);
    inicia(kAplipack);
    const qint64 pre = preEtiqueta(kAplipack, kProduto);
    EXPECT_THAT(envia(plc("1001", pre, "08", 20800)).toStdString(),
                StartsWith("400: ERROR_9992: Erro na impressão da etiqueta testeira"));
    ASSERT_EQ(mensagens(pre).size(), 1u);
    EXPECT_THAT(mensagens(pre).front(), StartsWith("ERROR_9992: "));
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA"), 0);
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA_CANCELADO WHERE MOTIVO LIKE 'ERROR_9992%'"), 1);
    EXPECT_EQ(situacaoItem(), "A");  // the box that closed it was undone
    // The pre-label is free again: once the printer is back the box passes.
    para();
    portaImpressora = impressora.porta();
    inicia(kAplipack);
    EXPECT_EQ(envia(plc("1001", pre, "08", 20800)).toStdString(), "200: Transação OK");
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA"), 1);
}

TEST_P(FalhasEmCadaBanco, FalhaDoBancoNoMeioDaCaixaNaoDeixaNadaEAThreadSegue) {
    quantidadeItem(20);
    bruto({"CREATE TRIGGER falha BEFORE INSERT ON \"VESKA_PCP.PRODUCAO_AUTOMATICA\" "
           "WHEN NEW.MENSAGEM_ERRO = 'Gerado Lote Entrada' "
           "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"},
          {"CREATE FUNCTION veska_pcp.falha() RETURNS trigger LANGUAGE plpgsql "
           "AS $$ BEGIN RAISE EXCEPTION 'falha injetada'; END $$",
           "CREATE TRIGGER falha BEFORE INSERT ON veska_pcp.producao_automatica FOR EACH ROW "
           "WHEN (NEW.mensagem_erro = 'Gerado Lote Entrada') EXECUTE FUNCTION veska_pcp.falha()"});
    inicia(kAplipack);
    const qint64 pre = preEtiqueta(kAplipack, kProduto);
    EXPECT_THAT(envia(plc("1001", pre, "08", 20800)).toStdString(), StartsWith("400: "));
    ASSERT_EQ(mensagens(pre).size(), 1u);
    EXPECT_THAT(mensagens(pre).front(), HasSubstr("falha injetada"));
    // The entry and the item closing went with the record that failed.
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA"), 0);
    EXPECT_EQ(situacaoItem(), "A");

    bruto({"DROP TRIGGER falha"}, {"DROP TRIGGER falha ON veska_pcp.producao_automatica"});
    EXPECT_EQ(envia(plc("1001", pre, "08", 20801)).toStdString(), "200: Transação OK");
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA"), 1);
    EXPECT_EQ(situacaoItem(), "C");
}

TEST_P(FalhasEmCadaBanco, NumeroDeCaixaQueNaoSaiRecusaAntesDoLancamento) {
    bruto({"DELETE FROM veska_sequence WHERE name = 'VESKA_PCP.SQ_NUMERO_CAIXA'"},
          {"DROP SEQUENCE veska_pcp.sq_numero_caixa"});
    inicia(kAplipack);
    const qint64 pre = preEtiqueta(kAplipack, kProduto);
    EXPECT_THAT(envia(plc("1001", pre, "08", 20800)).toStdString(), StartsWith("400: ERROR_9992"));
    EXPECT_EQ(mensagens(pre).size(), 1u);
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA"), 0);
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA_CANCELADO"), 0);  // never written
}

TEST_F(Falhas, PreEtiquetaLidaDuasVezesDaUmLancamento) {
    inicia(kAplipack);
    const qint64 pre = preEtiqueta(kAplipack, kProduto);
    EXPECT_EQ(envia(plc("1001", pre, "08", 20800)).toStdString(), "200: Transação OK");
    EXPECT_THAT(envia(plc("1001", pre, "08", 20900)).toStdString(), StartsWith("400: ERROR_0005"));
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA"), 1);
    EXPECT_THAT(mensagens(pre),
                ::testing::ElementsAre(StartsWith("ERROR_0005"), "Gerado Lote Entrada"));
}

TEST_P(FalhasEmCadaBanco, MensagemLongaDaEsteiraCabeNaColunaDoRegistro) {
    // The record's columns refuse longer texts: the server's by their type, the file's so.
    bruto({"CREATE TRIGGER tamanho BEFORE INSERT ON \"VESKA_PCP.PRODUCAO_AUTOMATICA\" "
           "WHEN LENGTH(NEW.STRING_PLC) > 200 OR LENGTH(NEW.MENSAGEM_ERRO) > 4000 "
           "BEGIN SELECT RAISE(ABORT, 'ORA-12899: value too large for column'); END"},
          {});
    inicia(kAplipack);
    const qint64 pre = preEtiqueta(kAplipack, kProduto);
    const QString longa = plc("1001", pre, "08", 20800) + QString(300, 'X');
    EXPECT_THAT(envia(longa).toStdString(), StartsWith("400: ERROR_0002"));
    ASSERT_EQ(mensagens(pre).size(), 1u);
    EXPECT_EQ(
        valor("SELECT STRING_PLC FROM VESKA_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRE_ETIQUETA = " +
              std::to_string(pre)),
        longa.left(200).toStdString());
}

VESKA_ON_SUITE_BACKENDS(FalhasEmCadaBanco);

}  // namespace
}  // namespace veska::automation
