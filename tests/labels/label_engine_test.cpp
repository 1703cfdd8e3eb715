#include "labels/label_engine.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "operator_messages.h"
#include "platform/ui/guard.h"
#include "tests/support/suite_fixture.h"

namespace veska::labels {
namespace {

using Clock = std::chrono::steady_clock;

// An engine whose printing step is scripted by the test.
class EngineWithPrinter : public TGeraEtiquetaTesteira {
  public:
    using Print = std::function<bool(EngineWithPrinter&, bool secundaria)>;
    EngineWithPrinter(const TEtiqueta& etq, Print print)
        : TGeraEtiquetaTesteira(etq, false), print_(std::move(print)) {}
    bool ImprimeLayout(bool secundaria) override {
        etiquetaImpressa = print_(*this, secundaria);
        return etiquetaImpressa;
    }

  private:
    Print print_;
};

// A request that touches no table: no box numbering, no checks, no entry.
TEtiqueta plainRequest(int labels) {
    TEtiqueta etq;
    etq.qtdEtiquetas = labels;
    etq.numeroCaixa = "ISENTO";
    etq.imprimeTesteira = true;
    return etq;
}

// Keeps the window thread's events flowing while a started job runs.
void waitForEnd(const TGeraEtiquetaTesteira& engine) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.processoTerminado(); }, 20000));
}

TEST(LabelEngine, InternalLabelJobCarriesTheCountOnOneLabel) {
    TEtiqueta etq;
    etq.qtdEtiquetas = 7;
    etq.dataBaseName = "  ";
    TGeraEtiquetaTesteira engine(etq, true);
    EXPECT_TRUE(engine.etiqueta.etiquetaInterna);
    EXPECT_EQ(engine.quantidadeEtiquetasInternas, 7);
    EXPECT_EQ(engine.etiqueta.qtdEtiquetas, 1);
    EXPECT_EQ(engine.dataBaseNameThread, "data_base");
}

TEST(LabelEngine, ZeroLabelsMakeOneAndTheScreenFollowsTheJob) {
    QProgressBar progress;
    QStatusBar status;
    TEtiqueta etq = plainRequest(0);
    etq.BarraProgressao = &progress;
    etq.BarraStatus = &status;
    int printed = 0;
    EngineWithPrinter engine(etq, [&](auto&, bool secundaria) {
        if (!secundaria) ++printed;
        return true;
    });
    engine.Execute();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(engine.etiqueta.iteracaoEtiquetas, 1);
    EXPECT_TRUE(engine.etiqueta.retornoValidacaoTesteira);
    EXPECT_TRUE(engine.processoTerminado());
    EXPECT_EQ(progress.maximum(), 1);
    EXPECT_EQ(progress.value(), 1);
    EXPECT_EQ(status.currentMessage(), "Etiquetas Impressas: 1 de 1");
}

TEST(LabelEngine, TheFirstLabelKeepsTheCallersBoxNumberAndLaterLabelsDrawNew) {
    test::SuiteFixture suite;
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"12345678", {"12345678", "00000001", "00000002"}},
        {"", {"00000003", "00000004", "00000005"}},
        {"IsEnTo", {"IsEnTo", "IsEnTo", "IsEnTo"}},
    };
    for (const auto& [given, expected] : cases) {
        SCOPED_TRACE(given);
        TEtiqueta etq = plainRequest(3);
        etq.numeroCaixa = given;
        std::vector<std::string> printed;
        EngineWithPrinter engine(etq, [&](auto& e, bool sec) {
            if (!sec) printed.push_back(e.etiqueta.numeroCaixa);
            return true;
        });
        engine.Execute();
        EXPECT_EQ(printed, expected);
    }
}

TEST(LabelEngine, ALabelWhoseBoxNumberCannotBeDrawnIsRefused) {
    test::SuiteFixture suite;
    suite.db().execute("DROP SEQUENCE VESKA_PCP.SQ_NUMERO_CAIXA");
    test::MensagensOperador messages;
    TEtiqueta etq = plainRequest(2);
    etq.numeroCaixa = "";
    int printed = 0;
    EngineWithPrinter engine(etq, [&](auto&, bool) { return ++printed > 0; });
    engine.Execute();
    EXPECT_EQ(printed, 0);
    EXPECT_FALSE(engine.etiqueta.retornoValidacaoTesteira);
    ASSERT_EQ(messages.mostradas().size(), 2u);
    // The refusal says why: here, the sequence's own error.
    const std::string& texto = messages.mostradas()[0].texto;
    EXPECT_TRUE(texto.starts_with("Não foi possível gerar o número da caixa!\r")) << texto;
    EXPECT_NE(texto.find("VESKA_PCP.SQ_NUMERO_CAIXA"), std::string::npos) << texto;
}

// Counts how often a widget was shown.
class ShowCounter : public QObject {
  public:
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
};

