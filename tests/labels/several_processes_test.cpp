// Several veska-print-label processes on one plant database at once, as a station, the
// automated line and the tools of a plant run side by side: on one file, and on one
// PostgreSQL server as the workstations of a plant do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTest>
#include <algorithm>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "suite/suite_database.h"
#include "tests/support/private_server.h"
#include "tests/support/suite_fixture.h"

namespace veska::labels {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

std::unique_ptr<QProcess> startPrinting(const std::string& database, const QStringList& arguments,
                                        const QString& busyTimeout = {}) {
    auto process = std::make_unique<QProcess>();
    auto environment = QProcessEnvironment::systemEnvironment();
    if (!busyTimeout.isEmpty()) environment.insert("VESKA_DB_BUSY_TIMEOUT", busyTimeout);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(
        VESKA_PRINT_LABEL_PATH,
        QStringList{"--database", QString::fromStdString(database), "--product", "1001"} +
            arguments);
    return process;
}

QString finish(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(240000));
    return QString::fromUtf8(process.readAll());
}

// Enough to produce that no order item closes during a run.
void openEveryOrderItem(db::Connection& connection) {
    connection.execute("UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 1E9");
}

class SeveralProcesses : public test::SuiteBackendTest {
  protected:
    SeveralProcesses() { openEveryOrderItem(suite.db()); }

    std::int64_t count(const std::string& sql) const {
        return suite.db().select(sql).rows.at(0).at(0).toInt();
    }
    // The next box number of the sequence, drawn as the engine draws it.
    std::int64_t drawBoxNumber() const {
        return count("SELECT VESKA_PCP.SQ_NUMERO_CAIXA.NEXTVAL FROM DUAL");
    }

    test::SuiteFixture suite{options(true)};
};

// Every box once, with a number of its own, in the order the boxes were recorded.
TEST_P(SeveralProcesses, FourProcessesRecordEveryBoxOnceWithItsOwnNumber) {
    const int each = onServer() ? 200 : 50;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < 4; ++i) {
        const auto port = suite.folder() / ("printer-" + std::to_string(i));
        processes.push_back(
            startPrinting(suite.path(), {"--weight", "12.34", "--labels", QString::number(each),
                                         "--port", QString::fromStdString(port)}));
    }
    const std::string done = std::to_string(each) + " de " + std::to_string(each) +
                             " caixas gravadas, " + std::to_string(each) + " impressas";
    for (auto& process : processes) {
        const QString output = finish(*process);
        EXPECT_EQ(process->exitCode(), 0) << output.toStdString();
        EXPECT_THAT(output.toStdString(), HasSubstr(done));
    }
    const auto rows = suite.db()
                          .select(
                              "SELECT NUMERO_CAIXA FROM VESKA_PCP.LOTE_ENTRADA "
                              "ORDER BY ID_LOTE_ENTRADA")
                          .rows;
    std::vector<std::string> numbers;
    for (const auto& row : rows) numbers.push_back(row.at(0).toString());
    EXPECT_EQ(numbers.size(), 4u * each);
    EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), 4u * each);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
}

// Pallets, separation lots and pre-labels take their ids from sequences (host's
// ProximoSequencial); workstations drawing at once, each on its own connection, get
// every id once, each in rising order, with none skipped.
TEST_P(SeveralProcesses, IdsDrawnAtOnceByWorkstationsAreUniqueAndInOrder) {
    constexpr int kWorkstations = 4, kDraws = 40;
    const std::vector<std::string> sequences = {
        "VESKA_PCP.SQ_PALLET", "VESKA_PCP.SQ_LOTE_SEPARACAO", "VESKA_PCP.SQ_PRE_ETIQUETA"};
    std::vector<std::vector<std::vector<std::int64_t>>> drawn(
        kWorkstations, std::vector<std::vector<std::int64_t>>(sequences.size()));
    std::vector<std::shared_ptr<db::Connection>> connections;
    for (int w = 0; w < kWorkstations; ++w) connections.push_back(suite.openAs());
    std::vector<std::string> errors(kWorkstations);
    std::vector<std::thread> workstations;
    for (int w = 0; w < kWorkstations; ++w)
        workstations.emplace_back([&, w] {
            try {
                for (int i = 0; i < kDraws; ++i)
                    for (std::size_t s = 0; s < sequences.size(); ++s)
                        drawn[w][s].push_back(
                            connections[w]
                                ->select("SELECT " + sequences[s] + ".NEXTVAL SEQUENCIAL FROM DUAL")
                                .rows.at(0)
                                .at(0)
                                .toInt());
            } catch (const std::exception& e) {
                errors[w] = e.what();
            }
        });
    for (auto& workstation : workstations) workstation.join();
    EXPECT_EQ(errors, std::vector<std::string>(kWorkstations));
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        SCOPED_TRACE(sequences[s]);
        std::vector<std::int64_t> all;
        for (int w = 0; w < kWorkstations; ++w) {
            EXPECT_TRUE(std::is_sorted(drawn[w][s].begin(), drawn[w][s].end()));
            all.insert(all.end(), drawn[w][s].begin(), drawn[w][s].end());
        }
        std::sort(all.begin(), all.end());
        ASSERT_EQ(all.size(), std::size_t{kWorkstations * kDraws});
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "an id drawn twice";
        EXPECT_EQ(all.back() - all.front() + 1, kWorkstations * kDraws) << "an id skipped";
    }
}

