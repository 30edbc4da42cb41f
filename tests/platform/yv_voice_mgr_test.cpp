/*
 * Runs the voice manager against a local service that needs no network and can be told to refuse
 * or fail a request. Requests are started on the manager, and their outcomes arrive during later
 * calls of Update, so the tests step it until a condition holds. A refusal shows at once in the
 * call itself, whereas a failure is reported in a later step. The play queue, the recording flag
 * and the red tip handler are static, so the fixture resets or restores them around each test.
 */
#include "platform/yv_voice_mgr.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/file.h"
#include "engine/world/application.h"
#include "platform/local_voice_service.h"
#include "platform/voice_delegates.h"
#include "support/voice_store.h"
#include "support/world_fixture.h"

namespace qv {
namespace {

using Request = LocalVoiceService::Request;
using testing::ElementsAre;

// Makes the local service current before the manager is created and used, then empties the static
// queue and flag that an earlier test may have left set.
struct YvVoiceMgrTest : test::WorldFixture {
    YvVoiceMgrTest() {
        VoiceService::Current(service);
        voice = New<YvVoiceMgr>();
        YvVoiceMgr::AutoPlayAudioList->Clear();
        YvVoiceMgr::isRuningRecord = false;
    }

    void TearDown() override {
        // Puts back the handler saved when the fixture was built, since tests replace it with
        // lambdas that refer to their own local variables.
        YvVoiceMgr::showRedTips = interfaceRedTips;
        WorldFixture::TearDown();
    }

    /// Runs the voice step until the condition holds, at most 20 times.
    [[nodiscard]] bool UpdateUntil(const Callback<bool()>& condition) {
        // The condition is tested before each step, so nothing runs if it already holds. After the
        // last step it is tested once more, and that result is returned.
        for (int i = 0; i < 20 && !condition(); ++i) voice->Update();
        return condition();
    }

    /// A message in the service's store, with its id.
    std::string Stored(const std::string& content) { return test::StoreVoiceMessage(*service, home.Path(), content); }

    static std::string Persistent(const std::string& name) {
        return engine::Application::PersistentFolder() + "/" + name;
    }