TEST(LabelEngine, TheConfirmationPanelShowsOnlyForAGoodLabel) {
    for (const bool printed : {true, false}) {
        SCOPED_TRACE(printed ? "printed" : "print failed");
        QWidget panel;
        ShowCounter counter;
        panel.installEventFilter(&counter);
        TEtiqueta etq = plainRequest(1);
        etq.pnlConfirmaPesagem = &panel;
        EngineWithPrinter engine(etq, [&](auto&, bool) { return printed; });
        engine.Execute();
        EXPECT_EQ(counter.shows, printed ? 1 : 0);
        EXPECT_FALSE(panel.isVisible());
    }
}

TEST(LabelEngine, AStopDuringTheSecondLabelEndsTheJobAfterIt) {
    std::vector<int> printed;
    auto engine = std::make_shared<EngineWithPrinter>(plainRequest(5), [&](auto& e, bool sec) {
        if (sec) return true;
        printed.push_back(e.etiqueta.iteracaoEtiquetas);
        if (e.etiqueta.iteracaoEtiquetas == 2) e.Terminate();
        return true;
    });
    engine->start();
    waitForEnd(*engine);
    EXPECT_EQ(printed, (std::vector<int>{1, 2}));
    EXPECT_EQ(engine->etiqueta.iteracaoEtiquetas, 2);
}

TEST(LabelEngine, AFailedPrintIsTheLabelsResult) {
    EngineWithPrinter engine(plainRequest(1), [](auto&, bool) { return false; });
    engine.Execute();
    EXPECT_TRUE(engine.validouEtq);
    EXPECT_FALSE(engine.etiqueta.retornoValidacaoTesteira);
}

TEST(LabelEngine, AnUnexpectedErrorEndsTheJobAndReachesTheErrorWindow) {
    std::vector<std::string> reported;
    ui::setUnhandledErrorHandler([&](const std::exception& e) { reported.push_back(e.what()); });
    int printed = 0;
    EngineWithPrinter engine(plainRequest(3), [&](auto&, bool) -> bool {
        ++printed;
        throw std::runtime_error("printer exploded");
    });
    engine.Execute();
    ui::setUnhandledErrorHandler(nullptr);
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(engine.processoTerminado());
    EXPECT_EQ(reported, (std::vector<std::string>{"printer exploded"}));
}

TEST(LabelEngine, TheWaitingCallerOutlivesTheJobSafely) {
    std::weak_ptr<TGeraEtiquetaTesteira> watch;
    {
        TEtiqueta etq = plainRequest(2);
        etq.imprimeTesteira = false;
        auto engine = TGeraEtiquetaTesteira::CriarEtq(etq, false);
        watch = engine;
        waitForEnd(*engine);
        engine->aguardaTermino();  // returns at once once ended
        EXPECT_EQ(engine->etiqueta.iteracaoEtiquetas, 2);
    }
    // The job lets go of the engine as its thread ends; then it is freed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.expired(); }, 5000));
}

// Each job records when its print step ran. Port jobs hold the job lock for their whole
// run, so the second cannot print until the first has ended; a spooler job waits for the
// other's print to begin, which only happens if they run side by side.
struct PrintLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<Clock::time_point, Clock::time_point>> spans;
    int started = 0;
};

std::shared_ptr<EngineWithPrinter> recordingJob(PrintLog& log, bool spooler) {
    TEtiqueta etq = plainRequest(1);
    etq.usaSpoolImpressora = spooler;
    return std::make_shared<EngineWithPrinter>(etq, [&log](auto&, bool sec) {
        if (sec) return true;
        std::unique_lock lock(log.mutex);
        const auto begin = Clock::now();
        ++log.started;
        log.changed.notify_all();
        // Wait (bounded) for the other job's print to begin.
        log.changed.wait_for(lock, std::chrono::milliseconds(300),
                             [&] { return log.started == 2; });
        log.spans.emplace_back(begin, Clock::now());
        return true;
    });
}

TEST(LabelEngine, PortJobsRunOneAtATimeAndSpoolerJobsSideBySide) {
    for (const bool spooler : {false, true}) {
        SCOPED_TRACE(spooler ? "spooler" : "port");
        PrintLog log;
        auto first = recordingJob(log, spooler);
        auto second = recordingJob(log, spooler);
        first->start();
        second->start();
        waitForEnd(*first);
        waitForEnd(*second);
        ASSERT_EQ(log.spans.size(), 2u);
        const auto& [a, b] = std::minmax(log.spans[0], log.spans[1]);
        if (spooler)
            EXPECT_LT(b.first, a.second) << "the spooler jobs printed one after the other";
        else
            EXPECT_GE(b.first, a.second) << "two port jobs printed at the same time";
    }
}

}  // namespace
}  // namespace veska::labels
