/*
 * Receives what the Java side reports and passes it on to the game. `OnFrame` takes the waiting
 * messages and sends each to the scene object that it names; a call for this receiver comes in
 * through `ReceiveMessage`, which looks its name up in `kHandlers`. The handlers then store a
 * value, call a callback of the channel interface or of the scripts, or send an event.
 * `InitCallback` has to run first, because the messages are taken in the frame step of the
 * component that it attaches.
 */
#include "platform/android_sdk_callback.h"

#include <array>
#include <mutex>
#include <utility>

#include "base/error.h"
#include "base/json.h"
#include "base/numbers.h"
#include "core/events/hot_hanlder_manager.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "platform/cs_restart_info.h"
#include "platform/java_bridge.h"
#include "platform/java_receiver.h"
#include "platform/qu_dao_constant.h"
#include "platform/qu_dao_interface.h"
#include "platform/ui_screen_constant.h"

namespace qv {
namespace {

using Handler = void (AndroidSDKCallback::*)(const std::string&);

// The methods that Java calls by name.
constexpr std::array<std::pair<std::string_view, Handler>, 19> kHandlers{{
    {"OnInitSuc", &AndroidSDKCallback::OnInitSuc},
    {"OnLoginSuc", &AndroidSDKCallback::OnLoginSuc},
    {"OnMultiLoginSuc", &AndroidSDKCallback::OnMultiLoginSuc},
    {"OnAndroidLoginSuccess", &AndroidSDKCallback::OnAndroidLoginSuccess},
    {"OnLogoutAccount", &AndroidSDKCallback::OnLogoutAccount},
    {"CopyFileComplete", &AndroidSDKCallback::CopyFileComplete},
    {"GetConfigDataSuc", &AndroidSDKCallback::GetConfigDataSuc},
    {"OnMovingFile", &AndroidSDKCallback::OnMovingFile},
    {"DownLoading", &AndroidSDKCallback::DownLoading},
    {"QuitGame", &AndroidSDKCallback::QuitGame},
    {"ACTION_BATTERY_CHANGED", &AndroidSDKCallback::ACTION_BATTERY_CHANGED},
    {"LoginFormGameCenter", &AndroidSDKCallback::LoginFormGameCenter},
    {"GetOppoSSOID", &AndroidSDKCallback::GetOppoSSOID},
    {"CheckIsVirtual", &AndroidSDKCallback::CheckIsVirtual},
    {"AntiAddictionVerify", &AndroidSDKCallback::AntiAddictionVerify},
    {"DownloadApp", &AndroidSDKCallback::DownloadApp},
    {"QudaoAgreement", &AndroidSDKCallback::QudaoAgreement},
    {"DeleteAccount", &AndroidSDKCallback::DeleteAccount},
    {"ScreenChange", &AndroidSDKCallback::ScreenChange},
}};

// A function-local static is made on first use, so the lock is ready however early `InitCallback`
// is called.
std::mutex& InitLock() {
    static std::mutex lock;
    return lock;
}

/// A JSON object, or null.
Ref<Json> ParseObject(const std::string& text) {
    const Ref<Json> json = Json::TryParse(text);
    // Valid JSON that is not an object, such as a bare number or an array, counts as unusable too,
    // so callers need only test for null.
    return json && json->IsObject() ? json : nullptr;
}

/// "true" or "false" in any case; anything else raises the format error.
bool ParseFlag(const std::string& text) {
    const std::optional<bool> flag = ParseJavaFlag(text);
    if (!flag) throw FormatError("Not a flag.");
    return *flag;
}

}  // namespace

Ref<AndroidSDKCallback> AndroidSDKCallback::InitCallback() {
    // Held over both the look-up and the creation, so that two callers at once cannot each make a
    // receiver.
    const std::lock_guard lock(InitLock());
    if (Ref<AndroidSDKCallback> current = Instance()) return current;
    Ref<engine::SceneObject> object = engine::SceneObject::Find(kObjectName);
    Ref<AndroidSDKCallback> receiver;
    if (object) {
        // An object of that name may already be in the scene, with or without the component; a
        // receiver that it has is reused.
        receiver = object->FindOrAttachComponent<AndroidSDKCallback>();
    } else {
        object = New<engine::SceneObject>(kObjectName);
        object->KeepAcrossScenes();
        receiver = object->AttachComponent<AndroidSDKCallback>();
    }
    // The reference is weak, so this static does not keep the receiver alive.
    instance = receiver;
    return receiver;
}

Ref<AndroidSDKCallback> AndroidSDKCallback::Instance() {
    const Ref<AndroidSDKCallback> current = instance.Lock();
    // A reference held elsewhere can keep the component in memory after it has lost its owner.
    // Such a receiver counts as gone, which lets `InitCallback` make a new one.
    return current && current->Owner() ? current : nullptr;
}

int AndroidSDKCallback::GetSpecialPlatFormID() {
    return QuDaoConstant::platformid();
}

bool AndroidSDKCallback::ReceiveMessage(std::string_view name, const Value& argument) {
    // The table is tried first; a name that it does not settle goes on to the base class.
    return DispatchJavaCall(*this, kHandlers, name, argument) || Component::ReceiveMessage(name, argument);
}

// The Java side's calls arrive here, on the main thread, for whichever receiver they name.
void AndroidSDKCallback::OnFrame() {
    for (const JavaMessage& message : JavaBridge::Current()->TakeMessages()) {
        // A message for an object that is not in the scene is dropped, as it has already been
        // taken from the bridge.
        if (const Ref<engine::SceneObject> target = engine::SceneObject::Find(message.objectName)) {
            // Each message has its own guarded call, so an error in one handler does not cost the
            // messages after it.
            engine::RunLogged([&] { target->SendMessage(message.methodName, message.argument); });
        }
    }
}

// The callbacks are static and would outlive this receiver, so they are emptied here; otherwise
// the next one would call into the old scripts' handlers.
void AndroidSDKCallback::OnDestroyed() {
    mLogoutGameAccout = {};
    mQuitGame = {};
}

void AndroidSDKCallback::DropReferences() {
    mLogoutGameAccout = {};
    mQuitGame = {};
}

void AndroidSDKCallback::OnInitSuc(const std::string& /*text*/) {}

void AndroidSDKCallback::OnLoginSuc(const std::string& json) {
    const Ref<Json> object = ParseObject(json);
    if (!object) return;
    auto result = New<LoginResult>();
    try {
        // A missing member keeps the value that the new result starts with, but a code or flag
        // that raises while it is parsed discards the whole result: nothing is stored and no
        // handler is called.
        if (const auto code = object->FindText("Code")) result->code = Parse<int>(*code);
        result->message = object->FindText("Message");
        result->openUid = object->FindText("OpenUid");
        if (const auto bound = object->FindText("IsBindPhone")) result->isBindPhone = ParseFlag(*bound);
    } catch (const std::exception&) {
        return;
    }
    // Stored before the handler runs, so that the handler already finds this login in the restart
    // information.
    CSRestartInfo::Instance()->LoginResult = result;
    if (const auto& handler = QuDaoInterface::Instance()->OnLoginSuc) handler(result);
}

void AndroidSDKCallback::OnMultiLoginSuc(const std::string& json) {
    const Ref<LoginInfo> info = GetLoginInfo(json);
    if (!info) return;
    CSRestartInfo::Instance()->LoginInfo = info;
    if (const auto& handler = QuDaoInterface::Instance()->OnMultiLoginSuc) handler(info);
}

void AndroidSDKCallback::OnAndroidLoginSuccess(const std::string& json) {
    OnMultiLoginSuc(json);
}

// Null only for text that is not a JSON object. Missing members do not reject the login, so the
// handler has to expect incomplete information.
Ref<LoginInfo> AndroidSDKCallback::GetLoginInfo(const std::string& json) {
    const Ref<Json> object = ParseObject(json);
    if (!object) return nullptr;
    auto info = New<LoginInfo>();
    // The platform's id goes in front of the channel's user id: platform 7 and user "42" give
    // "7:42". Without a "userid" no prefix is written either.
    if (const auto user = object->FindText("userid"))
        info->userId = std::to_string(GetSpecialPlatFormID()) + ":" + *user;
    info->token = object->FindText("Token");
    info->loginType = object->FindText("type");
    info->time = object->FindText("time");
    info->ext = object->FindText("ext");
    info->sign = object->FindText("sign");
    info->gid = object->FindText("gid");
    return info;
}

void AndroidSDKCallback::OnLogoutAccount(const std::string& /*text*/) {
    // Cleared before the scripts are told, so their handler no longer finds the old login there.
    CSRestartInfo::Instance()->Clear();
    if (mLogoutGameAccout) mLogoutGameAccout();
}

void AndroidSDKCallback::CopyFileComplete(const std::string& size) {
    const auto& handler = QuDaoInterface::Instance()->OnCopySuc;
    if (!handler) return;
    if (const auto parsed = TryParse<std::int64_t>(size)) handler(*parsed);
}

void AndroidSDKCallback::GetConfigDataSuc(const std::string& text) {
    ServerConfigData = text;
}

void AndroidSDKCallback::OnMovingFile(const std::string& percent) {
    const auto& handler = QuDaoInterface::Instance()->OnMovingFile;
    if (!handler) return;
    if (const auto parsed = TryParse<float>(percent)) handler(*parsed);
}

void AndroidSDKCallback::DownLoading(const std::string& percent) {
    const auto& handler = QuDaoInterface::Instance()->OnDownloadingAPK;
    if (!handler) return;
    if (const auto parsed = TryParse<float>(percent)) handler(*parsed);
}

void AndroidSDKCallback::QuitGame(const std::string& /*text*/) {
    if (mQuitGame) mQuitGame();
}

void AndroidSDKCallback::ACTION_BATTERY_CHANGED(const std::string& json) {
    const Ref<Json> object = ParseObject(json);
    if (!object) return;
    const auto level = TryParse<int>(object->FindText("intLevel").value_or(""));
    const auto scale = TryParse<int>(object->FindText("intScale").value_or(""));
    // Both numbers have to parse or no event goes out. The event carries the level as reported: 80
    // of 100 is sent as 80.
    if (!level || !scale) return;
    HotHanlderManager::Instance()->SendEvent(HEvent::Hot_BATTERY_CHANGED, *level);
}

void AndroidSDKCallback::LoginFormGameCenter(const std::string& text) {
    // Other text does not clear the flag; once set, it stays set as far as this handler goes.
    if (text == "1") IsLoginFromGameCenter = true;
}

void AndroidSDKCallback::GetOppoSSOID(const std::string& text) {
    // An empty report keeps the id that came before.
    if (!text.empty()) SSOID = text;
}

void AndroidSDKCallback::CheckIsVirtual(const std::string& /*text*/) {}

void AndroidSDKCallback::AntiAddictionVerify(const std::string& text) {
    // Unlike the handlers that skip what they cannot parse, this one stores 0 for it, replacing
    // any earlier verdict.
    QuDaoConstant::over18Flag(TryParse<int>(text).value_or(0));
}

void AndroidSDKCallback::DownloadApp(const std::string& progress) {
    // The progress is passed on as text, unparsed, so listeners to this event receive a string.
    HotHanlderManager::Instance()->SendEvent(HEvent::Hot_DownloadAppProgress, progress);
}

void AndroidSDKCallback::QudaoAgreement(const std::string& /*text*/) {
    QuDaoInterface::Instance()->QudaoAgreement();
}

void AndroidSDKCallback::DeleteAccount(const std::string& /*text*/) {
    QuDaoInterface::Instance()->DeleteAccount();
}

void AndroidSDKCallback::ScreenChange(const std::string& direction) {
    if (const auto parsed = TryParse<int>(direction)) UIScreenConstant::SetScreen(*parsed);
}

// This goes the other way, from the game to the channel, and so has no entry in `kHandlers`.
void AndroidSDKCallback::SetOnLineTime(int todayOnLineTime, int onLineTime) {
    QuDaoInterface::Instance()->SetOnLineTime(todayOnLineTime, onLineTime);
}

}  // namespace qv