    Ref<LocalVoiceService> service = New<LocalVoiceService>();
    Ref<YvVoiceMgr> voice;
    // Initialized with the fixture, before the test body can put its own handler in place.
    const Callback<void(const std::string&)> interfaceRedTips = YvVoiceMgr::showRedTips;
};

TEST_F(YvVoiceMgrTest, QueuedMessagesPlayOneAfterAnotherInOrder) {
    voice->Init("me");
    ASSERT_TRUE(voice->voiceIsInit);
    for (const char* content : {"first", "second", "third"}) YvVoiceMgr::AutoPlayAudioList->Add(Stored(content));
    ASSERT_TRUE(UpdateUntil([] { return YvVoiceMgr::AutoPlayAudioList->Count() == 0; }));
    EXPECT_FALSE(voice->isAutoPlayingAudio);
    // The downloaded files are numbered from 0 in the order of the queue, so the list of names
    // also proves the order of playing.
    const std::vector<std::string> expected = {Persistent("0.silk_down"), Persistent("1.silk_down"),
                                               Persistent("2.silk_down")};
    EXPECT_EQ(service->Played(), expected);
    EXPECT_EQ(ReadFile(expected[2]), "third");
}

TEST_F(YvVoiceMgrTest, AFailedPlayEmptiesTheQueue) {
    voice->Init("me");
    YvVoiceMgr::AutoPlayAudioList->Add(Stored("a"));
    YvVoiceMgr::AutoPlayAudioList->Add(Stored("b"));
    // The failure hits the first message, yet the second goes from the queue as well, and neither
    // counts as played.
    service->Fail(Request::Play, 7);
    ASSERT_TRUE(UpdateUntil([] { return YvVoiceMgr::AutoPlayAudioList->Count() == 0; }));
    EXPECT_FALSE(voice->isAutoPlayingAudio);
    EXPECT_TRUE(service->Played().empty());
}

TEST_F(YvVoiceMgrTest, StoppingWhileAMessagePlaysLeavesTheQueueEmpty) {
    voice->Init("me");
    YvVoiceMgr::AutoPlayAudioList->Add(Stored("a"));
    // One step is enough to fetch the message and start playing it, which the next check needs
    // before the stop makes sense.
    voice->Update();
    ASSERT_EQ(service->Played().size(), 1u);
    voice->StopAudio();
    // The play that was under way ends now, with nothing left to take off the queue.
    voice->Update();
    voice->Update();
    EXPECT_EQ(YvVoiceMgr::AutoPlayAudioList->Count(), 0);
    EXPECT_FALSE(voice->isAutoPlayingAudio);
}

TEST_F(YvVoiceMgrTest, EachFetchEndsWithItsOwnOutcome) {
    voice->Init("me");
    std::vector<int> done;
    EXPECT_TRUE(voice->PlayAudio(Stored("one"), [&] { done.push_back(1); }));
    // Asked for while the first fetch is still open. Each must keep its own callback and file, or
    // one would overwrite the other.
    EXPECT_TRUE(voice->PlayAudio(Stored("two"), [&] { done.push_back(2); }));
    ASSERT_TRUE(UpdateUntil([&] { return done.size() == 2; }));
    EXPECT_EQ(service->Played(), (std::vector<std::string>{Persistent("0.silk_down"), Persistent("1.silk_down")}));
    EXPECT_EQ(ReadFile(Persistent("1.silk_down")), "two");

    service->Refuse(Request::Download, 9);
    std::vector<std::string> red;
    YvVoiceMgr::showRedTips = [&](const std::string& text) { red.push_back(text); };
    // Raised by hand so that the check below can see the refused fetch lower it.
    YvVoiceMgr::isRuningRecord = true;
    EXPECT_FALSE(voice->PlayAudio("x", {}));
    EXPECT_THAT(red, ElementsAre("  downCode:9"));
    EXPECT_FALSE(YvVoiceMgr::isRuningRecord);
}

TEST_F(YvVoiceMgrTest, AMessageIsRecordedUploadedFetchedBackAndConverted) {
    voice->Init("me");
    YvVoiceMgr::isRuningRecord = true;
    int recorded = 0;
    Ref<List<std::string>> result;
    // Counts only calls with an empty text, so the 1 expected below also proves that the text was
    // empty.
    voice->StartRecord([&](const std::string& text) { recorded += text.empty(); }, {},
                       [&](const Ref<List<std::string>>& items) { result = items; });
    voice->StopRecord();
    // Recording, uploading, fetching back and converting each wait for the service, hence the loop
    // instead of a single step.
    ASSERT_TRUE(UpdateUntil([&] { return result != nullptr; }));
    EXPECT_EQ(recorded, 1);
    ASSERT_EQ(result->Count(), 5);
    EXPECT_EQ((*result)[0], "0");
    EXPECT_EQ((*result)[1], (*result)[3]);
    EXPECT_FALSE((*result)[3].empty());
    EXPECT_FALSE(YvVoiceMgr::isRuningRecord);
    // Recordings are numbered through the process, so the test looks for the one it made by its kind.
    int recordings = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Application::PersistentFolder())) {
        // Adds 1 for a match. The copy that was fetched back ends in .silk_down, which is another
        // extension, so it is not counted.
        recordings += entry.path().extension() == ".silk";
    }
    EXPECT_EQ(recordings, 1);
}

