#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/delegate_marks.h"
#include "base/value.h"
#include "platform/login_records.h"

namespace qv {

/// The channel SDK: login, payment, push messages, device and memory queries, and the rest that the publisher's
/// channel offers. There is one instance; what the channel reports arrives through `AndroidSDKCallback`.
class QV_SCRIPT QuDaoInterface : public Object {
public:
    using LoginSucHandler QV_DELEGATE = Callback<void(const Ref<LoginResult>& result)>;
    using LoginMultiSucHandler QV_DELEGATE = Callback<void(const Ref<LoginInfo>& info)>;
    using LoginServerSuc QV_DELEGATE = Callback<void(const Ref<LoginInfo>& info)>;
    using delMovingFile QV_DELEGATE = Callback<void(float percent)>;
    using delDownloadingAPK QV_DELEGATE = Callback<void(float percent)>;
    using delCopySuccess QV_DELEGATE = Callback<void(std::int64_t totalSize)>;

    // Set by the scripts, run by the receivers.
    LoginSucHandler OnLoginSuc;
    LoginMultiSucHandler OnMultiLoginSuc;
    LoginMultiSucHandler OnIOSSDKLoginSuc;
    /// Never run.
    LoginServerSuc OnLoginServerSuc;
    delMovingFile OnMovingFile;
    delDownloadingAPK OnDownloadingAPK;
    delCopySuccess OnCopySuc;

    /// The Android bridge, made on first use and kept for the process. A failure to make it raises, and the next
    /// call tries again.
    QV_PROPERTY static Ref<QuDaoInterface> Instance();
    /// Drops the interface, so that the next `Instance` is made on the Java side current then.
    QV_NATIVE static void Forget();

    /// Empties the seven callbacks (teardown).
    void Clear();

    // What the channel allows. Nothing writes them: they read false, 0 and null.
    QV_PROPERTY int PlatformID() const { return _PlatformID; }
    QV_PROPERTY bool HaveSwitchAccount() const { return _HaveSwitchAccount; }
    QV_PROPERTY bool HaveBindPhone() const { return _HaveBindPhone; }
    QV_PROPERTY bool HaveBindIDCard() const { return _HaveBindIDCard; }
    QV_PROPERTY const std::optional<std::string>& ServerList() const { return _ServerList; }
    QV_PROPERTY int VIPOpenLevel() const { return _VipOpenLevel; }
    QV_PROPERTY const std::optional<std::string>& VipService() const { return _VipService; }
    QV_PROPERTY const std::optional<std::string>& AuditionIP() const { return _AuditionIP; }
    QV_PROPERTY bool NeedVerification() const { return _needVerification; }
    QV_PROPERTY bool OpenVoice() const { return _openVoice; }
    QV_PROPERTY bool HaveFeedbackFun() const { return _haveFeedbackFun; }
    QV_PROPERTY bool HaveSlientLogin() const { return _haveSlientLogin; }
    QV_PROPERTY bool OpenRecharge() const { return _openRecharge; }
    QV_PROPERTY bool AppTongGuo() const { return _AppIsTongGuo; }
    QV_PROPERTY bool IsTongFu() const { return _IsTongFu; }
    QV_PROPERTY bool IsHuanJue() const { return _isHuanJue; }
    QV_PROPERTY bool IsXuanJueXuanGuo() const { return _IsXuanJueXuanGuo; }

    virtual void Login() = 0;
    /// iOS channels only.
    virtual void SlientLogin() = 0;
    virtual void Login(const std::string& info) = 0;
    virtual void LoginServer(const std::string& url) = 0;
    virtual void ChangeAccount() = 0;
    virtual void Logout() = 0;
    virtual void JumpAppStore() = 0;
    /// JSON.
    virtual std::string GetYSDKRefreshData() = 0;
    virtual void SetFloatWindowState(bool isShow) = 0;
    /// The role's data as JSON.
    virtual void SubmitGameData(const std::string& json) = 0;
    virtual std::string GetVersion() = 0;
    /// Starts a purchase with the order's JSON.
    virtual void FuKuan(const std::string& data) = 0;
    virtual std::string GetServerConfigData() = 0;
    virtual std::optional<std::string> GetServerVersionURL() = 0;
    /// iOS channels only.
    virtual void VerificationPlayerInfo(const std::string& host) = 0;
    virtual std::optional<std::string> GetAndroidID() = 0;
    virtual void RestartApplication() = 0;
    virtual void BindPhone() = 0;
    /// iOS channels only.
    virtual std::string GetPhoneType() = 0;
    virtual void SendToken(const std::string& token) = 0;
    virtual std::optional<std::string> GetPushClientid() = 0;
    /// True on success.
    virtual bool SetPushTags(const std::string& tag) = 0;
    virtual void turnOffPush() = 0;
    virtual void turnOnPush() = 0;
    virtual bool GetPushTurnedOnState() = 0;
    virtual std::optional<std::string> GetDeviceId() = 0;
    virtual std::optional<std::string> GetPackageName() = 0;
    virtual int GetBattery() = 0;
    virtual std::optional<std::string> getSystemLanguage() = 0;
    virtual std::optional<std::string> getSystemVersion() = 0;
    virtual std::optional<std::string> getSystemModel() = 0;
    virtual std::optional<std::string> getDeviceBrand() = 0;
    // Memory, in the channel's units.
    virtual std::int64_t systemAvaialbeMemorySize() = 0;
    virtual std::int64_t getProcessMemoryInfo() = 0;
    virtual std::int64_t getMemoryThreshold() = 0;
    virtual bool getIsLowMemoryState() = 0;
    virtual std::int64_t getMemoryLimitResidue() = 0;
    virtual void Transferred(const std::string& uid) = 0;
    virtual int GetVoiceVersion() = 0;
    virtual void FinishGame() = 0;
    virtual void CallOppoGameCenter() = 0;
    virtual int GetChannelId() = 0;
    virtual void CopyTextToClipboard(const std::string& text) = 0;
    virtual void RestartGame() = 0;
    virtual std::string GetDefaultLoginServerType() = 0;
    /// The notch, in the channel's units; above 0 there is one.
    virtual int GetScreenDisplayCutout() = 0;
    /// iOS channels only.
    virtual void EnterGame(const std::string& roleName, int server) = 0;
    /// iOS channels only.
    virtual void CreateRole(const std::string& roleName, int server) = 0;
    /// The application data as JSON; see `AppData`.
    virtual std::optional<std::string> GetAppData() = 0;
    virtual void DownloadAPP(const std::string& url, const std::string& newVersion) = 0;
    virtual void QudaoAgreement() = 0;
    virtual void DeleteAccount() = 0;
    virtual void SetOnLineTime(int todayOnLineTime, int onLineTime) = 0;
    /// Any method of the channel, by name.
    virtual void QuDaoSDKCallBack(const std::string& methodName, std::vector<Value> parameters) = 0;

protected:
    QuDaoInterface() = default;

    int _PlatformID = 0;
    bool _HaveSwitchAccount = false;
    bool _HaveBindPhone = false;
    bool _HaveBindIDCard = false;
    std::optional<std::string> _ServerList;
    int _VipOpenLevel = 0;
    std::optional<std::string> _VipService;
    std::optional<std::string> _AuditionIP;
    bool _needVerification = false;
    bool _openVoice = false;
    bool _haveFeedbackFun = false;
    bool _haveSlientLogin = false;
    bool _openRecharge = false;
    bool _AppIsTongGuo = false;
    bool _IsTongFu = false;
    bool _isHuanJue = false;
    bool _IsXuanJueXuanGuo = false;
};

}  // namespace qv
