#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "engine/world/component.h"

namespace qv {

class LoginInfo;

/// Where the channel's Java side reports: logins and logouts, progress, the battery, anti-addiction and the screen.
/// It lives on the persistent object "(AndroidSDKCallback)", and Java calls its methods by name with one text.
/// What does not parse changes nothing; nothing of it raises into the frame.
class QV_SCRIPT AndroidSDKCallback final : public engine::Component {
public:
    QV_NATIVE static constexpr const char* kObjectName = "(AndroidSDKCallback)";

    /// Set by the scripts; a new receiver starts without them.
    static inline Action mLogoutGameAccout;
    static inline Action mQuitGame;

    /// Finds or makes the receiver and its object, which outlives scene loads.
    static Ref<AndroidSDKCallback> InitCallback();
    /// Null before `InitCallback`.
    QV_PROPERTY static Ref<AndroidSDKCallback> Instance();

    std::optional<std::string> ServerConfigData;
    bool IsLoginFromGameCenter = false;
    std::string SSOID;

    static int GetSpecialPlatFormID();

    void OnInitSuc(const std::string& text);
    void OnLoginSuc(const std::string& json);
    void OnMultiLoginSuc(const std::string& json);
    void OnAndroidLoginSuccess(const std::string& json);
    void OnLogoutAccount(const std::string& text);
    void CopyFileComplete(const std::string& size);
    void GetConfigDataSuc(const std::string& text);
    void OnMovingFile(const std::string& percent);
    void DownLoading(const std::string& percent);
    void QuitGame(const std::string& text);
    void ACTION_BATTERY_CHANGED(const std::string& json);
    void LoginFormGameCenter(const std::string& text);
    void GetOppoSSOID(const std::string& text);
    void CheckIsVirtual(const std::string& text);
    void AntiAddictionVerify(const std::string& text);
    void DownloadApp(const std::string& progress);
    void QudaoAgreement(const std::string& text);
    void DeleteAccount(const std::string& text);
    void ScreenChange(const std::string& direction);
    void SetOnLineTime(int todayOnLineTime, int onLineTime);

    QV_NATIVE bool ReceiveMessage(std::string_view name, const Value& argument) override;

private:
    void OnFrame() override;
    void OnDestroyed() override;
    void DropReferences() override;

    static Ref<LoginInfo> GetLoginInfo(const std::string& json);

    static inline Weak<AndroidSDKCallback> instance;
};

}  // namespace qv