TEST_F(YvVoiceMgrTest, RecordFailuresSayWhyAndEndTheMessage) {
    voice->Init("me");
    std::vector<std::pair<std::uint32_t, std::string>> tips;
    voice->ShowTipsCallBack = [&](std::uint32_t id, const std::string& text) { tips.emplace_back(id, text); };
    int red = 0;
    YvVoiceMgr::showRedTips = [&](const std::string&) { ++red; };

    YvVoiceMgr::isRuningRecord = true;
    // Refused at once, so the flag is down when StartRecord returns, without a step. The tip
    // carries "-1", not the service's 5.
    service->Refuse(Request::Record, 5);
    voice->StartRecord({}, {}, {});
    EXPECT_FALSE(YvVoiceMgr::isRuningRecord);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], std::make_pair(YvVoiceMgr::kTipRecordFailed, std::string("-1")));

    // A code of 0 lifts the refusal, so the next recording starts and can fail later instead.
    service->Refuse(Request::Record, 0);
    service->Fail(Request::Record, VoiceService::kRecordTooShort);
    YvVoiceMgr::isRuningRecord = true;
    voice->StartRecord({}, {}, {});
    voice->StopRecord();
    ASSERT_TRUE(UpdateUntil([] { return !YvVoiceMgr::isRuningRecord; }));
    // Outside a room, a recording that is too short gives the red tip only; the number of ordinary
    // tips stays at 1.
    EXPECT_EQ(red, 1);
    EXPECT_EQ(tips.size(), 1u);

    // Cancelled: the recording is kept from being sent.
    service->Fail(Request::Record, 0);
    voice->isCancelLuying = true;
    YvVoiceMgr::isRuningRecord = true;
    int recorded = 0;
    // The first callback still runs when the recording is cancelled, but the last one, which would
    // bring the result of the sending, must not.
    voice->StartRecord([&](const std::string&) { ++recorded; }, {}, [](const Ref<List<std::string>>&) { FAIL(); });
    voice->StopRecord();
    ASSERT_TRUE(UpdateUntil([] { return !YvVoiceMgr::isRuningRecord; }));
    EXPECT_EQ(recorded, 1);
    // A few more steps give a wrongly started upload time to reach the callback that fails the
    // test.
    for (int i = 0; i < 3; ++i) voice->Update();

    // Inside a room any failure, a short one too, gets the room's tip.
    voice->isCancelLuying = false;
    voice->AddITMGClick();
    voice->Login(1, "", "", 0, "room", {});
    voice->Update();
    ASSERT_TRUE(voice->isLogin);
    service->Fail(Request::Record, VoiceService::kRecordTooShort);
    YvVoiceMgr::isRuningRecord = true;
    voice->StartRecord({}, {}, {});
    voice->StopRecord();
    ASSERT_TRUE(UpdateUntil([] { return !YvVoiceMgr::isRuningRecord; }));
    // The same failure as before now gives the room's tip with an empty text, and the count of red
    // tips does not move.
    EXPECT_EQ(tips.back(), std::make_pair(YvVoiceMgr::kTipInRoom, std::string()));
    EXPECT_EQ(red, 1);
}

TEST_F(YvVoiceMgrTest, AStreamingRecordAnswersOnceForItsOwnFileOrAtOnceWhenRefused) {
    std::vector<std::string> heard;
    const auto Hear = [&](int code, const std::string& fileId, const std::string& path, const std::string& text) {
        // Joins the four parts with bars, so that a whole answer can be compared as one text.
        heard.push_back(std::to_string(code) + "|" + fileId + "|" + path + "|" + text);
    };
    voice->Init("me");
    const auto record = New<AudioStreamingRecordDelegateImpl>(Hear);
    record->start("zh-CN");
    EXPECT_TRUE(heard.empty());
    // The answer needs both steps: stopping ends the recording, and polling delivers the result.
    service->StopRecording();
    service->Poll();
    ASSERT_EQ(heard.size(), 1u);
    // Code 0, an empty file id, the path of the recording and an empty text.
    EXPECT_THAT(heard[0], testing::StartsWith("0||" + Persistent("1")));
    EXPECT_THAT(heard[0], testing::EndsWith(".silk|"));

    // Answered, it hears no other recording.
    service->StartRecordingWithStreamingRecognition(Persistent("other.silk"), "zh-CN");
    service->StopRecording();
    service->Poll();
    EXPECT_EQ(heard.size(), 1u);

    service->Refuse(Request::Record, 5);
    // The refusal is answered inside start, without a poll, and with -1 in place of the service's
    // code 5.
    New<AudioStreamingRecordDelegateImpl>(Hear)->start("zh-CN");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], "-1|||");
}

