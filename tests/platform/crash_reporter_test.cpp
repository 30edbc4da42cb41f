/*
 * Throws an error on a worker thread of a child process and expects that process to die with a
 * crash report that carries the error's message, even though the handler was enabled twice.
 */
#include "platform/crash_reporter.h"

#include <thread>

#include <gtest/gtest.h>

#include "base/error.h"

namespace qv {
namespace {

TEST(CrashReporterDeathTest, AnErrorThatNothingCatchesIsReportedWithItsMessageBeforeTheProcessEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            CrashReporter::Current()->EnableExceptionHandler();
            CrashReporter::Current()->EnableExceptionHandler();
            std::thread([] { throw InvalidOperationError("a worker's error that nobody catches"); }).join();
        },
        "crash report: the client stops on an error that nothing caught\n.*a worker's error that nobody catches");
}

}  // namespace
}  // namespace qv
