/*
 * Checks how the Android channel turns its methods into named Java calls, with a recording bridge
 * in place of Java. Methods without a result are posted, while typed ones call and wait for a
 * value. The bridge's table of answers decides whether a typed call succeeds, and its list of
 * calls shows what was asked. A name missing from the table makes the call throw, which is how the
 * tests reach the fallback values.
 */
#include "platform/sdk_interface_android.h"

#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "base/error.h"
#include "platform/java_bridge.h"
#include "support/captured_log.h"

namespace qv {
namespace {

/// A Java side that writes down what it is asked, and answers from a table.
class RecordingBridge final : public JavaBridge {
public:
    struct CallRecord {
        std::string method;
        std::vector<Value> arguments;
        bool posted = false;
    };

    // Writes the call down before looking for an answer, so a call that fails is still counted.
    Value Call(const std::string& method, std::span<const Value> arguments) override {
        calls.push_back({method, {arguments.begin(), arguments.end()}, false});
        const auto found = answers.find(method);
        if (found == answers.end()) throw NotSupportedError(method);
        return found->second;
    }
    // Only records the call. A posted call has no result, so a missing answer cannot make it fail.
    void Post(const std::string& method, std::vector<Value> arguments) override {
        calls.push_back({method, std::move(arguments), true});
    }
    std::vector<JavaMessage> TakeMessages() override { return {}; }

    std::map<std::string, Value> answers;
    std::vector<CallRecord> calls;
};

struct SDKInterfaceAndroidTest : testing::Test {
    // Has to stay declared before sdk, whose initializer uses it; members are initialized in the
    // order of their declaration.
    Ref<RecordingBridge> bridge = New<RecordingBridge>();
    Ref<SDKInterfaceAndroid> sdk = New<SDKInterfaceAndroid>(bridge);
    test::CapturedLog log;
};

TEST_F(SDKInterfaceAndroidTest, PostsCallsWithoutAResultByName) {
    struct Case {
        // Takes the base interface, so each call goes through the type that the game's code uses.
        std::function<void(QuDaoInterface&)> call;
        std::string method;
        std::vector<Value> arguments;
    };
    // An omitted argument is not treated alike everywhere: Login() posts an empty list, while
    // BindPhone() and RestartApplication() post one empty text.
    const std::vector<Case> cases = {
        {[](QuDaoInterface& s) { s.Login(); }, "login", {}},
        {[](QuDaoInterface& s) { s.Login("code"); }, "login", {"code"}},
        {[](QuDaoInterface& s) { s.FuKuan("{}"); }, "pay", {"{}"}},
        {[](QuDaoInterface& s) { s.SubmitGameData("{}"); }, "submitExtendData", {"{}"}},
        {[](QuDaoInterface& s) { s.BindPhone(); }, "showBindPhonePage", {""}},
        {[](QuDaoInterface& s) { s.RestartApplication(); }, "restartApplication", {""}},
        {[](QuDaoInterface& s) { s.SetFloatWindowState(true); }, "setFloatWindowState", {true}},
        {[](QuDaoInterface& s) { s.SetOnLineTime(3, 9); }, "SetOnLineTime", {3, 9}},
        {[](QuDaoInterface& s) { s.DownloadAPP("u", "2"); }, "downloadAPP", {"u", "2"}},
        {[](QuDaoInterface& s) { s.CallOppoGameCenter(); }, "startGameCenter", {}},
        {[](QuDaoInterface& s) {
             s.QuDaoSDKCallBack("any", {1, "two"});
         },
         "any",
         {1, "two"}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.method);
        // Emptied for each case, so that the single entry checked below belongs to this one.
        bridge->calls.clear();
        item.call(*sdk);
        ASSERT_EQ(bridge->calls.size(), 1u);
        EXPECT_TRUE(bridge->calls[0].posted);
        EXPECT_EQ(bridge->calls[0].method, item.method);
        EXPECT_EQ(bridge->calls[0].arguments, item.arguments);
    }
}

TEST_F(SDKInterfaceAndroidTest, TypedCallsWaitForJavaAndFallBackWhenItFails) {
    bridge->answers = {{"getChannelId", 7}, {"getAndroidID", "id"}, {"GetProcessMemoryInfo", 5}};
    EXPECT_EQ(sdk->GetChannelId(), 7);
    EXPECT_FALSE(bridge->calls[0].posted);
    EXPECT_EQ(sdk->GetAndroidID(), "id");
    EXPECT_EQ(sdk->getProcessMemoryInfo(), 5);

    // With no answers left, each call throws inside the bridge. The fallback depends on the
    // method: -1, no value, an empty text, "0", false or 0.
    bridge->answers.clear();
    EXPECT_EQ(sdk->GetBattery(), -1);
    EXPECT_EQ(sdk->GetAndroidID(), std::nullopt);
    EXPECT_EQ(sdk->GetVersion(), "");
    EXPECT_EQ(sdk->GetDefaultLoginServerType(), "0");
    EXPECT_FALSE(sdk->SetPushTags("t"));
    EXPECT_EQ(sdk->getMemoryThreshold(), 0);
    // This method has no fallback, and the bridge's error reaches the caller.
    EXPECT_THROW(sdk->GetServerVersionURL(), NotSupportedError);
    // A result of the wrong type is a failed call too.
    bridge->answers = {{"getBattery", "full"}};
    EXPECT_EQ(sdk->GetBattery(), -1);
}

TEST_F(SDKInterfaceAndroidTest, RefreshDataAsksAgainOnlyAfterJson) {
    // The first answer is only a test of readiness. Text that is not JSON ends it after one call
    // with an empty result; JSON leads to a second call, whose answer is returned.
    bridge->answers = {{"getYSDKRefreshData", "not json"}};
    EXPECT_EQ(sdk->GetYSDKRefreshData(), "");
    EXPECT_EQ(bridge->calls.size(), 1u);
    bridge->calls.clear();
    bridge->answers = {{"getYSDKRefreshData", "{\"a\":1}"}};
    EXPECT_EQ(sdk->GetYSDKRefreshData(), "{\"a\":1}");
    EXPECT_EQ(bridge->calls.size(), 2u);
}

TEST_F(SDKInterfaceAndroidTest, IosOnlyOperationsLogAndCallNothing) {
    sdk->SlientLogin();
    EXPECT_EQ(sdk->GetPhoneType(), "");
    sdk->JumpAppStore();
    EXPECT_TRUE(bridge->calls.empty());
    // Three operations are called, but only two of them leave this message.
    EXPECT_EQ(log.Count("ios 实现方法，Android 未定义！"), 2);
}

}  // namespace
}  // namespace qv
