#pragma once

// A wait that GoogleTest sees: Qt's QTRY_* macros return from the test body on time-out,
// and GoogleTest then reports the test as passed.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

namespace veska::test {

constexpr int kEventuallyMs = 5000;

// Runs the event loop until `condition` holds; a failure names what was awaited.
// Use as ASSERT_TRUE(eventually(...)).
template <typename Condition>
::testing::AssertionResult eventually(Condition condition, const std::string& what,
                                      int timeoutMs = kEventuallyMs) {
    if (QTest::qWaitFor(condition, timeoutMs)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": not so after " << timeoutMs << " ms";
}

}  // namespace veska::test
