/*
 * Runs label jobs through the engine with the print step replaced by a lambda, and checks
 * numbering, refusals, messages, screen updates and threading. Calling Execute() gives a finished
 * job on return; start() and CriarEtq run it on a thread of its own, so those tests pump events
 * until processoTerminado(). The lambda sees the engine's own etiqueta as each label prints, and
 * can hold the job there, stop it or make it fail. Tests that must act in the middle of a print
 * pair flags with a mutex and condition variable, and job results are read once the job has ended.
 */
#include "labels/label_engine.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "host/library.h"
#include "host/standard_message.h"
#include "operator_messages.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "tests/support/suite_fixture.h"

namespace veska::labels {
namespace {

using Clock = std::chrono::steady_clock;

// An engine whose printing step is scripted by the test.
class EngineWithPrinter : public TGeraEtiquetaTesteira {
  public:
    using Print = std::function<bool(EngineWithPrinter&, bool secundaria)>;
    // The false asks for an ordinary job, not one for internal labels, whose label count is
    // handled differently.
    EngineWithPrinter(const TEtiqueta& etq, Print print)
        : TGeraEtiquetaTesteira(etq, false), print_(std::move(print)) {}
    bool ImprimeLayout(bool secundaria) override {
        // The inherited field is set as well as the return value, so the engine finds the scripted
        // outcome in both places.
        etiquetaImpressa = print_(*this, secundaria);
        return etiquetaImpressa;
    }

