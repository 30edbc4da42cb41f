/*
 * Turns the messages that the iOS channel sends by method name into changes of the saved login,
 * calls to script handlers and an event. ReceiveMessage looks the name up in the handler table,
 * and the handler gets the argument as text. InitCallback finds or makes the scene object that
 * carries the receiver, and a weak reference remembers it without keeping it alive.
 */
#include "platform/ios_qu_dao_callback.h"

#include <array>
#include <utility>

#include "base/json.h"
#include "core/events/hot_hanlder_manager.h"
#include "engine/world/scene_object.h"
#include "platform/cs_restart_info.h"
#include "platform/java_receiver.h"
#include "platform/qu_dao_constant.h"
#include "platform/qu_dao_interface.h"

namespace qv {
namespace {

using Handler = void (IOSQuDaoCallback::*)(const std::string&);

// A handler must be listed here to be reachable by name; other names go on to the base component.
constexpr std::array<std::pair<std::string_view, Handler>, 5> kHandlers{{
    {"OnQuDaoInitSuc", &IOSQuDaoCallback::OnQuDaoInitSuc},
    {"OnQuDaoLoginSuc", &IOSQuDaoCallback::OnQuDaoLoginSuc},
    {"OnQuDaoLogoutSuc", &IOSQuDaoCallback::OnQuDaoLogoutSuc},
    {"OnQuDaoPaySuc", &IOSQuDaoCallback::OnQuDaoPaySuc},
    {"DownloadApp", &IOSQuDaoCallback::DownloadApp},
}};

/// Absent is false; a value that is no flag is none, and the login it came with is dropped.
std::optional<bool> FlagOf(const Json& object, const std::string& key) {
    const std::optional<std::string> text = object.FindText(key);
    return text ? ParseJavaFlag(*text) : false;
}

}  // namespace

Ref<IOSQuDaoCallback> IOSQuDaoCallback::InitCallback() {
    if (Ref<IOSQuDaoCallback> current = Instance()) return current;
    // An object of that name may already be there without a live receiver, so it is looked up
    // before one is made. Only an object made here is marked to outlive scene changes.
    Ref<engine::SceneObject> object = engine::SceneObject::Find(kObjectName);
    if (!object) {
        object = New<engine::SceneObject>(kObjectName);
        object->KeepAcrossScenes();
    }
    Ref<IOSQuDaoCallback> receiver = object->FindOrAttachComponent<IOSQuDaoCallback>();
    instance = receiver;
    return receiver;
}

Ref<IOSQuDaoCallback> IOSQuDaoCallback::Instance() {
    const Ref<IOSQuDaoCallback> current = instance.Lock();
    // A receiver that something still references but that has no owner any more counts as gone, so
    // InitCallback attaches a new one.
    return current && current->Owner() ? current : nullptr;
}

int IOSQuDaoCallback::GetSpecialPlatFormID() {
    return QuDaoConstant::platformid();
}

bool IOSQuDaoCallback::ReceiveMessage(std::string_view name, const Value& argument) {
    return DispatchJavaCall(*this, kHandlers, name, argument) || Component::ReceiveMessage(name, argument);
}

void IOSQuDaoCallback::OnQuDaoInitSuc(const std::string& /*text*/) {}

void IOSQuDaoCallback::OnQuDaoLoginSuc(const std::string& json) {
    const Ref<Json> object = Json::TryParse(json);
    if (!object || !object->IsObject()) return;
    const std::optional<bool> bound = FlagOf(*object, "IsBindPhone");
    const std::optional<bool> whitePaper = FlagOf(*object, "IsWhitePaper");
    // Both flags are checked before anything is stored, so a rejected message leaves the previous
    // login as it was.
    if (!bound || !whitePaper) return;
    auto info = New<LoginInfo>();
    if (const auto user = object->FindText("UserID"))
        info->userId = std::to_string(GetSpecialPlatFormID()) + ":" + *user;
    info->token = object->FindText("Token");
    info->loginType = object->FindText("type");
    info->ext = object->FindText("ext");
    info->time = object->FindText("Time");
    info->isBindPhone = *bound;
    info->isWhitePaper = *whitePaper;
    // Stored before the handler runs, so that the handler already finds this login in the restart
    // info.
    CSRestartInfo::Instance()->LoginInfo = info;
    if (const auto& handler = QuDaoInterface::Instance()->OnIOSSDKLoginSuc) handler(info);
}

void IOSQuDaoCallback::OnQuDaoLogoutSuc(const std::string& /*text*/) {
    // Emptied first, so that the scripts' logout handler no longer sees the old login.
    CSRestartInfo::Instance()->Clear();
    if (mLogoutGameAccout) mLogoutGameAccout();
}

void IOSQuDaoCallback::OnQuDaoPaySuc(const std::string& /*text*/) {}

void IOSQuDaoCallback::DownloadApp(const std::string& progress) {
    HotHanlderManager::Instance()->SendEvent(HEvent::Hot_DownloadAppProgress, progress);
}

}  // namespace qv
