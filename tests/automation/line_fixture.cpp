/*
 * Runs the reading thread inside the test process, on a prepared demo database and a simulated
 * printer. A string sent by a test goes into the frame queue, the thread takes it through the
 * queue source, and the source's callback stores the answer for the waiting test. The stored
 * answers are shared between threads and guarded by the mutex. A test calls inicia before envia,
 * and para before starting again with other settings.
 */
#include "line_fixture.h"

#include <QTest>

#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "tests/support/wait.h"

namespace veska::automation {
namespace {

// Upper limit for each wait, in milliseconds.
constexpr int kEsperaMs = 20000;

// The row is taken while the query is open, since q ends with this function.
LinhaCopiada linhaDe(const std::string& select) {
    db::Query q;
    q.setSql(select);
    q.open();
    return LinhaCopiada::daLinhaAtual(q);
}

}  // namespace

// portaImpressora reads the simulator's port, so impressora must stay declared before it in the
// class.
LinhaAutomatica::LinhaAutomatica(db::dialect::Target banco)
    : banco(banco),
      suite({.demoPlant = true, .backend = banco}),
      portaImpressora(impressora.porta()) {
    ui::setUnhandledErrorHandler([this](const std::exception& e) { erros.emplace_back(e.what()); });
    sql("INSERT INTO VESKA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES (USER, 1)");
    sql("INSERT INTO VESKA_PCP.USUARIO_LINHA_PRODUCAO (ID_LINHA_PRODUCAO, USUARIO) "
        "SELECT ID_LINHA_PRODUCAO, USER FROM VESKA_PCP.LINHA_PRODUCAO "
        "WHERE UTILIZA_ESTEIRA_AUTOMATIZADA = 1");
    // Boxes of one to twelve pieces on the Aplipack line's items.
    sql("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QTD_MINIMA_PECAS = 1, QTD_MAXIMA_PECAS = 12");
}

// The thread stops first, as it uses the members and may still report errors; the handler goes
// next because it captures this object.
LinhaAutomatica::~LinhaAutomatica() {
    para();
    ui::setUnhandledErrorHandler(nullptr);
}

void LinhaAutomatica::inicia(int linha) {
    DadosJanela janela;
    janela.Q_Empresa = linhaDe("SELECT * FROM VESKA_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = " +
                               std::to_string(linha));
    janela.Q_Parametros = linhaDe(
        "SELECT t.PRODUCAO, t.REPROCESSAMENTO, t.RECLASSIFICACAO, t.INFORMAR_LAYOUT_REPROCESSO,\n"
        "       t.TARA_CARRETILHA, t.TARA_GANCHEIRA, n.IMPRIME_EMPRESA, e.SIF\n"
        "  FROM VESKA_PCP.PARAMETROS t\n"
        "  LEFT JOIN VESKA_PCP.PARAMETRO_NUMERO_ETIQUETA n ON n.CODIGO_EMPRESA = t.CODIGO_EMPRESA\n"
        "  LEFT JOIN VESKA_FIS.EMPRESA e ON e.CODIGO_EMPRESA = t.CODIGO_EMPRESA\n"
        " WHERE t.CODIGO_EMPRESA = 1");
    // Read at each start only: a test that changes portaImpressora must call para and inicia for
    // it to take effect.
    janela.Q_ParametrosProducao.define("PORTA_IMPRESSORA_1", portaImpressora.toStdString());
    janela.nomeTerminal = "ESTEIRA-TESTE";
    fonte_ = std::make_unique<FonteFila>(fila_, [this](quint64, const QString& texto) {
        std::lock_guard lock(mutex_);
        respostas_.push_back(texto);
    });
    // Cleared before the new thread exists; a value left from an earlier run would let para go on
    // too early.
    terminou_ = false;
    thread_ = std::make_unique<TThreadLeitura>(std::move(janela), *fonte_,
                                               AvisosLeitura{{}, [this] { terminou_ = true; }});
    thread_->start();
}

void LinhaAutomatica::para() {
    if (!thread_) return;
    thread_->Terminate();
    // EXPECT rather than ASSERT, so that the thread and then its source are released even after a
    // time-out.
    EXPECT_TRUE(
        test::eventually([this] { return terminou_.load(); }, "the thread ended", kEsperaMs));
    thread_.reset();
    fonte_.reset();
}

QString LinhaAutomatica::envia(const QString& plc) {
    const auto quantas = [this] {
        std::lock_guard lock(mutex_);
        return respostas_.size();
    };
    // Counted before the push, or a quick answer would be missed.
    const std::size_t antes = quantas();
    fila_.push(io::Frame{plc.toLatin1(), 1});
    EXPECT_TRUE(test::eventually([&] { return quantas() > antes; },
                                 "an answer to " + plc.toStdString(), kEsperaMs));
    // quantas takes the same mutex, which is not recursive, so it must not be called from here on.
    std::lock_guard lock(mutex_);
    EXPECT_EQ(respostas_.size(), antes + 1) << "one answer per box";
    // After a time-out the test has already failed, and this gives the previous answer or an empty
    // string.
    return respostas_.empty() ? QString() : respostas_.back();
}

qint64 LinhaAutomatica::preEtiqueta(int linha, int produto) {
    const std::string id = valor("SELECT VESKA_PCP.SQ_PRE_ETIQUETA.NEXTVAL FROM DUAL");
    sql("INSERT INTO VESKA_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, USUARIO_CRIACAO, DATA_CRIACAO, "
        "SEQUENCIAL_PRODUTO, ID_LINHA_PRODUCAO) VALUES (" +
        id + ", USER, SYSDATE, " + std::to_string(produto) + ", " + std::to_string(linha) + ")");
    return std::stoll(id);
}

QString LinhaAutomatica::plc(const std::string& produto, qint64 preEtiqueta,
                             const std::string& pecas, int gramas) {
    // For "1001", 123, "08" and 20800 this gives "0000010010000000123AD008 20800g". The grams are
    // not padded.
    return QString("%1%2AD0%3 %4g")
        .arg(QString::fromStdString(produto), 9, QChar('0'))
        .arg(preEtiqueta, 10, 10, QChar('0'))
        .arg(QString::fromStdString(pecas))
        .arg(gramas);
}

// No row and a null value both give an empty string.
std::string LinhaAutomatica::valor(const std::string& select) const {
    const auto linhas = suite.db().select(select);
    if (linhas.rows.empty() || linhas.rows.front().front().isNull()) return {};
    return linhas.rows.front().front().toString();
}

int LinhaAutomatica::conta(const std::string& tabelaECondicao) const {
    return std::stoi(valor("SELECT COUNT(1) FROM " + tabelaECondicao));
}

}  // namespace veska::automation
