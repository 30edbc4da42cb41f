/*
 * Drives the platform callbacks in two ways: by sending text messages to the scene object that
 * carries a receiver, and by letting a desktop bridge answer the calls that the channel posted.
 * The tests then look at where each message ended up: in the channel's callbacks, in the restart
 * record, in the event manager or in static settings. Much of that state is shared by the whole
 * process, so the fixture sets it up in a fixed order and resets it afterwards. Most handlers are
 * sent good text and text that does not parse, to show what the bad text leaves behind.
 */
#include "platform/android_sdk_callback.h"

#include <gtest/gtest.h>

#include "base/file.h"
#include "core/events/hot_hanlder_manager.h"
#include "core/settings.h"
#include "platform/app_data.h"
#include "platform/cs_restart_info.h"
#include "platform/desktop_java_bridge.h"
#include "platform/ios_qu_dao_callback.h"
#include "platform/qu_dao_constant.h"
#include "platform/qu_dao_interface.h"
#include "platform/ui_screen_constant.h"
#include "support/temp_folder.h"
#include "support/world_fixture.h"

namespace qv {
namespace {

// Sets up the bridge, then the channel, then the receiver. The restart record, the event manager
// and the screen factors outlive a test, so TearDown puts them back for the next one.
struct AndroidSDKCallbackTest : test::WorldFixture {
    AndroidSDKCallbackTest() {
        Settings settings;
        // This id comes back as the prefix of user ids: the desktop login of guest1 arrives as
        // "7:guest1".
        settings.channelId = "7";
        bridge = New<DesktopJavaBridge>(settings);
        JavaBridge::Current(bridge);
        // The channel holds the bridge it was made with: this test's bridge needs a channel of its own.
        QuDaoInterface::Forget();
        QuDaoConstant::SetConfigChannelID();
        receiver = AndroidSDKCallback::InitCallback();
        // The handler captures this fixture while the manager is a singleton, so TearDown has to
        // clear the manager before the fixture goes away.
        HotHanlderManager::Instance()->AddEvent(HEvent::Hot_BATTERY_CHANGED,
                                                [this](int, const Value& level) { battery.push_back(level); });
    }

    void TearDown() override {
        QuDaoInterface::Forget();
        CSRestartInfo::Instance()->Clear();
        HotHanlderManager::Instance()->Clear();
        // A factor of 1 on both sides is the neutral state that the screen test departs from.
        UIScreenConstant::SpecialAdaptRadio = 1;
        UIScreenConstant::SpecialAdaptRadioLeft(1);
        UIScreenConstant::SpecialAdaptRadioRight(1);
        WorldFixture::TearDown();
    }

    /// Lets the Java side answer what was posted, and its answers arrive.
    void Answer() {
        // Draining comes first because it produces the answers; the frame that follows gives the
        // receiver its chance to take them. With the order reversed, the answers would still be
        // waiting when the test looks.
        bridge->Drain();
        RunFrames(1);
    }

    // Delivers a message by object name and method name. The object must exist, because the result
    // of the search is used without a check, so a test that destroys the receiver has to create a
    // new one before sending.
    void Send(std::string_view method, const std::string& text) {
        engine::SceneObject::Find(AndroidSDKCallback::kObjectName)->SendMessage(method, text);
    }

    Ref<DesktopJavaBridge> bridge;
    Ref<AndroidSDKCallback> receiver;
    std::vector<Value> battery;
};

TEST_F(AndroidSDKCallbackTest, ALoginReachesTheChannelAndItsAnswerComesBack) {
    std::vector<Ref<LoginInfo>> logins;
    QuDaoInterface::Instance()->OnMultiLoginSuc = [&](const Ref<LoginInfo>& info) { logins.push_back(info); };
    QuDaoInterface::Instance()->Login();
    Answer();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]->userId, "7:guest1");
    EXPECT_TRUE(logins[0]->token && !logins[0]->token->empty());
    // The restart record holds the same login that the callback was given.
    EXPECT_EQ(CSRestartInfo::Instance()->LoginInfo, logins[0]);

    // A restart destroys the receiver; the record stays until the channel reports a logout.
    engine::EngineObject::Destroy(engine::SceneObject::Find(AndroidSDKCallback::kObjectName));
    // The frame lets the destruction take effect. The fixture's reference still keeps the old
    // receiver, so the new one created below cannot share its address and the comparison means
    // something.
    RunFrames(1);
    EXPECT_FALSE(AndroidSDKCallback::Instance());
    const Ref<AndroidSDKCallback> next = AndroidSDKCallback::InitCallback();
    EXPECT_NE(next, receiver);
    // While a receiver exists, a further call returns it instead of making a second one.
    EXPECT_EQ(AndroidSDKCallback::InitCallback(), next);
    EXPECT_EQ(CSRestartInfo::Instance()->LoginInfo, logins[0]);

