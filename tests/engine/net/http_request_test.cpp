/*
 * Runs HttpRequest against servers inside the test process and checks texts, saved files, errors
 * and connections. Completed sends a request and blocks until it is done, while FetchInto waits as
 * a routine that moves on only when frames run. Saving points a request at a file in the target
 * folder, so listing that folder shows whether a partial file was left behind. Replies are
 * scripted to stall, break off or redirect, and the last test speaks raw TCP to control each byte.
 */
#include "engine/net/http_request.h"

#include <thread>

#include <gmock/gmock.h>

#include "base/file.h"
#include "engine/net/url.h"
#include "support/http_server.h"
#include "support/tcp_peer.h"
#include "support/world_fixture.h"

namespace qv::engine {
namespace {

using test::HttpCall;
using test::HttpReply;
using test::HttpServer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Optional;

// Polls every millisecond until the condition holds or the patience runs out. The condition is
// asked once more at the end, so it has to bear repeated calls after it has come true.
template <class Condition>
bool Eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + test::kPatience;
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

Ref<HttpRequest> Completed(Ref<HttpRequest> request) {
    request->Send();
    EXPECT_TRUE(Eventually([&] { return request->IsDone(); }));
    return request;
}

// The URL is taken by value because a coroutine outlives the call that starts it, and a reference
// to a temporary would dangle. The text behind the pointer has to outlive the routine.
Routine FetchInto(std::string* text, std::string url) {
    const auto request = HttpRequest::Get(url);
    request->Send();
    co_await request;
    *text = request->Text();
}

struct HttpRequestTest : test::WorldFixture {
    Ref<HttpRequest> Saving(Ref<HttpRequest> request) const {
        // The folder "new" does not exist yet, so the request has to create it.
        request->savePath = target / "new/file";
        return request;
    }

    test::TempFolder source;
    test::TempFolder target;
};

TEST_F(HttpRequestTest, FetchesAnEscapedNameToTextAndToAFileOverOneConnection) {
    const std::string name = "图标/a b#?%+.txt";
    // The text starts with a UTF-8 byte order mark: Text() drops it, while the bytes and the saved
    // file keep it, hence a length of 3 + 4 = 7.
    ReplaceFile(source / name, "\xEF\xBB\xBFtext");
    const HttpServer server(source.Path());
    const std::string url = server.Url("/" + EscapeUrlPath(name) + "?v=1");

    const auto request = Completed(HttpRequest::Get(url));
    EXPECT_EQ(request->Error(), std::nullopt);
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Text(), "text");
    EXPECT_EQ(request->GetBytes()->Length(), 7);
    // A request can be sent once; a second fetch needs a new one.
    EXPECT_THROW(request->Send(), InvalidOperationError);

