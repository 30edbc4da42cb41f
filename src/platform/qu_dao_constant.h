#pragma once

#include <string>

#include "base/dictionary.h"
#include "base/value.h"

namespace qv {

/// The two forms in which a channel reports a login.
enum class QV_SCRIPT LoginCode { OneParameter = 0, MultiParameter = 1 };

enum class QV_SCRIPT RequestCode { Normal = 0, Special = 1, DirectConnection = 2 };

/// The channel numbers that the channel SDK reports: the editor, the publishers' builds and the test builds.
enum class QV_SCRIPT QuDaoPlatform {
    Editor = 0,
    Publisher1 = 1,
    Publisher2 = 2,
    Publisher3 = 3,
    Publisher4 = 4,
    Publisher5 = 5,
    Publisher6 = 6,
    Publisher7 = 7,
    Publisher8 = 8,
    Publisher10 = 10,
    Test1 = 101,
    Test2 = 102,
    Test3 = 103,
    Test4 = 104,
};

/// What the channel's configuration allows.
class QV_SCRIPT QuDaoConfig final : public Object {
public:
    int platformID = 0;
    LoginCode loginCode = LoginCode::MultiParameter;
    RequestCode requestCode = RequestCode::DirectConnection;
    bool switchAccount = true;
    bool exitAccount = true;
    bool agreement = false;
    bool isBanShu = false;

    /// Takes "loginCode", "requestCode", "switchAccount", "exitAccount", "agreement" and "isBanShu" from a parsed JSON
    /// object by their text forms. A number that does not parse gives the default; only the text "true" is true.
    void SetConfig(const Ref<Dictionary<std::string, Value>>& config);
    void SetConfigLoginCode(int code) { loginCode = static_cast<LoginCode>(code); }
    void SetConfigRequestCode(int code) { requestCode = static_cast<RequestCode>(code); }
    void SetConfigSwitchAccount(const std::string& value) { switchAccount = value == "true"; }
    void SetConfigExitAccount(const std::string& value) { exitAccount = value == "true"; }
    void SetConfigAgreement(const std::string& value) { agreement = value == "true"; }
    void SetBanShu(const std::string& value) { isBanShu = value == "true"; }
};

/// The channel's switches, which only the scripts give meaning to, and its configuration.
class QV_SCRIPT QuDaoConstant {
public:
    QuDaoConstant() = delete;

    static inline bool isOpenVoice = true;
    static inline bool isOpenTranslate = true;
    static inline bool isOpenCheckVersion = false;
    static inline bool isShowAuditServer = false;
    static inline bool ChannelCloseRegister = false;
    static inline bool ShowUpdateTip = true;
    static inline bool isOpenOnlineServer = false;
    /// The adult flag counts only when this is 1.
    static inline int RealNameSystemType = 0;
    static inline bool isOpenInviteCode = false;
    static inline bool isOpen = false;
    static inline int isOpenVipLeve = 0;
    static inline bool isHaveBaoName = false;
    static inline int payCode = 0;
    static inline bool Feedback = true;
    static inline bool OpenChooseCountryOrCarrer = false;
    static inline bool IsOpenDownloadResourceLog = false;
    static inline bool PushIsOpen = true;
    static inline bool isOpenRecharge = true;

    static bool OpenVoice() { return isOpenVoice; }
    static bool OpenTranslate() { return isOpenTranslate; }

    /// Made on first use, with the channel id that the channel SDK gives then (0 if it cannot).
    static Ref<QuDaoConfig> GetPlatformData();
    /// Asks the channel SDK for the channel id again.
    static void SetConfigChannelID();

    /// The channel id of the configuration.
    QV_PROPERTY static int platformid() { return GetPlatformData()->platformID; }
    /// The anti-addiction verdict, which reads 0 unless `RealNameSystemType` is 1.
    QV_PROPERTY static int over18Flag() { return RealNameSystemType == 1 ? mOver18Flag : 0; }
    QV_PROPERTY static void over18Flag(int value) { mOver18Flag = value; }

    /// The editor's and the test builds' channel ids.
    static bool isEditorMode();

private:
    static inline int mOver18Flag = 0;
};

enum class QV_SCRIPT PlatformType { EDITOR = 0, ANDROID = 1, IOS = 2 };

/// What the client is built for. On Linux the device's code paths are the ones that run.
class QV_SCRIPT Platform {
public:
    Platform() = delete;

    static constexpr PlatformType mPlatformType = PlatformType::ANDROID;
    static constexpr bool IsAndroid = true;
    static constexpr bool IsEditor = false;
    static constexpr bool IsIOS = false;
};

/// Device queries that do not go through the channel.
class QV_SCRIPT ToolPhoneStateGet {
public:
    ToolPhoneStateGet() = delete;

    /// The battery's level in percent from the system's file; 0 if it cannot be read.
    static int GetBatteryLevel();
    /// The same from any file; for tests.
    QV_NATIVE static int GetBatteryLevel(const std::string& file);
    /// 0 unreachable, 1 through the mobile network, 2 through a local network.
    static int GetSignal();
};

}  // namespace qv
