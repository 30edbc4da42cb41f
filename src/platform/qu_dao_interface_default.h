/*
 * Implements the whole channel interface without a Java side: commands have empty bodies and
 * queries return constants, apart from the phone model and the application data. No method here
 * runs one of the inherited callbacks, so a caller that waits for a login or a download report
 * gets none from this class. The object adds no state of its own, and calls may come in any order.
 */
#pragma once

#include "platform/qu_dao_interface.h"

namespace qv {

/// A channel whose every call changes nothing and answers neutrally.
class QV_SCRIPT QuDaoInterfaceDefault final : public QuDaoInterface {
public:
    void Login() override {}
    void SlientLogin() override {}
    void Login(const std::string& /*info*/) override {}
    void LoginServer(const std::string& /*url*/) override {}
    void ChangeAccount() override {}
    void Logout() override {}
    void JumpAppStore() override {}
    // Empty text is also the Android class's answer when there is no data to refresh.
    std::string GetYSDKRefreshData() override { return ""; }
    void SetFloatWindowState(bool /*isShow*/) override {}
    void SubmitGameData(const std::string& /*json*/) override {}
    std::string GetVersion() override { return ""; }
    void FuKuan(const std::string& /*data*/) override {}
    std::string GetServerConfigData() override { return ""; }
    // Null here, not the empty text that the other optional queries give, so callers have to test
    // for both.
    std::optional<std::string> GetServerVersionURL() override { return std::nullopt; }
    void VerificationPlayerInfo(const std::string& /*host*/) override {}
    // Present but empty, whereas the Android class gives null when its call fails.
    std::optional<std::string> GetAndroidID() override { return ""; }
    void RestartApplication() override {}
    void BindPhone() override {}
    std::string GetPhoneType() override { return ""; }
    void SendToken(const std::string& /*token*/) override {}
    std::optional<std::string> GetPushClientid() override { return ""; }
    // Reports success although no tag is stored.
    bool SetPushTags(const std::string& /*tag*/) override { return true; }
    void turnOffPush() override {}
    void turnOnPush() override {}
    // Stays true even after `turnOffPush`, since no state is kept.
    bool GetPushTurnedOnState() override { return true; }
    std::optional<std::string> GetDeviceId() override { return ""; }
    std::optional<std::string> GetPackageName() override { return ""; }
    // The same -1 that the Android class gives when Java cannot be asked, distinct from an empty
    // battery's 0.
    int GetBattery() override { return -1; }
    std::optional<std::string> getSystemLanguage() override { return ""; }
    std::optional<std::string> getSystemVersion() override { return ""; }
    std::optional<std::string> getSystemModel() override;
    std::optional<std::string> getDeviceBrand() override { return ""; }
    std::int64_t systemAvaialbeMemorySize() override { return 0; }
    std::int64_t getProcessMemoryInfo() override { return 0; }
    std::int64_t getMemoryThreshold() override { return 0; }
    bool getIsLowMemoryState() override { return false; }
    std::int64_t getMemoryLimitResidue() override { return 0; }
    void Transferred(const std::string& /*uid*/) override {}
    int GetVoiceVersion() override { return 0; }
    void FinishGame() override {}
    void CallOppoGameCenter() override {}
    // 0 is the `Editor` number in `QuDaoPlatform`.
    int GetChannelId() override { return 0; }
    void CopyTextToClipboard(const std::string& /*text*/) override {}
    void RestartGame() override {}
    std::string GetDefaultLoginServerType() override { return "0"; }
    // Only a value above 0 means a notch, so this says there is none.
    int GetScreenDisplayCutout() override { return 0; }
    void EnterGame(const std::string& /*roleName*/, int /*server*/) override {}
    void CreateRole(const std::string& /*roleName*/, int /*server*/) override {}
    /// The game's name and the package name of a test build come from the settings.
    std::optional<std::string> GetAppData() override;
    void DownloadAPP(const std::string& /*url*/, const std::string& /*newVersion*/) override {}
    void QudaoAgreement() override {}
    void DeleteAccount() override {}
    void SetOnLineTime(int /*todayOnLineTime*/, int /*onLineTime*/) override {}
    // Name and parameters are dropped unread, so an unknown method name goes unnoticed.
    void QuDaoSDKCallBack(const std::string& /*methodName*/, std::vector<Value> /*parameters*/) override {}
};

}  // namespace qv