    Completed(Saving(HttpRequest::Get(url)));
    EXPECT_THAT(ListFilesBelow(target.Path()), ElementsAre("new/file"));
    EXPECT_EQ(ReadFile(target / "new/file"), "\xEF\xBB\xBFtext");
    EXPECT_EQ(server.Calls()[0].target, "/%E5%9B%BE%E6%A0%87/a%20b%23%3F%25%2B.txt?v=1");
    EXPECT_EQ(server.ConnectionCount(), 1);
}

TEST_F(HttpRequestTest, ARoutineWaitsForItWhileFramesGoOn) {
    HttpServer server([](const HttpCall&) { return HttpReply{.body = "late", .stallAfter = 2}; });
    std::string text;
    const auto routine = MakeComponent<Component>()->StartRoutine(FetchInto(&text, server.Url()));
    // Makes sure that the request has reached the server, so the frames below run while the reply
    // is being held back.
    server.AwaitCalls(1);
    RunFrames(5);
    EXPECT_FALSE(routine->IsDone());

    server.Resume();
    EXPECT_TRUE(Eventually([&] {
        // The routine resumes only within a frame, so waiting without running frames would never
        // see it done.
        RunFrames();
        return routine->IsDone();
    }));
    EXPECT_EQ(text, "late");
}

TEST_F(HttpRequestTest, PostsTheFormInOrder) {
    const HttpServer server([](const HttpCall&) { return HttpReply{}; });
    // A body this long leads some HTTP clients to send an Expect header and wait for consent
    // first; the check below requires that none is sent.
    const std::string trace(2'000'000, 'x');
    const auto form = New<HttpForm>();
    form->AddField("z == ", "a&b=c+名");
    form->AddField("a", -7);
    form->AddField("a", trace);
    EXPECT_EQ(Completed(HttpRequest::Post(server.Url("/log"), *form))->Error(), std::nullopt);

    const HttpCall call = server.Calls().at(0);
    EXPECT_EQ(call.method, "POST");
    EXPECT_EQ(call.headers.at("content-type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(call.headers.contains("expect"));
    EXPECT_TRUE(call.Form() == (HttpCall::Fields{{"z == ", "a&b=c+名"}, {"a", "-7"}, {"a", trace}}));
}

TEST_F(HttpRequestTest, FollowsARedirectAndKeepsOnlyTheLastBody) {
    const HttpServer server([](const HttpCall& call) {
        if (call.path == "/new") return HttpReply{.body = "here"};
        return HttpReply{.body = "moved", .status = 302, .location = "/new"};
    });
    EXPECT_EQ(Completed(HttpRequest::Get(server.Url("/old")))->Text(), "here");
}

TEST_F(HttpRequestTest, AFailureSaysWhyAndSparesTheOldFile) {
    // The bodies are measured against the limit of 10 bytes set below: ten bytes pass, so cutting
    // after 4 leaves 6 missing, and eleven without a stated length can be refused only while
    // reading.
    const std::pair<HttpReply, const char*> cases[] = {
        {{.body = "broken", .status = 500}, "500"},
        {{.body = "0123456789", .cutAfter = 4}, "6 bytes remaining"},
        {{.body = "0123456789+", .omitLength = true}, "longer than 10 bytes"},
        {{.body = "0123456789", .stallAfter = 4}, "timed out"},
    };
    ReplaceFile(target / "new/file", "old");
    for (const auto& [reply, reason] : cases) {
        const HttpServer server([answer = reply](const HttpCall&) { return answer; });
        const auto request = Saving(HttpRequest::Get(server.Url()));
        request->maxBodyBytes = 10;
        // Only the stalling reply gets a time limit, so the others cannot fail for that reason.
        request->timeoutSeconds = reply.stallAfter ? 0.05f : 0;
        EXPECT_THAT(Completed(request)->Error(), Optional(HasSubstr(reason)));
        EXPECT_THAT(ListFilesBelow(target.Path()), ElementsAre("new/file"));
        EXPECT_EQ(ReadFile(target / "new/file"), "old");
    }
}

TEST_F(HttpRequestTest, OnlyALocalRequestReadsLocalFiles) {
    const std::string path = source / "100% #1.txt";
    ReplaceFile(path, "local");
    // The name holds a percent sign, a space and a hash, and GetLocal has to take them literally
    // in both forms.
    for (const std::string& url : {path, "file://" + path}) {
        EXPECT_EQ(Completed(HttpRequest::GetLocal(url))->Text(), "local");
    }
    EXPECT_TRUE(Completed(HttpRequest::GetLocal(source / "missing"))->Error());
    EXPECT_TRUE(Completed(HttpRequest::GetLocal(source.Path()))->Error());
    // The path is escaped properly here, so the error comes from the file scheme and not from a
    // malformed URL.
    EXPECT_TRUE(Completed(HttpRequest::Get("file://" + EscapeUrlPath(path)))->Error());
    EXPECT_TRUE(Completed(HttpRequest::Get(""))->Error());
}

TEST_F(HttpRequestTest, DroppingARequestHangsUpAndLeavesNoFile) {
    test::TcpServer server;
    auto request = Saving(HttpRequest::Get("http://127.0.0.1:" + std::to_string(server.Port())));
    request->Send();
    test::TcpPeer peer = server.Accept();
    // Ten bytes are announced and four sent, which keeps the request in the middle of its body.
    peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf");
    // Waits for the partial file to appear; otherwise there would be nothing to remove and the
    // check below would prove nothing.
    ASSERT_TRUE(Eventually([&] { return !ListFilesBelow(target.Path()).empty(); }));

    // Gives up the test's reference to a request still in progress, which has to delete the
    // partial file and close the connection.
    request = nullptr;
    EXPECT_THAT(ListFilesBelow(target.Path()), IsEmpty());
    EXPECT_TRUE(peer.AwaitClose());
}

}  // namespace
}  // namespace qv::engine
