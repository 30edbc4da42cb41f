/*
 * Runs a script that crashes and checks through a local HTTP server that the exception is posted
 * exactly once, with its message and stack in the form. The log host is set and the capture made
 * before the script runs.
 */
#include <chrono>

#include <gmock/gmock.h>

#include "core/settings.h"
#include "debug/out_log.h"
#include "engine/device/quality_settings.h"
#include "support/http_server.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::HasSubstr;
using testing::SizeIs;

// The quality names are static state that outlives the fixture, so the destructor empties the list
// again for the tests that follow.
struct UploadScriptTest : ScriptFixture {
    UploadScriptTest() { engine::QualitySettings::names({"Low", "High"}); }
    ~UploadScriptTest() override { engine::QualitySettings::names({}); }

    HttpServer server{[](const HttpCall&) { return HttpReply{}; }};
};

TEST_F(UploadScriptTest, AnExceptionOfAScriptHandlerIsPostedWithItsStack) {
    Settings::Current().logHost = server.Url();
    OutLog::InitCallback();
    RunFrames();
    RunStatic(Load("Crash"), "Crash", "Main");
    EXPECT_THAT(log.TakeExceptions(), testing::ElementsAre(HasSubstr("脚本崩溃 1")));

    server.AwaitCalls(1);
    // Requests go out on the transfer thread: a late second one would show by then.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) world.RunFrame();
    const std::vector<HttpCall> calls = server.Calls();
    ASSERT_THAT(calls, SizeIs(1));
    const HttpCall::Fields fields = calls[0].Form();
    // The check is an assertion because the lines below index up to fields[7].
    ASSERT_THAT(fields, SizeIs(8));
    EXPECT_THAT(fields[6].second, HasSubstr("脚本崩溃 1"));
    EXPECT_THAT(fields[7].second, HasSubstr("Crash"));
}

}  // namespace
}  // namespace qv::test
