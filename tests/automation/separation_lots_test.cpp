// Separation lots and sampling of a slaughter destination: demo destination 800 (lots of
// 100 kg, the first box and two boxes spread over each lot sampled) on the Aplipack line's
// item 23, boxes of 20 kg net.
#include <gmock/gmock.h>

#include "line_fixture.h"

namespace veska::automation {
namespace {

using ::testing::StartsWith;

class LotesDeSeparacao : public LinhaAutomatica {
  protected:
    explicit LotesDeSeparacao(db::dialect::Target banco = db::dialect::Target::Sqlite)
        : LinhaAutomatica(banco) {
        // The lot view matches the labels' creation day with the production day: without a
        // day start both are the server's day at any hour the test runs.
        sql("UPDATE VESKA_PCP.PARAMETROS SET HORA_INICIO_DIA = NULL");
        sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET ID_ORDEM_VENDA = 800 WHERE ID_ITEM_TABELA_PCP = "
            "23");
    }
    void destino(const std::string& ajustes) {
        sql("UPDATE VESKA_PEC.DESTINO_ABATE SET " + ajustes + " WHERE ID_DESTINO_ABATE = 800");
    }
    // A box of 20 kg net on a new pre-label; the pre-label and the answer.
    std::pair<qint64, std::string> caixa() {
        const qint64 pre = preEtiqueta(kAplipack, 1);
        return {pre, envia(plc("1001", pre, "08", 20800)).toStdString()};
    }
    // The pre-label's lot sequence, position and sample mark.
    std::string lugar(qint64 pre) const {
        return valor(
            "SELECT S.SEQUENCIA_LOTE || '/' || P.SEQUENCIA_ETIQUETA || P.AMOSTRA "
            "FROM VESKA_PCP.PRE_ETIQUETA P JOIN VESKA_PCP.LOTE_SEPARACAO S "
            "ON S.ID_LOTE_SEPARACAO = P.ID_LOTE_SEPARACAO WHERE P.ID_PRE_ETIQUETA = " +
            std::to_string(pre));
    }
    std::string lotes() const {
        std::string texto;
        for (const auto& l : suite.db()
                                 .select("SELECT SEQUENCIA_LOTE || ':' || PESO_PRODUZIDO || "
                                         "SITUACAO FROM VESKA_PCP.LOTE_SEPARACAO ORDER BY 1")
                                 .rows)
            texto += l.front().toString() + " ";
        return texto;
    }
};

// The lots' weights written as texts, the day's and the clock's dates, the order's quota in
// its message: on each backend.
using LotesDeSeparacaoEmCadaBanco = test::OnSuiteBackends<LotesDeSeparacao>;

TEST_P(LotesDeSeparacaoEmCadaBanco, LoteFechaPeloPesoEOProximoAbre) {
    destino("UTILIZA_COLETA_LOTE = 0, COLETA_PRIMEIRA_CAIXA_LOTE = 0, QTDE_CAIXA_COLETA_LOTE = 0");
    inicia(kAplipack);
    std::vector<qint64> pres;
    for (int i = 0; i < 6; ++i) {
        const auto [pre, resposta] = caixa();
        EXPECT_EQ(resposta, "200: Transação OK") << "box " << i + 1;
        pres.push_back(pre);
    }
    EXPECT_EQ(lugar(pres[0]), "1/1N");
    EXPECT_EQ(lugar(pres[4]), "1/5N");
    EXPECT_EQ(lugar(pres[5]), "2/1N");
    // The fifth box filled the lot (with one more box of the average it would pass).
    EXPECT_EQ(lotes(), "1:100F 2:20A ");
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA"), 6);
}

TEST_P(LotesDeSeparacaoEmCadaBanco, AmostrasEscolhidasEErro0018AteAColeta) {
    inicia(kAplipack);
    std::vector<std::pair<qint64, std::string>> caixas;
    for (int i = 0; i < 7; ++i) caixas.push_back(caixa());
    const char* const amostra = "400: ERROR_0020: Caixa selecionada para amostra.";
    const char* const aceita = "200: Transação OK";
    // First box; then a spread sample each 50 kg of the lot (at 60 kg and 100 kg before the
    // box); the lot, full with its three samples, gives way to the next, whose first box is
    // a sample again.
    const std::vector<std::string> esperado = {amostra, aceita,  aceita, amostra,
                                               aceita,  amostra, amostra};
    for (std::size_t i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(caixas[i].second, esperado[i]) << "box " << i + 1;
    EXPECT_EQ(lugar(caixas[5].first), "1/6S");
    EXPECT_EQ(lugar(caixas[6].first), "2/1S");
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA"), 3);

    // A sample passing again before it was collected is refused; once collected it passes,
    // in its own lot and place, counted once.
    const qint64 primeira = caixas[0].first;
    EXPECT_THAT(envia(plc("1001", primeira, "08", 20810)).toStdString(),
                StartsWith("400: ERROR_0018"));
    sql("UPDATE VESKA_PCP.PRE_ETIQUETA SET DATA_COLETA_AMOSTRA = SYSDATE WHERE ID_PRE_ETIQUETA = " +
        std::to_string(primeira));
    const std::string antes = lotes();
    EXPECT_EQ(envia(plc("1001", primeira, "08", 20800)).toStdString(), aceita);
    EXPECT_EQ(lugar(primeira), "1/1S");
    EXPECT_EQ(lotes(), antes);
    EXPECT_EQ(conta("VESKA_PCP.LOTE_ENTRADA"), 4);
}

// Boxes that no sampling rule picks pass unsampled.
TEST_F(LotesDeSeparacao, CaixaQueNenhumaRegraEscolhePassaSemAmostra) {
    struct Caso {
        const char* caso;
        const char* ajustes;
        std::vector<std::string> respostas;
    };
    const char* const amostra = "400: ERROR_0020: Caixa selecionada para amostra.";
    const char* const aceita = "200: Transação OK";
    const std::vector<Caso> casos = {
        {"só a primeira caixa", "COLETA_ALEATORIA_CAIXA_LOTE = 0", {amostra, aceita, aceita}},
        {"aleatória sem intervalo",
         "COLETA_PRIMEIRA_CAIXA_LOTE = 0, QTDE_CAIXA_COLETA_LOTE = 1",
         {aceita, aceita, aceita}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        sql("DELETE FROM VESKA_PCP.LOTE_SEPARACAO");
        destino(
            "COLETA_PRIMEIRA_CAIXA_LOTE = 1, QTDE_CAIXA_COLETA_LOTE = 2, "
            "COLETA_ALEATORIA_CAIXA_LOTE = 1");
        destino(c.ajustes);
        inicia(kAplipack);
        for (const std::string& esperada : c.respostas) EXPECT_EQ(caixa().second, esperada);
        para();
    }
}

// With the lot limited by the order, a box must fit in its order's quota, and another open
// order of the product and destination left unfinished refuses it.
TEST_P(LotesDeSeparacaoEmCadaBanco, CotaDaOrdem) {
    destino("CONTROLE_LOTE_POR_OP = 1, UTILIZA_COLETA_LOTE = 0");
    struct Caso {
        const char* caso;
        const char* ajuste;
        const char* resposta;
    };
    const std::vector<Caso> casos = {
        {"outra ordem do destino por concluir",
         "INSERT INTO VESKA_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, SEQUENCIAL_PRODUTO, "
         "ID_LINHA_PRODUCAO, ID_TABELA_PCP, ID_LOTE_SEPARACAO, PESO_LIQUIDO, DATA_CRIACAO) "
         "VALUES (800, 1, 12, 800, 800, 20, SYSDATE)",
         "400: ERROR_0022: Operação não permitida! A O.P ( 800 ), falta pesar 80"},
        {"caixa além da cota da sua ordem",
         "UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 10 "
         "WHERE ID_ITEM_TABELA_PCP = 23",
         "400: ERROR_0021: Esta O.P já atingiu a quantidade de peso programada para este produto!"},
    };
    // Order 800 of the line, after order 12, for the same product and destination.
    sql("INSERT INTO VESKA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, SITUACAO, OPERACAO, "
        "PRIORIDADE, DATA_PROGRAMACAO, ID_LINHA_PRODUCAO, CODIGO_EMPRESA) "
        "VALUES (800, 'Exportação', 'A', 'PR', 2, TRUNC(SYSDATE), 12, 1)");
    sql("INSERT INTO VESKA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "SEQUENCIAL_PRODUTO, SITUACAO, QUANTIDADE_PRODUZIR, PRIORIDADE_PRODUCAO, "
        "TIPO_UNIDADE_MEDIDA, ID_ORDEM_VENDA) VALUES (800, 800, 1, 'A', 100, 1, 'P', 800)");
    inicia(kAplipack);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        sql(c.ajuste);
        const auto [pre, resposta] = caixa();
        EXPECT_THAT(resposta, StartsWith(c.resposta));
        EXPECT_EQ(lugar(pre), "");  // refused before any lot
    }
    EXPECT_EQ(conta("VESKA_PCP.LOTE_SEPARACAO"), 0);
}

TEST_P(LotesDeSeparacaoEmCadaBanco, PausaMaisLongaQueOTempoDoLoteAbreOutro) {
    destino(
        "UTILIZA_COLETA_LOTE = 0, COLETA_PRIMEIRA_CAIXA_LOTE = 0, QTDE_CAIXA_COLETA_LOTE = 0, "
        "TEMPO_PARADA_LOTE = 0.001");
    inicia(kAplipack);
    const qint64 primeira = caixa().first;
    suite.db().setClockOffset(0.002);  // the line stops for about three minutes
    const qint64 segunda = caixa().first;
    EXPECT_EQ(lugar(primeira), "1/1N");
    EXPECT_EQ(lugar(segunda), "2/1N");
    EXPECT_EQ(lotes(), "1:20F 2:20A ");
}

VESKA_ON_SUITE_BACKENDS(LotesDeSeparacaoEmCadaBanco);

}  // namespace
}  // namespace veska::automation