    int loggedOut = 0;
    AndroidSDKCallback::mLogoutGameAccout = [&] {
        // Checked inside the callback to fix the order: the record is already empty when the game
        // is told of the logout, so a handler that restarts the login finds no stale account.
        EXPECT_FALSE(CSRestartInfo::Instance()->LoginInfo);
        ++loggedOut;
    };
    QuDaoInterface::Instance()->Logout();
    Answer();
    EXPECT_EQ(loggedOut, 1);
}

TEST_F(AndroidSDKCallbackTest, TheDesktopChannelAnswersFromTheSettingsAndNeverPays) {
    EXPECT_EQ(QuDaoInterface::Instance()->GetChannelId(), 7);
    EXPECT_EQ(QuDaoConstant::platformid(), 7);
    EXPECT_FALSE(QuDaoConstant::isEditorMode());
    auto data = New<AppData>();
    data->DeserializeJson(QuDaoInterface::Instance()->GetAppData().value_or(""));
    EXPECT_EQ(data->channelId, "7");
    EXPECT_EQ(data->appName, Settings().appName);
    // The desktop has no battery level to give, and -1 says so.
    EXPECT_EQ(QuDaoInterface::Instance()->GetBattery(), -1);
    // Read from the stand-in itself, before any receiver takes its answers: the login posted after the payment is
    // answered, and the payment is not.
    QuDaoInterface::Instance()->FuKuan("{\"order\":1}");
    QuDaoInterface::Instance()->Login();
    bridge->Drain();
    const std::vector<JavaMessage> answers = bridge->TakeMessages();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].methodName, "OnMultiLoginSuc");
}

TEST_F(AndroidSDKCallbackTest, ASingleParameterLoginMustParseWhole) {
    int calls = 0;
    QuDaoInterface::Instance()->OnLoginSuc = [&](const Ref<LoginResult>&) { ++calls; };
    // Neither message may store a record or reach the callback: in the first, Code is not a number
    // although the JSON is valid, and the second is not JSON at all. One bad field rejects the
    // whole login.
    Send("OnLoginSuc", R"({"Code":"x"})");
    Send("OnLoginSuc", "not json");
    EXPECT_FALSE(CSRestartInfo::Instance()->LoginResult);
    // The flag arrives as text and its case does not matter, so "TRUE" is read as true.
    Send("OnLoginSuc", R"({"Code":0,"OpenUid":"u","IsBindPhone":"TRUE"})");
    const Ref<LoginResult> result = CSRestartInfo::Instance()->LoginResult;
    ASSERT_TRUE(result);
    EXPECT_EQ(result->openUid, "u");
    EXPECT_TRUE(result->isBindPhone);
    EXPECT_EQ(calls, 1);

    // With the callbacks cleared at teardown, the record is kept all the same.
    QuDaoInterface::Instance()->Clear();
    Send("OnMultiLoginSuc", R"({"userid":"abc","Token":"t"})");
    const Ref<LoginInfo> info = CSRestartInfo::Instance()->LoginInfo;
    ASSERT_TRUE(info);
    EXPECT_EQ(info->userId, "7:abc");
    // A key that the message lacks leaves its field without a value, and does not make the login
    // fail.
    EXPECT_FALSE(info->sign);
}