TEST_P(SeveralProcesses, ALockHeldPastTheTimeoutRefusesTheBoxAndWritesNothing) {
    const auto before = drawBoxNumber();
    QString output;
    int exitCode = -1;
    auto holder = suite.openAs();
    holder->atomically([&] {
        auto process = startPrinting(suite.path(), {"--weight", "12.34"}, "0.3");
        output = finish(*process);
        exitCode = process->exitCode();
    });
    EXPECT_EQ(exitCode, 1) << output.toStdString();
    EXPECT_THAT(output.toStdString(), HasSubstr("0 de 1 caixas gravadas, 0 impressas"));
    // The operator reads the database's own text; it is never taken for a missing sequence.
    EXPECT_THAT(output.toStdString(), HasSubstr("ORA-00054: resource busy"));
    EXPECT_THAT(output.toStdString(), Not(HasSubstr("não existe")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA"), 0);
    EXPECT_EQ(drawBoxNumber(), before + 1) << "the refused box drew a number";
}

TEST_P(SeveralProcesses, AWeightThatIsNotPositiveIsRefusedBeforeAnythingIsRecorded) {
    for (const QString weight : {"-5", "0", "abc"}) {
        auto process = startPrinting(suite.path(), {"--weight", weight});
        const QString output = finish(*process);
        EXPECT_EQ(process->exitCode(), 2) << output.toStdString();
        EXPECT_THAT(output.toStdString(), HasSubstr("--weight must be a positive number"));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM VESKA_PCP.LOTE_ENTRADA"), 0);
}

VESKA_ON_SUITE_BACKENDS(SeveralProcesses);

// The box numbers that veska-print-label reported as recorded.
std::vector<std::string> recordedBoxes(const QString& output) {
    static const QRegularExpression recorded("^caixa (\\S+), lançamento \\S+: ok$",
                                             QRegularExpression::MultilineOption);
    std::vector<std::string> numbers;
    for (auto match = recorded.globalMatch(output); match.hasNext();)
        numbers.push_back(match.next().captured(1).toStdString());
    return numbers;
}

// The plant's server restarts while a workstation records boxes: the operator reads the
// database's own message, and every box the run reported as recorded is still there.
TEST(ServerRestart, DuringAJobTheOperatorReadsTheDatabasesMessageAndNoRecordedBoxIsLost) {
    test::PrivateServer server;
    openEveryOrderItem(
        *suite::SuiteDatabase::init(server.address(), {true, suite::HashCost::Minimal}));
    auto process = startPrinting(server.address(), {"--labels", "1000"});
    QString output;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            output += QString::fromUtf8(process->readAll());
            return recordedBoxes(output).size() >= 20 || process->state() == QProcess::NotRunning;
        },
        60000));
    ASSERT_EQ(process->state(), QProcess::Running) << output.toStdString();
    server.restart();
    output += finish(*process);

    EXPECT_EQ(process->exitCode(), 1) << output.toStdString();
    // In a box's job it is the operator's message; when the restart falls on the tool's own
    // check after a box, the tool's.
    EXPECT_THAT(output.toStdString(),
                ContainsRegex("(\\[operador\\]|veska-print-label:) [^\n]*ORA-03113: "
                              "end-of-file on communication channel \\([^\n]+\\)"));
    const auto reported = recordedBoxes(output);
    auto connection = suite::SuiteDatabase::open(server.address());
    std::set<std::string> stored;
    for (const auto& row :
         connection->select("SELECT NUMERO_CAIXA FROM VESKA_PCP.LOTE_ENTRADA").rows)
        stored.insert(row.at(0).toString());
    for (const auto& number : reported) EXPECT_TRUE(stored.count(number)) << number << " lost";
    // The box in flight is either whole or absent.
    EXPECT_LE(stored.size(), reported.size() + 1);
}

}  // namespace
}  // namespace veska::labels
