/*
 * Checks two kinds of upload against a local HTTP server: log messages that the capture posts to
 * logHost, and resource update reports posted to updateLogHost. A test points the setting at its
 * server, causes a message or a report, and then reads the recorded calls back as form fields.
 * Waiting is done by the wall clock while frames run, because the requests leave on another
 * thread. Where nothing may be sent, the tests let frames pass and expect an empty list of calls.
 */
#include <chrono>

#include <gmock/gmock.h>

#include "base/unicode.h"
#include "core/settings.h"
#include "debug/cs_report_log_manager.h"
#include "debug/out_log.h"
#include "engine/device/system_info.h"
#include "engine/world/scene_object.h"
#include "platform/cs_constant_main.h"
#include "platform/qu_dao_constant.h"
#include "resources/update/download_info.h"
#include "resources/update/resource_lists.proto.h"
#include "support/http_server.h"
#include "support/world_fixture.h"

namespace qv {
namespace {

using engine::Log;
using engine::LogType;
using test::HttpCall;
using test::HttpReply;
using test::HttpServer;
using testing::ElementsAre;
using testing::Pair;
using testing::SizeIs;

std::vector<std::string> Names(const HttpCall::Fields& fields) {
    std::vector<std::string> names;
    for (const auto& field : fields) names.push_back(field.first);
    return names;
}

// The player name and server id are static values that the uploads read. Setting them here gives
// the field checks below known answers, "玩家一" and "42".
struct UploadTest : test::WorldFixture {
    UploadTest() {
        CSConstantMain::MainPlayerName = "玩家一";
        CSConstantMain::mSeverId = 42;
    }

    // Requests go out on the transfer thread, so their answers are awaited by the wall clock, frames running.
    static void Settle() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < end) engine::World::Current().RunFrame();
    }

    // The calls once there are that many, after the answers have come back, so that a late extra call would show.
    std::vector<HttpCall> AwaitCalls(std::size_t count) {
        // This waits for the expected number first. Settle alone would give a slow request only
        // 300 ms to arrive.
        server.AwaitCalls(count);
        Settle();
        return server.Calls();
    }

    HttpServer server{[](const HttpCall&) { return HttpReply{}; }};
};

TEST_F(UploadTest, AnErrorIsPostedAsTheEightFieldsInOrderWithTheStackCutAtAThousandUnits) {
    Settings::Current().logHost = server.Url();
    const Ref<OutLog> capture = OutLog::InitCallback();
    RunFrames();
    // 999 units of text, then a character of two units: the pair does not fit and is left out whole.
    const std::string longStack = std::string(999, 's') + "\xF0\x9F\x98\x80" + "tail";
    Log::Exception("崩溃了", longStack);
    log.TakeExceptions();

    const std::vector<HttpCall> calls = AwaitCalls(1);
    ASSERT_THAT(calls, SizeIs(1));
    EXPECT_EQ(calls[0].method, "POST");
    EXPECT_EQ(calls[0].path, "/mrputlog.php");
    const HttpCall::Fields fields = calls[0].Form();
    // The spaces, dashes and equals signs are part of the keys, and the order counts too, so any
    // tidying of a key in the sender fails here.
    EXPECT_THAT(Names(fields), ElementsAre("name----- ", "platformid == ", "graphicsDeviceName == ", "deviceName == ",
                                           "systemMemorySize == ", "mSeverId == ", "logString == ", "stackTrace == "));
    EXPECT_EQ(fields[0].second, "玩家一");
    EXPECT_EQ(fields[1].second, std::to_string(CSConstantMain::platformid()));
    EXPECT_EQ(fields[3].second, engine::SystemInfo::deviceName());
    EXPECT_EQ(fields[4].second, std::to_string(engine::SystemInfo::systemMemorySize()));
    // Without this line the comparison above would also hold if both sides were 0.
    EXPECT_GT(engine::SystemInfo::systemMemorySize(), 0);
    EXPECT_EQ(fields[5].second, "42");
    EXPECT_EQ(fields[6].second, "崩溃了");
    // The limit is 1000 units. After 999 letters the two-unit character would end at 1001, so the
    // cut falls before it, and "tail" is lost with it.
    EXPECT_EQ(fields[7].second, std::string(999, 's'));
}

TEST_F(UploadTest, OnlyErrorsAssertionsAndExceptionsArePostedAndAStackOfAThousandIsSentWhole) {
    Settings::Current().logHost = server.Url();
    OutLog::InitCallback();
    RunFrames();
    // This is exactly the limit, so it must pass uncut. The error below carries one letter more,
    // 1001 units, and loses just the "y", which is why both calls are expected to hold the same
    // stack.
    const std::string stack(1000, 'x');
    Log::Write(LogType::Warning, "warned");
    Log::Write(LogType::Log, "said");
    // Raising onMessage directly lets the test choose the stack and the type that the capture
    // receives.
    Log::onMessage("asserted", stack, LogType::Assert);
    Log::onMessage("erred", stack + "y", LogType::Error);

    const std::vector<HttpCall> calls = AwaitCalls(2);
    ASSERT_THAT(calls, SizeIs(2));
    std::vector<std::pair<std::string, std::string>> sent;
    sent.reserve(calls.size());
    for (const HttpCall& call : calls) sent.emplace_back(call.Form()[6].second, call.Form()[7].second);
    // The test does not rely on which of the two requests arrives first, so the pairs are sorted
    // by message before they are compared.
    std::sort(sent.begin(), sent.end());
    EXPECT_THAT(sent, ElementsAre(Pair("asserted", stack), Pair("erred", stack)));
}