TEST_F(AndroidSDKCallbackTest, DeviceMessagesIgnoreWhatDoesNotParse) {
    // Only the first message raises the event, with level 55 out of a scale of 100. The second
    // lacks the scale and the third is an array, so neither adds to the list.
    Send("ACTION_BATTERY_CHANGED", R"({"intLevel":55,"intScale":100})");
    Send("ACTION_BATTERY_CHANGED", R"({"intLevel":55})");
    Send("ACTION_BATTERY_CHANGED", "[1]");
    ASSERT_EQ(battery.size(), 1u);
    EXPECT_EQ(battery[0].As<int>(), 55);

    QuDaoConstant::RealNameSystemType = 1;
    Send("AntiAddictionVerify", "1");
    EXPECT_EQ(QuDaoConstant::over18Flag(), 1);
    // Text that is no number is not ignored here: it takes the flag from 1 back to 0.
    Send("AntiAddictionVerify", "abc");
    EXPECT_EQ(QuDaoConstant::over18Flag(), 0);

    Send("LoginFormGameCenter", "1");
    // A later "0" does not take back the mark that "1" has set.
    Send("LoginFormGameCenter", "0");
    EXPECT_TRUE(receiver->IsLoginFromGameCenter);

    // The cutout moves to the side that the screen turned to.
    UIScreenConstant::SpecialAdaptRadio = 0.9f;
    Send("ScreenChange", "0");
    EXPECT_EQ(UIScreenConstant::SpecialAdaptRadioLeft(), 0.9f);
    Send("ScreenChange", "1");
    Send("ScreenChange", "left");
    EXPECT_EQ(UIScreenConstant::SpecialAdaptRadioLeft(), 1);
    EXPECT_EQ(UIScreenConstant::SpecialAdaptRadioRight(), 0.9f);

    std::vector<float> progress;
    QuDaoInterface::Instance()->OnDownloadingAPK = [&](float percent) { progress.push_back(percent); };
    Send("DownLoading", "12.5");
    Send("DownLoading", "much");
    EXPECT_EQ(progress, std::vector<float>{12.5f});
}

TEST_F(AndroidSDKCallbackTest, TheOtherJavaMessagesReachTheirHandlersAndIgnoreWhatDoesNotParse) {
    std::vector<std::int64_t> copied;
    std::vector<float> moved;
    std::vector<Ref<LoginInfo>> logins;
    std::vector<Value> downloads;
    int quits = 0;
    QuDaoInterface::Instance()->OnCopySuc = [&](std::int64_t size) { copied.push_back(size); };
    QuDaoInterface::Instance()->OnMovingFile = [&](float percent) { moved.push_back(percent); };
    QuDaoInterface::Instance()->OnMultiLoginSuc = [&](const Ref<LoginInfo>& info) { logins.push_back(info); };
    AndroidSDKCallback::mQuitGame = [&] { ++quits; };
    HotHanlderManager::Instance()->AddEvent(HEvent::Hot_DownloadAppProgress,
                                            [&](int, const Value& progress) { downloads.push_back(progress); });

    // This size is above 4294967296, the number of values that 32 bits can hold, so it arrives
    // unchanged only if a 64-bit type is used all the way.
    Send("CopyFileComplete", "5000000000");
    Send("CopyFileComplete", "big");
    Send("OnMovingFile", "42.5");
    Send("OnMovingFile", "");
    Send("QuitGame", "");
    // Passed on as text, percent sign included, and not read as a number.
    Send("DownloadApp", "37%");
    Send("GetConfigDataSuc", R"({"a":1})");
    Send("GetOppoSSOID", "ss-1");
    // An empty id does not replace the one already stored.
    Send("GetOppoSSOID", "");
    // This message ends in the same callback and record as OnMultiLoginSuc, with the channel
    // prefix added to the user id.
    Send("OnAndroidLoginSuccess", R"({"userid":"u9","Token":"t9"})");
    Send("OnInitSuc", "x");
    Send("CheckIsVirtual", "1");

    EXPECT_EQ(copied, std::vector<std::int64_t>{5000000000});
    EXPECT_EQ(moved, std::vector<float>{42.5f});
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].As<std::string>(), "37%");
    EXPECT_EQ(receiver->ServerConfigData, R"({"a":1})");
    EXPECT_EQ(receiver->SSOID, "ss-1");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]->userId, "7:u9");
    EXPECT_EQ(logins[0]->token, "t9");
    EXPECT_EQ(CSRestartInfo::Instance()->LoginInfo, logins[0]);
    // The static handler refers to a local variable, so it has to be emptied before this function
    // returns.
    AndroidSDKCallback::mQuitGame = nullptr;
}

TEST_F(AndroidSDKCallbackTest, TheIosReceiverTakesItsOwnKeys) {
    const Ref<IOSQuDaoCallback> ios = IOSQuDaoCallback::InitCallback();
    EXPECT_EQ(IOSQuDaoCallback::InitCallback(), ios);
    std::vector<Ref<LoginInfo>> logins;
    QuDaoInterface::Instance()->OnIOSSDKLoginSuc = [&](const Ref<LoginInfo>& info) { logins.push_back(info); };
    // The keys differ from those of the Android messages: the user is UserID here and userid
    // there. IsBindPhone is left out, which reads as false.
    ios->Owner()->SendMessage("OnQuDaoLoginSuc", R"({"UserID":"u","Time":"9","IsWhitePaper":"True"})");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]->userId, "7:u");
    EXPECT_EQ(logins[0]->time, "9");
    EXPECT_TRUE(logins[0]->isWhitePaper);
    EXPECT_FALSE(logins[0]->isBindPhone);
    int loggedOut = 0;
    IOSQuDaoCallback::mLogoutGameAccout = [&] { ++loggedOut; };
    // The text plays no part in a logout: "x" is not JSON, and the record is cleared and the
    // handler called all the same.
    ios->Owner()->SendMessage("OnQuDaoLogoutSuc", "x");
    EXPECT_FALSE(CSRestartInfo::Instance()->LoginInfo);
    EXPECT_EQ(loggedOut, 1);
}

