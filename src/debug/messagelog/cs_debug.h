#pragma once

#include <string_view>

#include "base/callback.h"
#include "base/message/message.h"
#include "base/value.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv {

class CSDebug_UIDebug;

/// The numbers of the hub's commands.
class QV_SCRIPT DebugPanelCommand {
public:
    DebugPanelCommand() = delete;

    static constexpr int OpenDebugPanel = 0;
    static constexpr int CloseDebugPanel = 1;
    static constexpr int ToggleDebugPanel = 2;
    static constexpr int AddProtocalLog = 3;
    static constexpr int GetSelectedMsg = 4;
    static constexpr int GetSelectedMsgScript = 5;
    static constexpr int CancleSelect = 6;
};

/// The debug command hub on the persistent object "CSDebug": it opens the debug tool window and hands server messages,
/// with independent copies, to the scripts' debug log ("SendCommand" of "UtilityLog").
class QV_SCRIPT CSDebug final : public engine::Component {
public:
    static constexpr std::string_view kObjectName = "CSDebug";
    static constexpr std::string_view kScriptType = "UtilityLog";
    static constexpr std::string_view kScriptMethod = "SendCommand";
    static constexpr int kScriptParameters = 5;

    /// The script method: (command, p1, p2, p3, p4) → object.
    using CommandFunc = Callback<Value(int, const Value&, const Value&, const Value&, const Value&)>;

    /// The debug switch; it outlives a restart.
    static inline bool IsOpenDebug = false;
    /// Only cleared, when the hub goes.
    QV_NATIVE static inline bool UtilityLogInitialized = false;
    /// The bound script method; empty until `InitCommandFunc`, and again once the hub goes.
    QV_NATIVE static inline CommandFunc SendCommandFunc;
    /// Takes the place of the look-up of "SendCommand" in the scripts' "UtilityLog" while it is set.
    QV_NATIVE static inline Callback<CommandFunc()> findSendCommand;
    /// The object of the client's root component (`CSGame`), or null. The root is above this folder, so start-up sets
    /// the hook; while it is empty there is no root.
    QV_NATIVE static inline Callback<Ref<engine::SceneObject>()> gameObject;
    /// "SendCommand" with five parameters of the script class "UtilityLog"; empty when the class lacks it. Raises the
    /// error of the runtime when no domain runs or the scripts have no such class.
    QV_NATIVE static CommandFunc FindScriptSendCommand();

    /// The hub, or null.
    QV_PROPERTY static Ref<CSDebug> Instance();
    /// Finds or makes the hub on "CSDebug" and hooks the connection's protocol log to the message log.
    QV_NATIVE static Ref<CSDebug> InitCallback();
    QV_NATIVE static void InitUtilityLog() {}
    /// Rebinds `SendCommandFunc`; a failed look-up leaves it empty, and the error is raised.
    QV_NATIVE static void InitCommandFunc();

    /// A copy made by encoding the message and parsing it with the scripts' parser of `id`; null when there is no
    /// message or no such parser.
    QV_NATIVE static Ref<IMessage> CloneMessage(int id, const Ref<IMessage>& message);
    /// Needs `IsOpenDebug` and `UtilityLogInitialized`, which nothing sets.
    QV_NATIVE static void AddProtocalLog(int id, const Ref<IMessage>& message, bool serverToClient);

    /// Null unless `UtilityLogInitialized`.
    QV_NATIVE static Value SendCommand(int command, const Value& p1 = {}, const Value& p2 = {}, const Value& p3 = {},
                                       const Value& p4 = {});
    QV_NATIVE static Value SendCommand_Online(int command, const Value& p1 = {}, const Value& p2 = {},
                                              const Value& p3 = {}, const Value& p4 = {});
    /// Null without a hub or for a number outside 0 to 6. Commands 0 to 2 work the message-log window.
    QV_NATIVE static Value SendCommandGUI(int command, const Value& p1, const Value& p2, const Value& p3,
                                          const Value& p4);
    /// Null without a bound method; an error of the method reaches the caller.
    QV_NATIVE static Value SendCommandUtilityLog(int command, const Value& p1, const Value& p2, const Value& p3,
                                                 const Value& p4);

    /// The message-log window's host on the hub's object; null until made, and once destroyed.
    QV_NATIVE Ref<CSDebug_UIDebug> debugPanelGUI() const;
    /// Finds or adds the message-log window's host.
    QV_NATIVE void CreateUIDebugPanelGUI();

    /// Adds a debug tool window, shown, to the hub's object.
    void CreateDebugToolGUI();
    static void OpenDebugToolGUI();

private:
    /// F1 in the editor's and the test builds adds the download-log panel to the game's object, once.
    void OnFrame() override;
    void OnDestroyed() override;

    Weak<CSDebug_UIDebug> mDebugPanelGUI;
};

/// The scripts' switch of the message log, and the entry of the message pump.
class QV_SCRIPT CSDebug_Online {
public:
    CSDebug_Online() = delete;

    QV_PROPERTY static bool IsOpenMsgDebug() { return m_isOpenMsgDebug; }
    /// On binds the script method (an error of the look-up is logged) and toggles the window; off closes it.
    QV_PROPERTY static void IsOpenMsgDebug(bool value);
    QV_NATIVE static void OpenMsgDebugPanel();
    QV_NATIVE static void CloseMsgDebugPanel();
    /// Whether the message-log window takes a tap at `screen`, in pixels from the bottom left: anywhere while it is
    /// shown, since it covers the screen, and on its "+" alone while it is minimised. The game behind the window gets
    /// the tap all the same, so a game asks this before it acts on one.
    static bool IsPointerOverMsgDebug(const engine::Vector2& screen);
    /// While the log is on, sends command 3 with the message and its copy. An error of the scripts' log is logged
    /// and goes no further, so that the message still reaches its handler.
    QV_NATIVE static void AddProtocalLog(int id, const Ref<IMessage>& message, bool serverToClient);
    static void OpenDebugToolGUI();

private:
    static inline bool m_isOpenMsgDebug = false;
};

}  // namespace qv