TEST_F(YvVoiceMgrTest, EntersAndLeavesARoom) {
    voice->Init("me");
    voice->AddITMGClick();
    // The second call must not attach the handlers again, or the events below would be listed
    // twice.
    voice->AddITMGClick();
    std::vector<std::string> calls;
    voice->LoginRoomCallBack = [&](int kind) { calls.push_back("in " + std::to_string(kind)); };
    voice->LogoutRoomCallBack = [&](int kind) { calls.push_back("out " + std::to_string(kind)); };
    voice->LoginTypeChangeCallBack = [&] { calls.push_back("kind"); };

    voice->Login(3, "name", "uid", 1, "room", [&] { calls.push_back("entered"); });
    voice->Update();
    EXPECT_TRUE(voice->isLogin);
    EXPECT_EQ(voice->mLoginType(), 3);
    // The kind changes before the callback of entering runs, and the request's own response comes
    // last.
    EXPECT_THAT(calls, ElementsAre("kind", "in 3", "entered"));

    calls.clear();
    voice->Logout([&] { calls.push_back("left"); }, false);
    EXPECT_TRUE(calls.empty());
    voice->Update();
    // On leaving, the callback runs first and is still given the old kind, 3; only then is the
    // change of kind told.
    EXPECT_THAT(calls, ElementsAre("out 3", "kind", "left"));
    EXPECT_FALSE(voice->isLogin);

    // Refused at once: the response runs at once. Refused later: it never runs.
    int responses = 0;
    service->Refuse(Request::EnterRoom, 9);
    voice->Login(1, "", "", 0, "room", [&] { ++responses; });
    EXPECT_EQ(responses, 1);
    service->Refuse(Request::EnterRoom, 0);
    // This request is accepted and fails during a step. The count stays at 1, so its response is
    // dropped and not run.
    service->Fail(Request::EnterRoom, 5);
    voice->Login(1, "", "", 0, "room", [&] { ++responses; });
    voice->Update();
    voice->Update();
    EXPECT_EQ(responses, 1);
    EXPECT_FALSE(voice->isLogin);
}

// A callback of one room request may make the next one; each response runs when its own request is answered.
TEST_F(YvVoiceMgrTest, ARoomRequestMadeFromACallbackKeepsItsOwnResponse) {
    voice->Init("me");
    voice->AddITMGClick();
    std::vector<std::string> calls;

    // Leaving from the callback of entering.
    voice->LoginRoomCallBack = [&](int) { voice->Logout([&] { calls.push_back("left"); }, false); };
    voice->Login(1, "", "", 0, "room", [&] { calls.push_back("entered"); });
    voice->Update();
    EXPECT_THAT(calls, ElementsAre("entered"));
    voice->Update();
    EXPECT_THAT(calls, ElementsAre("entered", "left"));
    EXPECT_FALSE(voice->isLogin);

    // Entering again from the callback of leaving.
    voice->LoginRoomCallBack = {};
    voice->Login(1, "", "", 0, "room", {});
    voice->Update();
    ASSERT_TRUE(voice->isLogin);
    calls.clear();
    voice->LogoutRoomCallBack = [&](int) {
        voice->LogoutRoomCallBack = {};
        voice->Login(2, "", "", 0, "other", [&] { calls.push_back("entered"); });
    };
    voice->Logout([&] { calls.push_back("left"); }, false);
    voice->Update();
    // The new entry is already requested, but its response waits for its own answer in the next
    // step.
    EXPECT_THAT(calls, ElementsAre("left"));
    voice->Update();
    EXPECT_THAT(calls, ElementsAre("left", "entered"));
    EXPECT_EQ(voice->mLoginType(), 2);

    // A refused request whose response asks again.
    voice->Logout({}, false);
    voice->Update();
    calls.clear();
    service->Refuse(Request::EnterRoom, 9);
    // The refusal runs this response inside Login itself, so the inner request begins before the
    // outer call has returned. Its response must survive the end of the outer call.
    voice->Login(1, "", "", 0, "room", [&] {
        calls.push_back("refused");
        service->Refuse(Request::EnterRoom, 0);
        voice->Login(1, "", "", 0, "room", [&] { calls.push_back("entered"); });
    });
    voice->Update();
    EXPECT_THAT(calls, ElementsAre("refused", "entered"));
}