TEST_F(AndroidSDKCallbackTest, AnIosLoginWithAFlagThatIsNoBooleanStoresNothing) {
    const Ref<IOSQuDaoCallback> ios = IOSQuDaoCallback::InitCallback();
    std::vector<Ref<LoginInfo>> logins;
    QuDaoInterface::Instance()->OnIOSSDKLoginSuc = [&](const Ref<LoginInfo>& info) { logins.push_back(info); };
    // Neither "yes" nor "1" counts as a boolean, and one such flag is enough to refuse the whole
    // login, valid user id or not.
    for (const char* json : {R"({"UserID":"u","IsBindPhone":"yes"})", R"({"UserID":"u","IsWhitePaper":"1"})"}) {
        ios->Owner()->SendMessage("OnQuDaoLoginSuc", std::string(json));
        EXPECT_TRUE(logins.empty()) << json;
        EXPECT_FALSE(CSRestartInfo::Instance()->LoginInfo) << json;
    }
    // Spaces around the word and its case are accepted, so this login passes with the flag false.
    ios->Owner()->SendMessage("OnQuDaoLoginSuc", std::string(R"({"UserID":"u","IsBindPhone":" FALSE "})"));
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_FALSE(logins[0]->isBindPhone);
}

TEST(QuDaoConfigTest, SetConfigTakesTextFormsOnly) {
    auto config = New<QuDaoConfig>();
    auto values = New<Dictionary<std::string, Value>>();
    // The texts "0" and "false" are taken, while a real boolean under agreement is not, so that
    // field stays false. The key exitAccount is absent and keeps its value of true.
    values->Add("loginCode", "0");
    values->Add("switchAccount", "false");
    values->Add("agreement", true);
    config->SetConfig(values);
    EXPECT_EQ(config->loginCode, LoginCode::OneParameter);
    EXPECT_FALSE(config->switchAccount);
    EXPECT_FALSE(config->agreement);
    EXPECT_TRUE(config->exitAccount);

    auto more = New<Dictionary<std::string, Value>>();
    // A code that does not parse does not keep the earlier OneParameter: it selects
    // MultiParameter.
    more->Add("loginCode", "x");
    more->Add("agreement", "true");
    config->SetConfig(more);
    EXPECT_EQ(config->loginCode, LoginCode::MultiParameter);
    EXPECT_TRUE(config->agreement);
}

TEST(QuDaoConstantTest, EditorModeIsTheEditorAndTheTestBuilds) {
    // The platform data is shared with other tests, so its id is saved here and put back at the
    // end.
    const int platform = QuDaoConstant::GetPlatformData()->platformID;
    // The pairs probe the edges: 101 and 104 are editor ids, while their outer neighbours 100 and
    // 105 are not.
    for (const auto& [id, editor] : std::vector<std::pair<int, bool>>{
             {0, true}, {101, true}, {104, true}, {100, false}, {105, false}, {8, false}}) {
        QuDaoConstant::GetPlatformData()->platformID = id;
        EXPECT_EQ(QuDaoConstant::isEditorMode(), editor) << id;
    }
    QuDaoConstant::GetPlatformData()->platformID = platform;
}

TEST(ToolPhoneStateGetTest, ReadsTheBatteryFile) {
    test::TempFolder folder;
    const std::string file = folder / "capacity";
    // The file does not exist yet, and a missing file reads as 0.
    EXPECT_EQ(ToolPhoneStateGet::GetBatteryLevel(file), 0);
    // The line break after the number must not spoil the reading.
    ReplaceFile(file, "87\n");
    EXPECT_EQ(ToolPhoneStateGet::GetBatteryLevel(file), 87);
    // Unreadable content gives 0 again; the earlier 87 is not remembered.
    ReplaceFile(file, "full");
    EXPECT_EQ(ToolPhoneStateGet::GetBatteryLevel(file), 0);
}

}  // namespace
}  // namespace qv
