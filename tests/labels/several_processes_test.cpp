// Several veska-print-label processes on one plant database file at once, as a station, the
// automated line and the tools of a plant run side by side.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QTest>
#include <memory>
#include <vector>

#include "tests/support/suite_fixture.h"

namespace veska::labels {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class SeveralProcesses : public ::testing::Test {
  protected:
    SeveralProcesses() {
        // Enough to produce that no order item closes during the run.
        suite.db().execute("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 1E9");
    }

    std::unique_ptr<QProcess> start(const QStringList& arguments,
                                    const QString& busyTimeout = {}) const {
        auto process = std::make_unique<QProcess>();
        auto environment = QProcessEnvironment::systemEnvironment();
        if (!busyTimeout.isEmpty()) environment.insert("VESKA_DB_BUSY_TIMEOUT", busyTimeout);
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(
            VESKA_PRINT_LABEL_PATH,
            QStringList{"--database", QString::fromStdString(suite.path()), "--product", "1001"} +
                arguments);
        return process;
    }
    static QString finish(QProcess& process) {
        EXPECT_TRUE(process.waitForFinished(240000));
        return QString::fromUtf8(process.readAll());
    }
    std::int64_t count(const std::string& sql) const {
        return suite.db().select(sql).rows.at(0).at(0).toInt();
    }

    test::SuiteFixture suite{test::SuiteFixtureOptions{.demoPlant = true}};
};

TEST_F(SeveralProcesses, FourProcessesRecordEveryBoxOnceWithItsOwnNumber) {
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < 4; ++i) {
        const auto port = suite.folder() / ("printer-" + std::to_string(i));
        processes.push_back(
            start({"--weight", "12.34", "--labels", "50", "--port", QString::fromStdString(port)}));
    }
    for (auto& process : processes) {
        const QString output = finish(*process);
        EXPECT_EQ(process->exitCode(), 0) << output.toStdString();
        EXPECT_THAT(output.toStdString(), HasSubstr("50 de 50 caixas gravadas, 50 impressas"));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA"), 200);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT NUMERO_CAIXA) FROM VESKA_PCP.LOTE_ENTRADA"), 200);
}

TEST_F(SeveralProcesses, ALockHeldPastTheTimeoutRefusesTheBoxAndWritesNothing) {
    const std::string drawn =
        "SELECT next_value FROM veska_sequence WHERE name = 'VESKA_PCP.SQ_NUMERO_CAIXA'";
    const auto before = count(drawn);
    QString output;
    int exitCode = -1;
    auto holder = suite.openAs();
    holder->atomically([&] {
        auto process = start({"--weight", "12.34"}, "0.3");
        output = finish(*process);
        exitCode = process->exitCode();
    });
    EXPECT_EQ(exitCode, 1) << output.toStdString();
    EXPECT_THAT(output.toStdString(), HasSubstr("0 de 1 caixas gravadas, 0 impressas"));
    // The operator reads the database's own text; it is never taken for a missing sequence.
    EXPECT_THAT(output.toStdString(), HasSubstr("ORA-00054: resource busy"));
    EXPECT_THAT(output.toStdString(), Not(HasSubstr("não existe")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA"), 0);
    EXPECT_EQ(count(drawn), before);
}

TEST_F(SeveralProcesses, AWeightThatIsNotPositiveIsRefusedBeforeAnythingIsRecorded) {
    for (const QString weight : {"-5", "0", "abc"}) {
        auto process = start({"--weight", weight});
        const QString output = finish(*process);
        EXPECT_EQ(process->exitCode(), 2) << output.toStdString();
        EXPECT_THAT(output.toStdString(), HasSubstr("--weight must be a positive number"));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA"), 0);
}

}  // namespace
}  // namespace veska::labels