TEST_F(YvVoiceMgrTest, ShuttingTheServiceDownEndsTheRequestsThatItWillNotAnswer) {
    voice->Init("me");
    voice->AddITMGClick();
    voice->Login(1, "", "", 0, "room", {});
    voice->Update();
    ASSERT_TRUE(voice->isLogin);
    YvVoiceMgr::isRuningRecord = true;
    int heard = 0;
    // What the handlers hold goes with the requests that the service will not answer.
    Ref<Object> held = New<Object>();
    // Watches the object without keeping it alive. Once held is cleared, only the handlers own it,
    // so it disappears exactly when they are released.
    const Weak<Object> heldByHandlers = held;
    voice->StartRecord({}, {}, [&heard, held](const Ref<List<std::string>>&) { ++heard; });
    ASSERT_TRUE(voice->PlayAudio(Stored("a"), [&heard, held] { ++heard; }));
    held = nullptr;
    // Shows that the handlers do hold the object before the shutdown; without this, the later
    // check would prove nothing.
    ASSERT_TRUE(heldByHandlers);

    // The second argument also shuts the service down. Pending requests will get no answer, so the
    // manager has to lower the recording flag and release the handlers itself.
    voice->Logout({}, true);
    EXPECT_FALSE(voice->voiceIsInit);
    EXPECT_FALSE(YvVoiceMgr::isRuningRecord);
    EXPECT_FALSE(service->onRecordFileComplete);
    EXPECT_FALSE(service->onDownloadFileComplete);
    EXPECT_FALSE(heldByHandlers);

    // Started again, the service answers what is asked of it from then on, and only that.
    voice->Init("me");
    YvVoiceMgr::isRuningRecord = true;
    voice->StartRecord({}, {}, [&](const Ref<List<std::string>>&) { ++heard; });
    voice->StopRecord();
    ASSERT_TRUE(UpdateUntil([] { return !YvVoiceMgr::isRuningRecord; }));
    // Only the new recording's handler ran. Had an old one survived the restart, the count would
    // be higher.
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(service->onSpeechToTextComplete);
}

TEST_F(YvVoiceMgrTest, LeavingTheGameFromARoomLeavesNoRoomKindBehind) {
    voice->Init("me");
    voice->AddITMGClick();
    int kindChanges = 0;
    voice->LoginTypeChangeCallBack = [&] { ++kindChanges; };
    voice->Login(3, "", "", 0, "room", {});
    voice->Update();
    ASSERT_EQ(voice->mLoginType(), 3);

    // The response would wait for a leaving that the service, shut down, never reports.
    int left = 0;
    Ref<Object> held = New<Object>();
    const Weak<Object> heldByResponse = held;
    // The response is released without being run: the weak reference goes empty, and left is still
    // 0 at the end.
    voice->Logout([&left, held] { ++left; }, true);
    held = nullptr;
    EXPECT_EQ(voice->mLoginType(), 0);
    // One change for entering kind 3 and one for the return to 0, made by the shutdown itself
    // without a further step.
    EXPECT_EQ(kindChanges, 2);
    EXPECT_FALSE(heldByResponse);

    // Back in a room of the same kind, the change is told again.
    voice->Init("me");
    voice->AddITMGClick();
    voice->Login(3, "", "", 0, "room", {});
    voice->Update();
    // Had the old 3 been kept, entering the same kind again would not count as a change, and the
    // third notice would be missing.
    EXPECT_EQ(voice->mLoginType(), 3);
    EXPECT_EQ(kindChanges, 3);
    EXPECT_EQ(left, 0);
}

TEST_F(YvVoiceMgrTest, FollowsWhoSpeaksAndHowManyAreInTheRoom) {
    voice->Init("me");
    voice->AddITMGClick();
    int changes = 0;
    voice->SpeakingMemberChangedCB = [&] { ++changes; };
    // "x" is not a number and does not become a member.
    service->ReportEndpoints(VoiceService::kEndpointHasAudio, {"7", "7", "x"});
    service->ReportEndpoints(VoiceService::kEndpointNoAudio, {"7"});
    service->ReportEvent(VoiceService::kUserCountEvent, 0, R"({"AllUser":4,"AccUser":2,"ProxyUser":1})");
    // The three reports wait in the service until this step delivers them.
    voice->Update();
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(voice->mSpeakingMembers->Count(), 1);
    EXPECT_EQ((*voice->mSpeakingMembers)[0], 7);
    EXPECT_EQ(voice->roomUserNum->AllUser, 4);
    EXPECT_EQ(voice->roomUserNum->ProxyUser, 1);
}

TEST_F(YvVoiceMgrTest, AServiceThatCannotStartIsNeverPolled) {
    service->Refuse(Request::Init, 3);
    voice->Init("me");
    EXPECT_FALSE(voice->voiceIsInit);
    EXPECT_TRUE(log.Contains("语音初始化失败， QAVError： == 3"));
    // An event is left waiting on purpose: if Update polled a service that did not start, the
    // number of users would become 4 instead of staying 0.
    service->ReportEvent(VoiceService::kUserCountEvent, 0, R"({"AllUser":4})");
    voice->AddITMGClick();
    voice->Update();
    EXPECT_EQ(voice->roomUserNum->AllUser, 0);
}

}  // namespace
}  // namespace qv