  private:
    // Runs on the job's thread when the job was started with start(), so what it captures must
    // outlive the job and needs a lock if the test touches it meanwhile.
    Print print_;
};

// A request that touches no table: no box numbering, no checks, no entry.
TEtiqueta plainRequest(int labels) {
    TEtiqueta etq;
    etq.qtdEtiquetas = labels;
    // Exempts the boxes from numbering: the text stays on each label and no sequence is read, so
    // these tests need no database.
    etq.numeroCaixa = "ISENTO";
    etq.imprimeTesteira = true;
    return etq;
}

// Keeps the window thread's events flowing while a started job runs.
void waitForEnd(const TGeraEtiquetaTesteira& engine) {
    // Blocking here instead would stall a job whose message has to be answered on this thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.processoTerminado(); }, 20000));
}

// The constructor alone does this conversion; no job runs. The 7 moves to
// quantidadeEtiquetasInternas and leaves one label to print, and a database name of only spaces is
// replaced by a default.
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

// A count of 0 is raised to 1 before the progress bar gets its range, so the bar ends at 1 of 1
// and not at an empty range.
TEST(LabelEngine, ZeroLabelsMakeOneAndTheScreenFollowsTheJob) {
    QProgressBar progress;
    QStatusBar status;
    TEtiqueta etq = plainRequest(0);
    etq.BarraProgressao = &progress;
    etq.BarraStatus = &status;
    int printed = 0;
    EngineWithPrinter engine(etq, [&](auto&, bool secundaria) {
        // The step can also be called for the secondary layout of the same label; counting only
        // the primary call gives one per label.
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

// The jobs that draw box numbers, on each database engine.
class LabelEngineBoxNumbers : public test::SuiteBackendTest {
  protected:
    test::SuiteFixture suite{options()};
};

// The cases share one sequence, so their order matters: the first draws 1 and 2 for its later
// labels, and the empty number then starts at 3. The exempt word is matched whatever its case and
// printed as the caller wrote it.
TEST_P(LabelEngineBoxNumbers, TheFirstLabelKeepsTheCallersBoxNumberAndLaterLabelsDrawNew) {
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
            // Read from the engine, since the number changes from label to label while etq keeps
            // the one given.
            if (!sec) printed.push_back(e.etiqueta.numeroCaixa);
            return true;
        });
        engine.Execute();
        EXPECT_EQ(printed, expected);
    }
}

TEST_P(LabelEngineBoxNumbers, ALabelWhoseBoxNumberCannotBeDrawnIsRefused) {
    // With the sequence gone, each attempt to draw a number fails in the database.
    suite.db().execute("DROP SEQUENCE VESKA_PCP.SQ_NUMERO_CAIXA");
    test::MensagensOperador messages;
    TEtiqueta etq = plainRequest(2);
    etq.numeroCaixa = "";
    int printed = 0;
    EngineWithPrinter engine(etq, [&](auto&, bool) { return ++printed > 0; });
    engine.Execute();
    EXPECT_EQ(printed, 0);
    EXPECT_FALSE(engine.etiqueta.retornoValidacaoTesteira);
    // One message per label: the refusal of the first does not keep the second from being tried.
    ASSERT_EQ(messages.mostradas().size(), 2u);
    // The refusal says why: here, the sequence's own error.
    const std::string& texto = messages.mostradas()[0].texto;
    EXPECT_TRUE(texto.starts_with("Não foi possível gerar o número da caixa!\r")) << texto;
    EXPECT_NE(texto.find("VESKA_PCP.SQ_NUMERO_CAIXA"), std::string::npos) << texto;
}

VESKA_ON_SUITE_BACKENDS(LabelEngineBoxNumbers);

// The automated line's reading thread has nobody to read a window: the job's messages are
// recorded, with their font and sound, and no window is opened.
TEST(LabelEngine, ARecordingOutputKeepsTheMessagesAndOpensNoWindow) {
    test::SuiteFixture suite;
    suite.db().execute("DROP SEQUENCE VESKA_PCP.SQ_NUMERO_CAIXA");
    ui::ScopedScriptedDialogs windows;
    auto gravadas = std::make_shared<MensagensGravadas>();
    TEtiqueta etq = plainRequest(2);
    etq.numeroCaixa = "";
    // Shared with the job, so the recorded messages can still be read here after it ends.
    etq.saidaMensagens = gravadas;
    // CriarEtq hands back a job that is already started, so there is no start() call.
    auto engine = TGeraEtiquetaTesteira::CriarEtq(etq, false);
    waitForEnd(*engine);
    const auto mensagens = gravadas->mensagens();
    ASSERT_EQ(mensagens.size(), 2u);
    for (const auto& m : mensagens) {
        EXPECT_TRUE(m.texto.starts_with("Não foi possível gerar o número da caixa!")) << m.texto;
        EXPECT_EQ(m.tamanhoFonte, 20);
        EXPECT_TRUE(m.somErro);
    }
    EXPECT_TRUE(windows.get()->shown().empty());
}

// A refusal inside the label's unit of work reaches the operator's window, answered here by
// its class and text; by then the unit has ended, so the window thread, which may run a query
// while the operator reads, finds the connection free.
TEST(LabelEngine, AMessageOfTheUnitShowsOnceTheConnectionIsFree) {
    test::SuiteFixture suite;
    ui::ScopedScriptedDialogs windows;
    bool connectionFree = false;
    QString text;
    windows.get()->answer(ui::DialogMatch{"TF_MensagemPadrao", "", "Código de Fábrica"},
                          [&](QDialog* dialog) {
                              // Copied while the dialog is being answered; the test does not rely
                              // on it existing afterwards.
                              text = qobject_cast<host::TF_MensagemPadrao*>(dialog)->lblMsg->text();
                              // Tried from the window thread while the job has its own. A try by
                              // the thread that held the lock would prove nothing, which is why
                              // this test uses start() and not Execute(). The lock is given back
                              // at once so that the job can go on.
                              connectionFree = suite.db().mutex().try_lock();
                              if (connectionFree) suite.db().mutex().unlock();
                              return int(QDialog::Accepted);
                          });
    TEtiqueta etq = plainRequest(1);
    etq.validaTesteira = true;
    etq.origemProcessoLinha = "T";
    etq.imprimeCodigoFabricaCodBar = true;
    // Has no factory code set, so the check refuses the label and names this id at the end of its
    // message.
    etq.idLinhaProducao = 4;
    int printed = 0;
    auto engine = std::make_shared<EngineWithPrinter>(etq, [&](auto&, bool) { return ++printed; });
    engine->start();
    waitForEnd(*engine);
    EXPECT_EQ(text,
              "É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! "
              "Linha código => 4");
    EXPECT_TRUE(connectionFree) << "the message was shown while the unit held the connection";
    EXPECT_EQ(printed, 0);
    ASSERT_EQ(windows.get()->shown().size(), 1u);
}

// The caller's screen queries belong to a window; the engine reopens them only while it
// lives. Here the window is closed, queries and all, while the first label prints.
TEST(LabelEngine, AWindowClosedDuringTheJobIsNotTouched) {
    test::SuiteFixture suite;
    // The query is a member, so deleting the window destroys both together, as when a real one
    // closes.
    struct Janela : QObject {
        db::Query resumo;
    };
    auto* janela = new Janela;
    janela->resumo.setSql("SELECT 1 X FROM DUAL");
    TEtiqueta etq = plainRequest(2);
    etq.Q_Resumo = &janela->resumo;
    // Refused in the constructor, before any job exists: without an owner the engine could not
    // tell when the queries are gone.
    EXPECT_THROW(TGeraEtiquetaTesteira(etq, false), std::invalid_argument)
        << "screen queries without an owner";
    etq.donoConsultas = janela;

    std::mutex mutex;
    std::condition_variable changed;
    bool printing = false, closed = false;
    auto engine = std::make_shared<EngineWithPrinter>(etq, [&](auto& e, bool sec) {
        // Only the primary print of label 1 waits; label 2 goes straight through, after the window
        // is gone.
        if (sec || e.etiqueta.iteracaoEtiquetas != 1) return true;
        std::unique_lock lock(mutex);
        printing = true;
        changed.notify_all();
        // Gives the value of closed, so running out of time counts as a failed print.
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return closed; });
    });
    engine->start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::lock_guard lock(mutex);
            return printing;
        },
        10000));
    // Deleted before closed is set: the job is still held inside its first print and cannot reach
    // the queries until the window no longer exists.
    delete janela;
    {
        std::lock_guard lock(mutex);
        closed = true;
    }
    changed.notify_all();
    waitForEnd(*engine);
    EXPECT_EQ(engine->etiqueta.iteracaoEtiquetas, 2);
    EXPECT_TRUE(engine->etiqueta.retornoValidacaoTesteira);
}

