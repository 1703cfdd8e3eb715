/*
 * Checks that a handler wrapped by guarded() lets no exception out, and where reportUnhandled()
 * delivers an error: to the installed handler, on the window thread, or to stderr when there is
 * none. The handler is shared by the whole process, so tests install it through ReportedErrors or
 * by hand and clear it before they end.
 */
#include "platform/ui/guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/ui/ui_test_support.h"

namespace veska::ui {
namespace {

using testing::processEventsUntil;
using testing::ReportedErrors;

struct GuardCase {
    const char* name;
    std::function<void()> handler;
    // Empty when nothing may reach the handler, as for Abort.
    std::vector<std::string> reported;
};

TEST(Guarded, SwallowsWhatTheHandlerThrowsAndReportsAllButAbort) {
    const std::vector<GuardCase> cases{
        {"standard error",
         [] { throw std::runtime_error("printer port closed"); },
         {"printer port closed"}},
        {"abort", [] { throw Abort(); }, {}},
        {"not a std::exception", [] { throw 42; }, {"Unknown error"}},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so its list holds that case's messages alone.
        ReportedErrors reported;
        guarded(c.handler)();
        EXPECT_EQ(reported.messages, c.reported) << c.name;
    }
}

TEST(Guarded, PassesTheEventArgumentsThrough) {
    ReportedErrors reported;
    int received = 0;
    auto onKey = guarded([&](int key, const std::string& text) {
        received = key;
        if (text.empty()) throw std::invalid_argument("empty key text");
    });
    onKey(13, "enter");
    EXPECT_EQ(received, 13);
    // The key is stored before the throw, so 27 shows that the arguments arrived even though the
    // call failed.
    onKey(27, "");
    EXPECT_EQ(received, 27);
    EXPECT_EQ(reported.messages, std::vector<std::string>{"empty key text"});
}

TEST(ReportUnhandled, FailingHandlerIsSwallowed) {
    int calls = 0;
    // The handler fails while it reports "first". A count of 1 shows that its own error is not
    // handed back to it.
    setUnhandledErrorHandler([&](const std::exception&) {
        ++calls;
        throw std::runtime_error("error window failed");
    });
    guarded([] { throw std::runtime_error("first"); })();
    // The handler refers to the local `calls`, so it has to be gone before the test returns.
    setUnhandledErrorHandler(nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(ReportUnhandled, WithoutHandlerWritesTheTextToStderr) {
    setUnhandledErrorHandler(nullptr);
    ::testing::internal::CaptureStderr();
    reportUnhandled(std::make_exception_ptr(std::runtime_error("lost connection")));
    // Abort stays silent here as well, which is why the captured output is exactly one line.
    reportUnhandled(std::make_exception_ptr(Abort()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "lost connection\n");
}

TEST(ReportUnhandled, FromAnotherThreadReachesTheHandlerOnTheWindowThread) {
    ReportedErrors reported;
    std::jthread worker(
        [] { reportUnhandled(std::make_exception_ptr(std::runtime_error("reader stopped"))); });
    // The worker can be joined without running events because reporting does not wait for the
    // window thread. The message is still queued then, so the list is empty until events are
    // processed.
    worker.join();
    EXPECT_TRUE(reported.messages.empty());
    ASSERT_TRUE(processEventsUntil([&] { return !reported.messages.empty(); }));
    EXPECT_EQ(reported.messages, std::vector<std::string>{"reader stopped"});
    EXPECT_EQ(reported.onWindowThread, std::vector<bool>{true});
}

}  // namespace
}  // namespace veska::ui
