#include "labels/printer_output.h"

#include <cups/cups.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>
#include <vector>

#include "ipp_printer.h"
#include "tests/devices/port_test_support.h"

namespace veska::labels {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kWaitMs = 10000;

struct Mensagem {
    std::string texto;
    int tamanhoFonte;
    bool somErro;
    bool operator==(const Mensagem&) const = default;
};

void PrintTo(const Mensagem& m, std::ostream* out) {
    *out << '"' << m.texto << "\" " << m.tamanhoFonte << (m.somErro ? " with sound" : "");
}

// The engine's message step, recording what it is told.
struct Mensagens {
    std::vector<Mensagem> vistas;
    MensagemImpressao passo() {
        return [this](const std::string& texto, int tamanhoFonte, bool somErro) {
            vistas.push_back({texto, tamanhoFonte, somErro});
        };
    }
};

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Each test has its own settings folder (with its port map) and a CUPS server that does not
// answer, so that no default printer of the machine is ever reached.
class PrinterOutput : public ::testing::Test, public test::PortFixtureBase {
  protected:
    PrinterOutput() {
        const QByteArray server = "127.0.0.1:" + QByteArray::number(test::freePort());
        cupsSetServer(server.constData());
    }
    ~PrinterOutput() override { cupsSetServer(nullptr); }

    QString path(const QString& name) const { return dir_.filePath(name); }
    std::string label(const QByteArray& bytes) const {
        writeAll(path("label.zpl"), bytes);
        return path("label.zpl").toStdString();
    }

    QTemporaryDir dir_;
    Mensagens mensagens_;
};

const QByteArray kThreeLines = "^XA\n^FO50,50^FDCaixa 1^FS\n^XZ\n";
const QByteArray kOneLine = "^XA^FO50,50^FDCaixa 1^FS^XZ\r\n";

// The lines are joined without separators and one CR LF ends them, whatever the file's own
// line breaks; bytes outside ASCII (Latin-1 here) go unchanged.
TEST_F(PrinterOutput, LabelFileReachesAFilePortAsOneLine) {
    const std::vector<std::pair<QByteArray, QByteArray>> cases = {
        {kThreeLines, kOneLine},
        {"^XA\r\n^FDA^FS\r\n^XZ", "^XA^FDA^FS^XZ\r\n"},
        {"^FDA\xE7\xE3o 20\xBA^FS\n\n^XZ\n", "^FDA\xE7\xE3o 20\xBA^FS^XZ\r\n"},
    };
    const QString port = path("port.out");
    writeAll(port, "an earlier label that is much longer than the next ones");
    for (const auto& [file, sent] : cases) {
        EXPECT_FALSE(EnviaArquivoPorta(label(file), port.toStdString(), mensagens_.passo()));
        EXPECT_EQ(test::fileBytes(port), sent) << file.toStdString();
    }
    EXPECT_THAT(mensagens_.vistas, IsEmpty());
}

// Serial and parallel port names go through the workstation's port map to their device;
// the label text goes as UTF-8.
TEST_F(PrinterOutput, PortNamesReachTheirMappedDevice) {
    test::PtyPair lpt;
    test::PtyPair com;
    map("LPT1", lpt.device());
    map("COM2", com.device());

    EXPECT_FALSE(EnviaArquivoPorta(label(kThreeLines), "LPT1", mensagens_.passo()));
    EXPECT_EQ(lpt.received(kOneLine.size()), kOneLine);

    EnviaTextoPorta("^XA^FDAção^FS^XZ", "COM2");
    const QByteArray utf8 = "^XA^FDA\xC3\xA7\xC3\xA3o^FS^XZ\r\n";
    EXPECT_EQ(com.received(utf8.size()), utf8);
    EXPECT_THAT(mensagens_.vistas, IsEmpty());
}

TEST_F(PrinterOutput, EmptyFileSendsNothingAndAMissingOneFailsSilently) {
    const std::string port = path("port.out").toStdString();
    EXPECT_FALSE(EnviaArquivoPorta(label(""), port, mensagens_.passo()));
    EXPECT_TRUE(EnviaArquivoPorta(path("none.zpl").toStdString(), port, mensagens_.passo()));
    EXPECT_TRUE(EnviaArquivoPorta(dir_.path().toStdString(), port, mensagens_.passo()));
    EXPECT_FALSE(QFile::exists(path("port.out")));
    EXPECT_THAT(mensagens_.vistas, IsEmpty());

    EXPECT_NO_THROW(EnviaTextoPorta(" \r\n\t", "/no/such/folder/port"));
}

// Each step that fails has its own message, at font 20 with the error sound; the default
// printer ("TSPRN", "PRN") is the spooler's, and there is none here.
TEST_F(PrinterOutput, PortFailureTellsTheStepThatFailed) {
    const std::string dead = "tcp://127.0.0.1:" + std::to_string(test::freePort());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tcp://127.0.0.1",
         "Problemas ao abrir conexão com a porta tcp://127.0.0.1 da impressora !"},
        {"TSPRN", "Problemas ao abrir conexão com a porta TSPRN da impressora !"},
        {"PRN", "Problemas ao abrir conexão com a porta PRN da impressora !"},
        {"/no/such/folder/port", "Problemas ao abrir a porta /no/such/folder/port da impressora !"},
        {dead, "Problemas ao abrir a porta " + dead + " da impressora !"},
        {"/dev/full", "Problemas ao enviar dados para a impressora !"},
    };
    const std::string file = label(kThreeLines);
    for (const auto& [port, message] : cases) {
        Mensagens mensagens;
        EXPECT_TRUE(EnviaArquivoPorta(file, port, mensagens.passo())) << port;
        EXPECT_THAT(mensagens.vistas, ElementsAre(Mensagem{message, 20, true})) << port;
    }
}