// DBSync closes the window thread's datasets; a query that a running job has open is the
// job's, and stays open under it.
TEST(LabelEngine, DbSyncDuringAJobLeavesTheJobsQueriesAlone) {
    test::SuiteFixture suite;
    ui::ScopedScriptedDialogs windows;
    host::carregaBiblioteca();
    const auto handle = db::Session::defaultSession().handleFor(suite.connection());
    // Opened on the window thread, so it is the one that dbSync must close.
    db::Query daJanela;
    daJanela.setSql("SELECT 1 X FROM DUAL");
    daJanela.open();

    std::mutex mutex;
    std::condition_variable changed;
    bool opened = false, synced = false;
    std::vector<std::int64_t> readAfterSync;
    auto engine = std::make_shared<EngineWithPrinter>(plainRequest(1), [&](auto&, bool sec) {
        if (sec) return true;
        // Created inside the print step and so on the job's thread, which makes it the job's
        // query.
        db::Query doTrabalho;
        // Two rows, so the loop after the sync has to move through the dataset and not just find
        // it open.
        doTrabalho.setSql("SELECT 1 X FROM DUAL UNION ALL SELECT 2 FROM DUAL");
        doTrabalho.open();
        std::unique_lock lock(mutex);
        opened = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return synced; });
        for (doTrabalho.first(); !doTrabalho.eof(); doTrabalho.next())
            readAfterSync.push_back(doTrabalho.fieldByName("X").asInteger());
        return true;
    });
    engine->start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::lock_guard lock(mutex);
            return opened;
        },
        10000));
    // Called only once opened is seen, so the job's query is surely open at this moment.
    host::dbSync(handle);
    {
        std::lock_guard lock(mutex);
        synced = true;
    }
    changed.notify_all();
    waitForEnd(*engine);
    EXPECT_FALSE(daJanela.active()) << "the window thread's dataset stayed open";
    EXPECT_EQ(readAfterSync, (std::vector<std::int64_t>{1, 2}));
    host::libExit();
    db::Session::defaultSession().releaseHandle(handle);
}

