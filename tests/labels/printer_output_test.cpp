#include "labels/printer_output.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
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
        const QByteArray server = "127.0.0.1:" + QByteArray::number(io::freeLoopbackPort());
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
// line breaks; bytes outside ASCII (the label files' Windows-1252) go unchanged.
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
// the label text goes in the printers' code page (Windows-1252), or as UTF-8 when asked.
TEST_F(PrinterOutput, PortNamesReachTheirMappedDevice) {
    test::PtyPair lpt;
    test::PtyPair com;
    map("LPT1", lpt.device());
    map("COM2", com.device());

    EXPECT_FALSE(EnviaArquivoPorta(label(kThreeLines), "LPT1", mensagens_.passo()));
    EXPECT_EQ(lpt.received(kOneLine.size()), kOneLine);

    EnviaTextoPorta("^XA^FDAÇÃO 日^FS^XZ", "COM2");
    const QByteArray ansi = "^XA^FDA\xC7\xC3O ?^FS^XZ\r\n";
    EXPECT_EQ(com.received(ansi.size()), ansi);
    EnviaTextoPorta("^XA^FDAção^FS^XZ", "COM2", CodificacaoTexto::Utf8);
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
    const std::string dead = "tcp://127.0.0.1:" + std::to_string(io::freeLoopbackPort());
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

// Runs `envio` on a thread of its own; false when it has not returned within `ms`, and then
// `destrava` frees it (the test fails, but does not hang).
bool terminaEm(int ms, const std::function<void()>& envio, const std::function<void()>& destrava) {
    std::promise<void> fim;
    std::future<void> terminou = fim.get_future();
    std::thread trabalho([&] {
        envio();
        fim.set_value();
    });
    const bool aTempo =
        terminou.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
    if (!aTempo) destrava();
    trabalho.join();
    return aTempo;
}

// A device that takes nothing fails the step at the port's bound, with the step's own
// message: a FIFO that nobody opens fails the open, a terminal that nobody reads the write.
TEST_F(PrinterOutput, APortThatTakesNothingFailsAtItsBound) {
    test::VariavelAmbiente limite("VESKA_PORT_TIMEOUT_MS", "300");
    const QByteArray fifo = path("fifo").toLocal8Bit();
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    int leitor = -1;
    const auto abreLeitor = [&] { leitor = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK); };
    test::PtyPair parado;
    // More than a terminal holds before someone reads it.
    writeAll(path("grande.zpl"), QByteArray(1 << 20, 'x'));
    const std::string grande = path("grande.zpl").toStdString();

    const std::string semLeitor = fifo.toStdString();
    EXPECT_TRUE(terminaEm(
        5000,
        [&] { EXPECT_TRUE(EnviaArquivoPorta(label(kThreeLines), semLeitor, mensagens_.passo())); },
        abreLeitor));
    EXPECT_TRUE(terminaEm(
        5000, [&] { EXPECT_TRUE(EnviaArquivoPorta(grande, parado.device(), mensagens_.passo())); },
        [&] { parado.unplug(); }));
    EXPECT_THAT(mensagens_.vistas,
                ElementsAre(Mensagem{"Problemas ao abrir a porta " + semLeitor + " da impressora !",
                                     20, true},
                            Mensagem{"Problemas ao enviar dados para a impressora !", 20, true}));
    EXPECT_TRUE(terminaEm(
        5000,
        [&] {
            EXPECT_THROW(EnviaTextoPorta(std::string(1 << 20, 'x'), parado.device()),
                         std::runtime_error);
        },
        [&] { parado.unplug(); }));
    if (leitor >= 0) ::close(leitor);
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