TEST_F(PrinterOutput, TextThatCannotBeSentRaisesThePortMessage) {
    for (const std::string port : {"TSPRN", "/no/such/folder/port", "/dev/full"}) {
        try {
            EnviaTextoPorta("^XA^XZ", port);
            ADD_FAILURE() << port << " did not raise";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Problemas ao abrir conexão com a porta " + port + " da impressora !");
        }
    }
}

// The network printer simulator, on a port of the system's choosing.
class NetworkPrinter {
  public:
    explicit NetworkPrinter(const QString& folder) {
        process_.start(VESKA_SIM_PATH, {"printer", "--listen", "127.0.0.1:0", "--out", folder});
    }
    ~NetworkPrinter() {
        process_.kill();
        process_.waitForFinished(kWaitMs);
    }
    // The next line it prints; empty when none comes.
    QString line() {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(kWaitMs)) return {};
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

  private:
    QProcess process_;
};

TEST_F(PrinterOutput, NetworkPrinterKeepsEachJob) {
    const QString jobs = path("jobs");
    NetworkPrinter printer(jobs);
    const QString started = printer.line();  // "printer on 127.0.0.1:PORT keeping jobs in DIR"
    ASSERT_TRUE(started.startsWith("printer on 127.0.0.1:")) << printer.errors().toStdString();
    const std::string port =
        "tcp://127.0.0.1:" + started.section(' ', 2, 2).section(':', 1).toStdString();

    EXPECT_FALSE(EnviaArquivoPorta(label(kThreeLines), port, mensagens_.passo()));
    EXPECT_EQ(printer.line(),
              "job 0001.zpl: " + QString::number(kOneLine.size()) + " bytes from 127.0.0.1");
    EXPECT_EQ(test::fileBytes(jobs + "/0001.zpl"), kOneLine);

    EnviaTextoPorta("^XA^XZ", port);
    EXPECT_TRUE(printer.line().startsWith("job 0002.zpl"));
    EXPECT_EQ(test::fileBytes(jobs + "/0002.zpl"), "^XA^XZ\r\n");
    EXPECT_THAT(mensagens_.vistas, IsEmpty());
}

TEST_F(PrinterOutput, SpoolerHandsTheFileOverUnchanged) {
    test::IppPrinter printer(test::kRawFormat);
    ASSERT_TRUE(printer.ready()) << printer.output().toStdString();
    EXPECT_EQ(EnviaArquivoSpooler(label(kThreeLines), printer.uri(), mensagens_.passo()), 0);
    EXPECT_THAT(printer.keptJobs(), ElementsAre(kThreeLines));
    EXPECT_THAT(mensagens_.vistas, IsEmpty());
}

TEST_F(PrinterOutput, SpoolerFailuresCarryTheirCode) {
    const std::string notFound =
        "Impressora Padrão não localizada !\rCaso não exista impressora Padrão Instale uma ou use "
        "impressão diretamente para porta da Impressora selecionando por exemplo a porta \"LPT1\"!";
    for (const std::string name : {"", "ETIQUETAS"}) {
        Mensagens mensagens;
        EXPECT_NE(EnviaArquivoSpooler(label(kThreeLines), name, mensagens.passo()), 0);
        EXPECT_THAT(mensagens.vistas, ElementsAre(Mensagem{notFound, 9, true})) << name;
    }

    test::IppPrinter printer(test::kRawFormat);
    ASSERT_TRUE(printer.ready()) << printer.output().toStdString();
    const std::string missing = path("none.zpl").toStdString();
    EXPECT_EQ(EnviaArquivoSpooler(missing, printer.uri(), mensagens_.passo()), ENOENT);
    EXPECT_THAT(mensagens_.vistas,
                ElementsAre(Mensagem{"Problemas ao transferir dados da impressão para fila de "
                                     "Impressão!\r\rCódigo Técnico do Erro => " +
                                         std::to_string(ENOENT),
                                     9, true}));
    EXPECT_THAT(printer.keptJobs(), IsEmpty());
}

// A printer that takes no raw documents refuses the job when it is scheduled, with its IPP
// status (ippeveprinter reports the format as an unsupported attribute value).
TEST_F(PrinterOutput, SpoolerRefusedJobGivesThePrintersStatus) {
    test::IppPrinter printer("application/pdf");
    ASSERT_TRUE(printer.ready()) << printer.output().toStdString();
    const int code = IPP_STATUS_ERROR_ATTRIBUTES_OR_VALUES;
    EXPECT_EQ(EnviaArquivoSpooler(label(kThreeLines), printer.uri(), mensagens_.passo()), code);
    EXPECT_THAT(mensagens_.vistas,
                ElementsAre(Mensagem{"Problemas ao escalonar impressão na fila "
                                     "de Impressão!\r\rCódigo Técnico do Erro => " +
                                         std::to_string(code),
                                     9, true}));
    EXPECT_THAT(printer.keptJobs(), IsEmpty());
}

}  // namespace
}  // namespace veska::labels
