#include <gtest/gtest.h>

#include <QThread>
#include <memory>
#include <vector>

#include "app/sim_opc_plc.h"
#include "automation/asuan_link.h"
#include "link_test_support.h"
#include "platform/db/query.h"
#include "tests/support/suite_fixture.h"

namespace veska::automation {
namespace {

using namespace std::chrono_literals;
using test::proximaCaixa;

const QString kCaixa = "0000010010000000123R1 05 20345g";

// The simulator's PLC on a thread of its own: the link's calls into the library block
// until the PLC answers.
class PlcSimulado {
  public:
    PlcSimulado() : plc_(new sim::OpcPlcServer(sim::OpcTags{})) {
        plc_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, plc_, &QObject::deleteLater);
        thread_.start();
        em([this] {
            plc_->listen(QHostAddress::LocalHost, 0);
            plc_->onWritten([this](const QString& item, const QString& valor) {
                std::lock_guard lock(mutex_);
                escritas_.push_back(item + "=" + valor);
            });
        });
    }
    ~PlcSimulado() {
        thread_.quit();
        thread_.wait();
    }
    template <typename F>
    void em(F f) {
        QMetaObject::invokeMethod(plc_, f, Qt::BlockingQueuedConnection);
    }
    quint16 porta() {
        quint16 p = 0;
        em([&] { p = plc_->port(); });
        return p;
    }
    void oferece(const QString& plc) {
        em([&] { plc_->offer(plc); });
    }
    void identificador(const char* valor) {
        em([&] { plc_->setValue(sim::OpcTags{}.identificador, valor); });
    }
    void cai() {
        em([&] { plc_->dropClients(); });
    }
    std::vector<QString> escritas() {
        std::lock_guard lock(mutex_);
        return escritas_;
    }

  private:
    QThread thread_;
    sim::OpcPlcServer* plc_;
    std::mutex mutex_;
    std::vector<QString> escritas_;
};

void executa(const std::string& sql) {
    db::Query q;
    q.setSql(sql);
    q.exec();
}

class Asuan : public ::testing::Test {
  protected:
    test::SuiteFixture suite;
    PlcSimulado plc;
    test::ConsultasFixas consultas;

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
    plc.identificador("0");
    EXPECT_TRUE(proximaCaixa(*p.link, consultas, 100ms).stringPlc.isEmpty());
    plc.identificador("1");
    EXPECT_EQ(proximaCaixa(*p.link, consultas).stringPlc, "0000010020000000124R1 04 18000g");
}

TEST_F(Asuan, AnUnreachablePlcIsError9996) {
    tags(servidor());
    PreparoAsuan p = prepara();
    ASSERT_TRUE(p.link);
    plc.cai();
    EXPECT_EQ(proximaCaixa(*p.link, consultas).erro,
              "ERROR_9996: Tag referente ao identificador de leitura divergente ou não "
              "parametrizada");
}

TEST_F(Asuan, SetUpFailuresGiveTheirErrors) {
    const struct {
        const char* caso;
        QString servidor;
        const char* leitura;
        const char* escrita;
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
    for (const auto& c : casos) {
        tags(c.servidor, c.leitura, c.escrita);
        const PreparoAsuan p = prepara();
        EXPECT_EQ(p.link != nullptr, c.comLink) << c.caso;
        EXPECT_EQ(p.vERRO, c.vERRO) << c.caso;
        EXPECT_TRUE(p.pararProcesso) << c.caso;
    }
    executa("DELETE FROM VESKA_PCP.PARAMETRO_BALANCA");
    EXPECT_EQ(prepara().vERRO,
              QString("ERROR_9994: Erro ao buscar nomes da tag's na tabela de parâmetros"));
    const PreparoAsuan semBiblioteca = PrepararAsuan("/nonexistent/WTClient.so", 1, "LINHA-900");
    EXPECT_FALSE(semBiblioteca.link);
    EXPECT_EQ(semBiblioteca.aviso,
              QString("Ocorreu uma falha na carga da biblioteca dinâmica \"WTClient.DLL\"!"));
}

}  // namespace
}  // namespace veska::automation