// There are two cases in turn. First the capture exists but this test has set no host, then the
// host is set but the capture's object has been destroyed. Setting the host later must not send
// the earlier message after all.
TEST_F(UploadTest, NothingIsPostedWithoutALogHostOrBeforeTheCaptureStarts) {
    OutLog::InitCallback();
    RunFrames();
    Log::Error("no host");
    Settings::Current().logHost = server.Url();
    DestroyImmediately(OutLog::Instance()->Owner());
    EXPECT_FALSE(OutLog::Instance());
    Log::Error("no capture");
    // The frames give a request made by mistake a chance to go out before the calls are counted.
    RunFrames(10);
    EXPECT_THAT(server.Calls(), SizeIs(0));
}

TEST_F(UploadTest, AFailedPostIsNeitherRetriedNorLogged) {
    Settings::Current().logHost = server.Url();
    HttpServer failing([](const HttpCall&) { return HttpReply{.body = "no", .status = 500}; });
    std::string refusedHost;
    {
        // This server lives only to the end of the block. Its address is kept after it is gone, so
        // a post there fails to connect, whereas the failing server answers with status 500.
        const HttpServer gone([](const HttpCall&) { return HttpReply{}; });
        refusedHost = gone.Url();
    }
    OutLog::InitCallback();
    RunFrames();
    for (const std::string& host : {failing.Url(), refusedHost}) {
        Settings::Current().logHost = host;
        Log::Error("once");
        // The outcome of one post is awaited before the host changes, so the two kinds of failure
        // do not overlap.
        Settle();
    }
    EXPECT_THAT(failing.Calls(), SizeIs(1));
    // Only the test's own two errors may appear. If a failed post were logged as an error, that
    // error would be posted in its turn and could fail again without end.
    EXPECT_THAT(log.Messages(LogType::Error), ElementsAre("once", "once"));
}

// While the capture's object is alive, a further InitCallback returns the same component. Once the
// object is destroyed, the next call has to build a new one instead of handing back the dead one.
TEST_F(UploadTest, InitCallbackMakesOneCaptureAndAnotherAfterItsObjectIsDestroyed) {
    const Ref<OutLog> first = OutLog::InitCallback();
    EXPECT_EQ(OutLog::InitCallback(), first);
    EXPECT_EQ(first->Owner()->Name(), "OutLog");
    DestroyImmediately(first->Owner());
    const Ref<OutLog> second = OutLog::InitCallback();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
}

TEST_F(UploadTest, AnObjectNamedOutLogWithoutTheComponentGivesNoCapture) {
    Settings::Current().logHost = server.Url();
    MakeObject("OutLog");
    // An object with the expected name is already there but has no OutLog component. InitCallback
    // then returns an empty reference, and the error logged afterwards is not posted.
    EXPECT_FALSE(OutLog::InitCallback());
    RunFrames();
    Log::Error("unheard");
    RunFrames(10);
    EXPECT_THAT(server.Calls(), SizeIs(0));
}

TEST_F(UploadTest, TheUpdateReportArrivesWithItsSevenFieldsOrFiveWithoutAJob) {
    Settings::Current().updateLogHost = server.Url();
    const auto row = New<TABLE::RESOURCELIST>();
    row->name("ui/背包");
    row->md5("0123456789abcdef0123456789abcdef");
    CSReportLogManager::Instance()->ReportResourceUpdateLog(New<DownloadInfo>(*row));
    // The first report must have arrived before the second is sent. Otherwise calls[0] and
    // calls[1] below could be swapped.
    ASSERT_THAT(AwaitCalls(1), SizeIs(1));
    // Without a job there is no resource to name, so resUrl and resMd5 are left out entirely
    // instead of being sent empty.
    CSReportLogManager::Instance()->ReportResourceUpdateLog(nullptr);

    const std::vector<HttpCall> calls = AwaitCalls(2);
    ASSERT_THAT(calls, SizeIs(2));
    EXPECT_EQ(calls[0].path, "/resupdate_log.php");
    const HttpCall::Fields fields = calls[0].Form();
    EXPECT_THAT(Names(fields), ElementsAre("platformid========", "name ==  ", "graphicsDeviceName", "systemMemorySize",
                                           "mSeverId", "resUrl", "resMd5"));
    EXPECT_EQ(fields[1].second, "玩家一");
    EXPECT_EQ(fields[4].second, "42");
    EXPECT_EQ(fields[5].second, "ui/背包");
    EXPECT_EQ(fields[6].second, "0123456789abcdef0123456789abcdef");
    EXPECT_THAT(Names(calls[1].Form()),
                ElementsAre("platformid========", "name ==  ", "graphicsDeviceName", "systemMemorySize", "mSeverId"));
}

}  // namespace
}  // namespace qv
