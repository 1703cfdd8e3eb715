/*
 * Checks how runOnUiThread() hands a step to the window thread. A blocking step makes the worker
 * wait and gives it the result or the exception; a queued one lets it go on and sends failures to
 * the unhandled-error handler. The test body is itself the window thread, so a worker's step runs
 * only while the test processes events. Called on the window thread, both modes run in place and
 * differ only in where an exception goes.
 */
#include "platform/ui/ui_thread.h"

#include <gtest/gtest.h>

#include <QMetaObject>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "tests/ui/ui_test_support.h"

namespace veska::ui {
namespace {

using testing::processEventsUntil;
using testing::ReportedErrors;

TEST(UiThreadHandOver, BlockingStepFromWorkerRunsOnWindowThreadAndHandsBackItsResult) {
    // Atomic because the window thread polls it while the worker runs. The plain variables are
    // read only after join(), and the two thread flags start at the opposite of what is expected.
    std::atomic<bool> finished = false;
    bool workerOnUiThread = true;
    bool stepOnUiThread = false;
    int resultSeenByWorker = 0;
    std::jthread worker([&] {
        workerOnUiThread = onUiThread();
        int result = 0;
        // The step writes to a local of the worker by reference, which works only because the call
        // returns after the step has run. `result` is therefore already 42 when it is copied.
        runOnUiThread([&] {
            stepOnUiThread = onUiThread();
            result = 42;
        });
        resultSeenByWorker = result;
        finished = true;
    });
    // Events have to be processed before join(): the worker is waiting for its step, and joining
    // first would leave each thread waiting for the other.
    ASSERT_TRUE(processEventsUntil([&] { return finished.load(); }));
    worker.join();
    EXPECT_FALSE(workerOnUiThread);
    EXPECT_TRUE(stepOnUiThread);
    EXPECT_EQ(resultSeenByWorker, 42);
}

TEST(UiThreadHandOver, BlockingStepFromWorkerRaisesItsExceptionInTheWorker) {
    ReportedErrors reported;
    std::atomic<bool> finished = false;
    std::string caught;
    std::jthread worker([&] {
        try {
            // The exception is thrown on the window thread and arrives here with its type intact.
            // As the worker receives it, the handler must not see it too.
            runOnUiThread([] { throw std::out_of_range("no such box"); });
        } catch (const std::out_of_range& error) {
            caught = error.what();
        }
        finished = true;
    });
    ASSERT_TRUE(processEventsUntil([&] { return finished.load(); }));
    worker.join();
    EXPECT_EQ(caught, "no such box");
    EXPECT_TRUE(reported.messages.empty());
}

TEST(UiThreadHandOver, QueuedStepFromWorkerReturnsAtOnceAndRunsWhenWindowThreadIsFree) {
    std::atomic<bool> returned = false;
    std::atomic<bool> ran = false;
    bool stepOnUiThread = false;
    std::jthread worker([&] {
        runOnUiThread(
            [&] {
                stepOnUiThread = onUiThread();
                ran = true;
            },
            HandOver::Queued);
        // Reached while the step is still waiting in the queue, since nothing has processed events
        // yet.
        returned = true;
    });
    // The window thread processes nothing meanwhile, so the worker must not have waited for it.
    const QDeadlineTimer deadline(5000);
    while (!returned && !deadline.hasExpired()) QThread::msleep(1);
    EXPECT_TRUE(returned);
    EXPECT_FALSE(ran);
    ASSERT_TRUE(processEventsUntil([&] { return ran.load(); }));
    EXPECT_TRUE(stepOnUiThread);
}

TEST(UiThreadHandOver, QueuedStepExceptionReachesTheHandlerOnTheWindowThread) {
    ReportedErrors reported;
    std::jthread worker(
        [] { runOnUiThread([] { throw std::runtime_error("scale offline"); }, HandOver::Queued); });
    // Joining first is possible because a queued step does not hold up the worker. With no caller
    // left to catch the exception, it goes to the handler.
    worker.join();
    ASSERT_TRUE(processEventsUntil([&] { return !reported.messages.empty(); }));
    EXPECT_EQ(reported.messages, std::vector<std::string>{"scale offline"});
    EXPECT_EQ(reported.onWindowThread, std::vector<bool>{true});
}

// On the window thread both modes run the step before returning, ahead of events already
// queued, so a waiting step cannot deadlock on its own event loop.
TEST(UiThreadHandOver, OnWindowThreadBothModesRunInPlace) {
    ReportedErrors reported;
    bool earlierEventRan = false;
    // Left in the queue on purpose, to show whether a step processes other events before it runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { earlierEventRan = true; }, Qt::QueuedConnection);
    for (const HandOver mode : {HandOver::Blocking, HandOver::Queued}) {
        bool ran = false;
        // `ran` becomes true only if the step has run by the time the call returns and the earlier
        // event has not.
        runOnUiThread([&] { ran = !earlierEventRan; }, mode);
        EXPECT_TRUE(ran) << static_cast<int>(mode);
    }
    // Besides proving the event was still pending, this runs it while the local it refers to
    // exists.
    EXPECT_TRUE(processEventsUntil([&] { return earlierEventRan; }));
    EXPECT_TRUE(reported.messages.empty());
}

TEST(UiThreadHandOver, OnWindowThreadBlockingRaisesAndQueuedReports) {
    ReportedErrors reported;
    EXPECT_THROW(runOnUiThread([] { throw std::invalid_argument("bad weight"); }),
                 std::invalid_argument);
    EXPECT_TRUE(reported.messages.empty());
    // Queued swallows the exception even in place. The report is there as soon as the call
    // returns, with no events processed in between.
    EXPECT_NO_THROW(
        runOnUiThread([] { throw std::invalid_argument("bad tare"); }, HandOver::Queued));
    EXPECT_EQ(reported.messages, std::vector<std::string>{"bad tare"});
}

}  // namespace
}  // namespace veska::ui