// Counts how often a widget was shown.
class ShowCounter : public QObject {
  public:
    int shows = 0;
    // Returning false lets the event go on to the panel, so counting does not change its
    // behaviour.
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
        // Shows are counted because the panel is hidden again by the end of the job; its final
        // state is the same for both outcomes.
        EXPECT_EQ(counter.shows, printed ? 1 : 0);
        EXPECT_FALSE(panel.isVisible());
    }
}

TEST(LabelEngine, AStopDuringTheSecondLabelEndsTheJobAfterIt) {
    std::vector<int> printed;
    auto engine = std::make_shared<EngineWithPrinter>(plainRequest(5), [&](auto& e, bool sec) {
        if (sec) return true;
        printed.push_back(e.etiqueta.iteracaoEtiquetas);
        // Asked from within the print of label 2, so the moment is fixed: that label finishes and
        // label 3 of 5 never starts.
        if (e.etiqueta.iteracaoEtiquetas == 2) e.Terminate();
        return true;
    });
    engine->start();
    waitForEnd(*engine);
    EXPECT_EQ(printed, (std::vector<int>{1, 2}));
    EXPECT_EQ(engine->etiqueta.iteracaoEtiquetas, 2);
}

// The two flags differ here: validouEtq says the checks passed, while the label's result also
// takes in the print.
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
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit Print.
    EngineWithPrinter engine(plainRequest(3), [&](auto&, bool) -> bool {
        ++printed;
        throw std::runtime_error("printer exploded");
    });
    engine.Execute();
    // Removed before the test ends, since the handler writes to a local vector.
    ui::setUnhandledErrorHandler(nullptr);
    // Three labels were asked for; the error in the first ends the whole job, unlike a refusal,
    // which goes on to the next label.
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(engine.processoTerminado());
    EXPECT_EQ(reported, (std::vector<std::string>{"printer exploded"}));
}

TEST(LabelEngine, TheWaitingCallerOutlivesTheJobSafely) {
    // Watches the engine without keeping it alive.
    std::weak_ptr<TGeraEtiquetaTesteira> watch;
    {
        TEtiqueta etq = plainRequest(2);
        // This is the engine's own print step and no script, so the request has printing turned
        // off.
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
    // Guards spans and started, which both jobs change.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<Clock::time_point, Clock::time_point>> spans;
    int started = 0;
};

// The job keeps a reference to the log, so the log must outlive it.
std::shared_ptr<EngineWithPrinter> recordingJob(PrintLog& log, bool spooler) {
    TEtiqueta etq = plainRequest(1);
    etq.usaSpoolImpressora = spooler;
    return std::make_shared<EngineWithPrinter>(etq, [&log](auto&, bool sec) {
        if (sec) return true;
        std::unique_lock lock(log.mutex);
        // Taken under the lock and before started is raised, so a job woken by this print always
        // records a later end than this beginning.
        const auto begin = Clock::now();
        ++log.started;
        log.changed.notify_all();
        // Wait (bounded) for the other job's print to begin.
        log.changed.wait_for(lock, std::chrono::milliseconds(300),
                             [&] { return log.started == 2; });
        // Port jobs give spans such as 0 to 300 ms and then 300 to 300: the first waits in vain,
        // the second finds started at 2 already.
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
        // Pairs compare by their beginning first, so a is the print that began first. The log's
        // order will not do: the later spooler job finds started at 2, keeps the lock and records
        // its span before the waiting one wakes.
        const auto& [a, b] = std::minmax(log.spans[0], log.spans[1]);
        if (spooler)
            EXPECT_LT(b.first, a.second) << "the spooler jobs printed one after the other";
        else
            EXPECT_GE(b.first, a.second) << "two port jobs printed at the same time";
    }
}

}  // namespace
}  // namespace veska::labels
