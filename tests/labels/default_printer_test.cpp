// The default printer of the workstation, reached through a real CUPS scheduler whose default
// queue leads to a real IPP printer: the path "TSPRN", "PRN" and the spooler take when no
// printer is named.
#include <cups/cups.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/box_request.h"
#include "cups_scheduler.h"
#include "ipp_printer.h"
#include "labels/label_engine.h"
#include "labels/printer_output.h"
#include "operator_messages.h"
#include "tests/support/environment.h"
#include "tests/support/suite_fixture.h"
#include "tests/support/wait.h"

namespace veska::labels {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr int kJobWaitMs = 20000;

// Every CUPS client of the process, on any thread, finds the private scheduler through the
// environment; the home folder holds no client settings of the machine's user.
class DefaultPrinter : public ::testing::Test {
  protected:
    DefaultPrinter() {
        cupsSetServer(nullptr);  // this thread reads the environment again
    }
    ~DefaultPrinter() override { cupsSetServer(nullptr); }

    void SetUp() override {
        ASSERT_TRUE(printer_.ready()) << printer_.output().toStdString();
        ASSERT_EQ(scheduler_.startError(), "") << scheduler_.startError().toStdString();
    }

    // The jobs the printer kept, once `count` have come.
    std::vector<QByteArray> jobs(std::size_t count) {
        EXPECT_TRUE(test::eventually([&] { return printer_.keptJobs().size() >= count; },
                                     std::to_string(count) + " jobs kept", kJobWaitMs))
            << scheduler_.log().toStdString();
        return printer_.keptJobs();
    }

    std::string label(const QByteArray& bytes) const {
        const QString path = folder_.filePath("label.zpl");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path.toStdString();
    }

    QTemporaryDir folder_;
    test::IppPrinter printer_{test::kRawFormat};
    test::CupsScheduler scheduler_{"Etiquetas", QString::fromStdString(printer_.uri())};
    test::VariavelAmbiente server_{"CUPS_SERVER", scheduler_.server()};
    test::VariavelAmbiente home_{"HOME", folder_.path().toStdString()};
};

const QByteArray kThreeLines = "^XA\n^FO50,50^FDCaixa 1^FS\n^XZ\n";
const QByteArray kOneLine = "^XA^FO50,50^FDCaixa 1^FS^XZ\r\n";

// The spooler keeps the file as it is; the port names of the default printer send it as
// one line, and a text as it is, each with one line break.
TEST_F(DefaultPrinter, EachSenderReachesTheDefaultQueue) {
    std::vector<std::string> messages;
    const MensagemImpressao message = [&](const std::string& text, int, bool) {
        messages.push_back(text);
    };
    EXPECT_EQ(EnviaArquivoSpooler(label(kThreeLines), "", message), 0);
    EXPECT_THAT(jobs(1), ElementsAre(kThreeLines));
    EXPECT_FALSE(EnviaArquivoPorta(label(kThreeLines), "TSPRN", message));
    EXPECT_FALSE(EnviaArquivoPorta(label(kThreeLines), "PRN", message));
    EXPECT_THAT(jobs(3), ElementsAre(kThreeLines, kOneLine, kOneLine));
    EnviaTextoPorta("^XA^FDAção^FS^XZ", "TSPRN");
    EXPECT_EQ(jobs(4).back(), "^XA^FDA\xC3\xA7\xC3\xA3o^FS^XZ\r\n");
    EXPECT_THAT(messages, IsEmpty());
}

// A whole label job of the demo plant on the engine's own thread, printed on "TSPRN".
TEST_F(DefaultPrinter, ALabelJobPrintsOnTheDefaultPrinter) {
    test::SuiteFixture suite{test::SuiteFixtureOptions{.demoPlant = true}};
    test::MensagensOperador messages;
    app::BoxRequestOptions box;
    box.codigoProduto = "1002";
    box.porta = "TSPRN";
    auto engine = TGeraEtiquetaTesteira::CriarEtq(app::pedidoCaixa(box), false);
    ASSERT_TRUE(
        test::eventually([&] { return engine->processoTerminado(); }, "the job's end", kJobWaitMs));
    EXPECT_THAT(messages.textos(), IsEmpty());
    const auto kept = jobs(1);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_THAT(kept[0].toStdString(), HasSubstr("^FD000000001001^FS"));
    EXPECT_TRUE(kept[0].endsWith("\r\n"));
}

}  // namespace
}  // namespace veska::labels
