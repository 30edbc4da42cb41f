/*
 * Routes debug commands from the game to the message-log window and to a method of the scripts. A
 * server message enters at CSDebug_Online::AddProtocalLog, is copied, and goes through
 * SendCommandGUI to the bound script method; the window is then refreshed. Window commands stop at
 * SendCommandGUI and never reach the scripts. InitCallback has to have made the hub first, and
 * switching the log on binds the method. The hub pointer, the switches and the binding are static,
 * so they are shared by all callers.
 */
#include "debug/messagelog/cs_debug.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "base/numbers.h"
#include "debug/gm/gm_text_panels.h"
#include "debug/messagelog/cs_debug_ui_debug.h"
#include "debug/tool/debug_tool.h"
#include "engine/input/input.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "network/cs_network.h"
#include "network/net_info_msg.h"
#include "platform/qu_dao_constant.h"
#include "runtime/script_method.h"

namespace qv {

namespace {

// Weak, so this pointer does not keep the hub alive; its scene object decides how long it lives.
Weak<CSDebug> instance;

}  // namespace

Ref<CSDebug> CSDebug::Instance() {
    return instance ? instance.Lock() : nullptr;
}

Ref<CSDebug> CSDebug::InitCallback() {
    // Set before the early returns, so a repeated call also puts the hook back.
    CSNetwork::addProtocolLog = &CSDebug_Online::AddProtocalLog;
    if (instance) return instance.Lock();
    // An object already bearing the name is used as it is: with no CSDebug on it, the result is
    // null and no second object is made.
    if (const Ref<engine::SceneObject> found = engine::SceneObject::Find(kObjectName)) {
        Ref<CSDebug> hub = found->FindComponent<CSDebug>();
        instance = hub;
        return hub;
    }
    const auto object = New<engine::SceneObject>(kObjectName);
    object->KeepAcrossScenes();
    Ref<CSDebug> hub = object->AttachComponent<CSDebug>();
    instance = hub;
    return hub;
}

CSDebug::CommandFunc CSDebug::FindScriptSendCommand() {
    const runtime::ScriptMethod method =
        runtime::ScriptMethod::FindStatic(kScriptType, kScriptMethod, kScriptParameters);
    if (method.IsEmpty()) return {};
    // Holds the method by value, because the callback outlives this function. The command number
    // becomes the first of the five arguments that kScriptParameters asks for.
    return [method](int command, const Value& p1, const Value& p2, const Value& p3, const Value& p4) {
        const Value arguments[] = {command, p1, p2, p3, p4};
        return method.Invoke(arguments);
    };
}

void CSDebug::InitCommandFunc() {
    // Emptied first, so that a look-up that throws cannot leave the earlier binding in use.
    SendCommandFunc = nullptr;
    SendCommandFunc = findSendCommand ? findSendCommand() : FindScriptSendCommand();
}

Ref<IMessage> CSDebug::CloneMessage(int id, const Ref<IMessage>& message) {
    if (!message) return nullptr;
    const Ref<MessageParser> parser = HotNetInfoMsg::GetMessageParser(id);
    if (!parser) return nullptr;
    // Going through the encoded bytes shares nothing with the original, so later changes to the
    // message do not alter the logged copy.
    return parser->ParseFrom(Encode(*message));
}

void CSDebug::AddProtocalLog(int id, const Ref<IMessage>& message, bool serverToClient) {
    if (!IsOpenDebug || !UtilityLogInitialized) return;
    SendCommand(DebugPanelCommand::AddProtocalLog, id, message, serverToClient, CloneMessage(id, message));
}

Value CSDebug::SendCommand(int command, const Value& p1, const Value& p2, const Value& p3, const Value& p4) {
    if (!UtilityLogInitialized) return {};
    return SendCommandGUI(command, p1, p2, p3, p4);
}

// Unlike SendCommand, this does not depend on UtilityLogInitialized, so the online log works while
// that flag is off.
Value CSDebug::SendCommand_Online(int command, const Value& p1, const Value& p2, const Value& p3, const Value& p4) {
    return SendCommandGUI(command, p1, p2, p3, p4);
}

Value CSDebug::SendCommandGUI(int command, const Value& p1, const Value& p2, const Value& p3, const Value& p4) {
    const Ref<CSDebug> hub = Instance();
    // The range test relies on OpenDebugPanel being the lowest number and CancleSelect the
    // highest; a command added outside them would be dropped here.
    if (!hub || command < DebugPanelCommand::OpenDebugPanel || command > DebugPanelCommand::CancleSelect) return {};
    const Ref<CSDebug_UIDebug> host = hub->debugPanelGUI();
    switch (command) {
        case DebugPanelCommand::OpenDebugPanel:
        case DebugPanelCommand::ToggleDebugPanel:
            // A new window comes up shown once the next GUI event has built it.
            if (!host) {
                hub->CreateUIDebugPanelGUI();
            } else if (command == DebugPanelCommand::OpenDebugPanel) {
                host->OpenDebugPanel();
            } else {
                host->ToggleDebugPanel();
            }
            return {};
        case DebugPanelCommand::CloseDebugPanel:
            if (host) host->CloseDebugPanel();
            return {};
        default: break;
    }
    Value result = SendCommandUtilityLog(command, p1, p2, p3, p4);
    // The script's call may have closed the window.
    const Ref<CSDebug_UIDebug> after = hub->debugPanelGUI();
    // A null answer to an added message leaves the window unmarked. Clearing the selection updates
    // it whatever the script returned.
    if (command == DebugPanelCommand::AddProtocalLog && !result.IsNull() && after) after->MarkMsgDirty();
    if (command == DebugPanelCommand::CancleSelect && after) after->UpdateMsg();
    return result;
}

Ref<CSDebug_UIDebug> CSDebug::debugPanelGUI() const {
    // Locking on each call gives null once the window's host is destroyed, so callers test the
    // result rather than keep it.
    return mDebugPanelGUI.Lock();
}

void CSDebug::CreateUIDebugPanelGUI() {
    mDebugPanelGUI = Owner()->FindOrAttachComponent<CSDebug_UIDebug>();
}

Value CSDebug::SendCommandUtilityLog(int command, const Value& p1, const Value& p2, const Value& p3, const Value& p4) {
    // After a restart, or when the scripts lack the method, there is nothing to call.
    if (!SendCommandFunc) return {};
    return SendCommandFunc(command, p1, p2, p3, p4);
}

void CSDebug::CreateDebugToolGUI() {
    DebugTool::OpenOn(*Owner());
}

void CSDebug::OpenDebugToolGUI() {
    if (const Ref<CSDebug> hub = Instance()) hub->CreateDebugToolGUI();
}

void CSDebug::OnFrame() {
    if (!engine::Input::WasKeyPressed(engine::Key::F1) || !QuDaoConstant::isEditorMode()) return;
    const Ref<engine::SceneObject> game = gameObject ? gameObject() : nullptr;
    // The look-up for an existing panel keeps repeated presses of F1 from stacking several on the
    // object.
    if (!game || game->FindComponent<GM_DownLoadResLogPanel>()) return;
    game->AttachComponent<GM_DownLoadResLogPanel>();
}

void CSDebug::OnDestroyed() {
    // Only the current hub clears the pointer, so a hub that is not the registered one leaves it
    // alone. The flag and the binding below are reset in either case.
    if (instance.Lock().Get() == this) instance = nullptr;
    UtilityLogInitialized = false;
    SendCommandFunc = nullptr;
}

void CSDebug_Online::IsOpenMsgDebug(bool value) {
    // Stored before the binding is tried, so a failed look-up still leaves the log on and the
    // window command is still sent. Setting true twice binds again and sends a second toggle.
    m_isOpenMsgDebug = value;
    if (value) {
        try {
            CSDebug::InitCommandFunc();
        } catch (const std::exception& error) {
            // The log stays on; with no method its commands answer nothing.
            engine::Log::Exception(error);
        }
        OpenMsgDebugPanel();
    } else {
        CloseMsgDebugPanel();
    }
}

void CSDebug_Online::OpenMsgDebugPanel() {
    CSDebug::SendCommand_Online(DebugPanelCommand::ToggleDebugPanel);
}

void CSDebug_Online::CloseMsgDebugPanel() {
    CSDebug::SendCommand_Online(DebugPanelCommand::CloseDebugPanel);
}

bool CSDebug_Online::IsPointerOverMsgDebug(const engine::Vector2& screen) {
    const Ref<CSDebug> hub = CSDebug::Instance();
    const Ref<CSDebug_UIDebug> host = hub ? hub->debugPanelGUI() : nullptr;
    const Ref<DebugPanel> panel = host ? host->debugPanel() : nullptr;
    const Ref<UIDebug::Stage> stage = host ? host->stage() : nullptr;
    // A hidden stage takes no taps, even if the panel still counts as shown.
    if (!panel || !stage || !stage->visible()) return false;
    if (panel->isShow) return true;
    const std::vector<Ref<UIDebug::DisplayObject>> path = stage->HitPath(Truncate(screen.x), Truncate(screen.y));
    // The button counts wherever it stands on the hit path, so a hit on something listed along
    // with it is accepted too.
    return std::find(path.begin(), path.end(), panel->showBtn) != path.end();
}

void CSDebug_Online::AddProtocalLog(int id, const Ref<IMessage>& message, bool serverToClient) {
    if (!m_isOpenMsgDebug) return;
    try {
        // The copy is made inside the try as well, so a message that fails to encode or parse is
        // logged like an error of the script.
        CSDebug::SendCommand_Online(DebugPanelCommand::AddProtocalLog, id, message, serverToClient,
                                    CSDebug::CloneMessage(id, message));
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
    }
}

void CSDebug_Online::OpenDebugToolGUI() {
    CSDebug::OpenDebugToolGUI();
}

}  // namespace qv
