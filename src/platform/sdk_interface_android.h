/*
 * Maps the channel interface onto named Java methods, mostly in one line each. A command passes
 * its arguments to `SDKCall` and learns nothing of the outcome; a query passes a fallback to
 * `Text` or `Typed` and blocks the calling thread until Java answers. Operations that exist only
 * on iOS log an error through `IOSOnly` and carry on. The names are matched at run time, so a
 * misspelt one still compiles and shows up only as a lost command or a fallback value.
 */
#pragma once

#include "platform/qu_dao_interface.h"

namespace qv {

// The declaration is enough here, because the bridge's methods are called only in the .cpp.
class JavaBridge;

/// The channel interface on Android: each operation calls a method of the activity by name. Those without a result
/// are posted to the Java side's thread and return at once; those with one wait for Java, and give a fixed value when
/// the call fails.
class QV_SCRIPT SDKInterfaceAndroid final : public QuDaoInterface {
public:
    /// A null bridge raises the argument-null error.
    QV_NATIVE explicit SDKInterfaceAndroid(const Ref<JavaBridge>& bridge);

    void Login() override { SDKCall("login"); }
    void SlientLogin() override { IOSOnly(); }
    // Shares the Java name "login" with the overload above; only the argument tells the two calls
    // apart.
    void Login(const std::string& info) override { SDKCall("login", {info}); }
    void LoginServer(const std::string& url) override { SDKCall("loginServer", {url}); }
    void ChangeAccount() override { SDKCall("changeAccount"); }
    void Logout() override { SDKCall("logout"); }
    // Does nothing and, unlike the iOS operations, logs nothing.
    void JumpAppStore() override {}
    std::string GetYSDKRefreshData() override;
    void SetFloatWindowState(bool isShow) override { SDKCall("setFloatWindowState", {isShow}); }
    void SubmitGameData(const std::string& json) override { SDKCall("submitExtendData", {json}); }
    // `Text` gives "" for a failed call and null for a Java null; `value_or` turns the latter into
    // "" as well.
    std::string GetVersion() override { return Text("getVersionCode", "").value_or(""); }
    void FuKuan(const std::string& data) override { SDKCall("pay", {data}); }
    std::string GetServerConfigData() override { return Text("getServerConfigData", "").value_or(""); }
    /// A failed call raises.
    std::optional<std::string> GetServerVersionURL() override;
    void VerificationPlayerInfo(const std::string& /*host*/) override { IOSOnly(); }
    std::optional<std::string> GetAndroidID() override { return Text("getAndroidID", std::nullopt); }
    // The empty text is passed as a real argument, so this is a call with one parameter, not with
    // none.
    void RestartApplication() override { SDKCall("restartApplication", {""}); }
    void BindPhone() override { SDKCall("showBindPhonePage", {""}); }
    std::string GetPhoneType() override {
        // Logging does not end the call, so a value still has to be returned.
        IOSOnly();
        return "";
    }
    void SendToken(const std::string& token) override { SDKCall("SendToken", {token}); }
    std::optional<std::string> GetPushClientid() override { return Text("getPushClientid", std::nullopt); }
    // False means either that Java said no or that the call failed.
    bool SetPushTags(const std::string& tag) override { return Typed("setPushTags", false, {tag}); }
    void turnOffPush() override { SDKCall("turnOffPush"); }
    void turnOnPush() override { SDKCall("turnOnPush"); }
    bool GetPushTurnedOnState() override { return Typed("getPushTurnedOnState", false); }
    std::optional<std::string> GetDeviceId() override { return Text("getDeviceId", std::nullopt); }
    // The Java name differs from this method's: the answer is whatever "getApplicationName"
    // returns.
    std::optional<std::string> GetPackageName() override { return Text("getApplicationName", std::nullopt); }
    // -1 keeps a failed call apart from a real level of 0.
    int GetBattery() override { return Typed("getBattery", -1); }
    std::optional<std::string> getSystemLanguage() override { return Text("getSystemLanguage", std::nullopt); }
    std::optional<std::string> getSystemVersion() override { return Text("getSystemVersion", std::nullopt); }
    std::optional<std::string> getSystemModel() override { return Text("getSystemModel", std::nullopt); }
    std::optional<std::string> getDeviceBrand() override { return Text("getDeviceBrand", std::nullopt); }
    // The type is spelled out because a plain 0 would make `Typed` deduce int and convert the
    // answer to that.
    std::int64_t systemAvaialbeMemorySize() override { return Typed<std::int64_t>("SystemAvaialbeMemorySize", 0); }
    std::int64_t getProcessMemoryInfo() override { return Typed<std::int64_t>("GetProcessMemoryInfo", 0); }
    std::int64_t getMemoryThreshold() override { return Typed<std::int64_t>("getMemoryThreshold", 0); }
    // A failed call reads as enough memory.
    bool getIsLowMemoryState() override { return Typed("isLowMemory", false); }
    std::int64_t getMemoryLimitResidue() override { return Typed<std::int64_t>("getMemoryLimitResidue", 0); }
    void Transferred(const std::string& uid) override { SDKCall("Transferred", {uid}); }
    int GetVoiceVersion() override { return Typed("getVoiceVersion", 0); }
    void FinishGame() override { SDKCall("finishGame"); }
    void CallOppoGameCenter() override { SDKCall("startGameCenter"); }
    // A failed call gives 0, the `Editor` number, and a configuration made from it makes
    // `QuDaoConstant::isEditorMode` true.
    int GetChannelId() override { return Typed("getChannelId", 0); }
    void CopyTextToClipboard(const std::string& text) override { SDKCall("copyTextToClipboard", {text}); }
    void RestartGame() override { SDKCall("restartGame"); }
    // The two cases differ here: a failed call gives "0", a null from Java gives "".
    std::string GetDefaultLoginServerType() override { return Text("getDefaultLoginServerType", "0").value_or(""); }
    int GetScreenDisplayCutout() override { return Typed("getScreenDisplayCutout", 0); }
    void EnterGame(const std::string& /*roleName*/, int /*server*/) override { IOSOnly(); }
    void CreateRole(const std::string& /*roleName*/, int /*server*/) override { IOSOnly(); }
    std::optional<std::string> GetAppData() override { return Text("getAppData", std::nullopt); }
    void DownloadAPP(const std::string& url, const std::string& newVersion) override {
        SDKCall("downloadAPP", {url, newVersion});
    }
    void QudaoAgreement() override { SDKCall("qudaoAgreement"); }
    void DeleteAccount() override { SDKCall("deleteAccount"); }
    void SetOnLineTime(int todayOnLineTime, int onLineTime) override {
        // Java receives the arguments by position, today's time first.
        SDKCall("SetOnLineTime", {todayOnLineTime, onLineTime});
    }
    void QuDaoSDKCallBack(const std::string& methodName, std::vector<Value> parameters) override {
        // The name goes to Java unchanged. As the call is posted, a result or an error of that
        // method does not come back.
        SDKCall(methodName, std::move(parameters));
    }

    /// Posts the call to the Java side's thread. A failure to post is dropped.
    void SDKCall(const std::string& method, std::vector<Value> arguments = {});

private:
    /// Calls now: the text that Java gives, or `fallback` if the call fails.
    std::optional<std::string> Text(const std::string& method, std::optional<std::string> fallback);
    // Calls now and converts the answer. `fallback` serves a failed call and also fixes the type:
    // false makes it bool, -1 int. The .cpp provides bool, int and std::int64_t.
    template <class T>
    T Typed(const std::string& method, T fallback, std::vector<Value> arguments = {});
    // Logs an error and returns; it does not throw.
    static void IOSOnly();

    // Set once by the constructor and never null afterwards.
    Ref<JavaBridge> jo;
};

}  // namespace qv
