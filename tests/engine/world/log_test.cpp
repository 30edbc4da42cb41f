/*
 * Writes lines through the static log and compares what three outlets get: the captured log, the
 * listeners of onMessage, and standard error. The fixture records each notice as the type's
 * number, the text and "+stack" if a stack came along, so an error "c" reads "0c+stack". The
 * switch and the listeners are static state, so they outlast a single test unless put back.
 */
#include "engine/world/log.h"

#include <thread>

#include <gmock/gmock.h>

#include "support/captured_log.h"

namespace qv::test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

class PlatformLog : public testing::Test {
protected:
    PlatformLog() {
        Log::onMessage += [this](const std::string& message, const std::string& stack, LogType type) {
            heard.push_back(std::to_string(static_cast<int>(type)) + message + (stack.empty() ? "" : "+stack"));
        };
    }
    // The listener captures this fixture, so it must be gone before the fixture's memory is.
    ~PlatformLog() override { Log::onMessage.Clear(); }

    CapturedLog log;
    std::vector<std::string> heard;
};

TEST_F(PlatformLog, ListenersHearTheMainThreadOnly) {
    Log::Info("a");
    Log::Warning("b");
    std::thread([] { Log::Error("worker"); }).join();
    Log::Error("c");
    EXPECT_THAT(heard, ElementsAre("3a", "2b", "0c+stack"));
    EXPECT_THAT(log.Messages(), ElementsAre("a", "b", "worker", "c"));
}

TEST_F(PlatformLog, AListenerThatWritesOrFailsCausesNoLoop) {
    Log::onMessage += [](const std::string&, const std::string&, LogType) {
        Log::Info("echo");
        throw Error("broken listener");
    };
    Log::Info("a");
    // Neither the echo nor the listener's own error comes back to the listeners, though both are
    // written.
    EXPECT_THAT(heard, ElementsAre("3a"));
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(HasSubstr("broken listener")));
    EXPECT_THAT(log.Messages(), ElementsAre("a", "echo"));
}

TEST_F(PlatformLog, SwitchedOffItPrintsOnlyUncaughtErrorsAndTellsNobody) {
    Log::Enabled(false);
    Log::Error("a");
    Log::Exception(Error("caught"));
    EXPECT_FALSE(RunLogged([] { throw Error("uncaught"); }));
    // The error passed to Exception is dropped while the switch is off; the one that escapes into
    // RunLogged is still written.
    EXPECT_THAT(log.TakeExceptions(), ElementsAre("Error: uncaught"));
    EXPECT_THAT(log.Messages(), ElementsAre());
    EXPECT_THAT(heard, ElementsAre());
}

TEST_F(PlatformLog, AFailureIsWrittenWhateverTheSwitchAndHeardOnlyWhileItIsOn) {
    Log::Enabled(false);
    Log::Failure("off");
    Log::Enabled(true);
    Log::Failure("on");
    EXPECT_THAT(log.Messages(LogType::Error), ElementsAre("off", "on"));
    EXPECT_THAT(heard, ElementsAre("0on+stack"));
}

TEST(StandardError, GetsALineForEachMessageAndTheStackOfAnException) {
    Log::Enabled(true);
    testing::internal::CaptureStderr();
    Log::Info("plain");
    Log::Error("bad");
    Log::Exception("raised", "  at Here");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "plain\nerror: bad\nexception: raised\n  at Here\n");
}

}  // namespace
}  // namespace qv::test
