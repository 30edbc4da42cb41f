#pragma once

#include <unordered_map>

#include "base/event.h"
#include "base/value.h"
#include "core/singleton.h"

namespace qv {

/// The notifications for the scripts. The host sends those that have a comment, with no data unless it says so.
enum class QV_SCRIPT HEvent {
    None = 0,
    H_OpenNpcFunc = 1,
    /// A direct scene switch is about to load.
    H_UI_Close = 2,
    /// A switch through the empty scene begins, from any scene but the first.
    H_UI_Close2 = 3,
    H_CSNoticesNet2 = 4,
    H_CSNoticesNet3 = 5,
    H_ChangeScene_UI = 6,
    H_CloseAll_UI = 7,
    H_CloseTopPanel = 8,
    H_ClosePanel = 9,
    /// A direct scene switch has loaded.
    H_CSSceneInit = 10,
    /// The scene's root is being prepared.
    H_PreLoading = 11,
    /// A scene has been entered.
    H_StartEnterScene = 12,
    /// Follows `H_UI_Close`.
    H_Destroy = 13,
    /// "MainScene" is loading. The data is 1, or null when coming back from the game.
    Hot_Open_UILoading = 14,
    /// The main scene is being entered. The data is 1, and later 2.
    Hot_Open_EnterGameLoding = 15,
    /// Another scene is being entered.
    Hot_Close_UILoading = 16,
    /// Any scene is being entered.
    Hot_Close_UIDownloading = 17,
    /// The login scene is to show the list of roles.
    Hot_Open_UILoginRolePanel = 18,
    /// The login scene is to show the login.
    Hot_Open_UILogin = 19,
    /// The login scene is to check for updates. The data is a `DownloadUIType`.
    Hot_Open_UIDownloading = 20,
    Hot_Open_HelpPanel = 21,
    /// The data is the battery's level, an `int`.
    Hot_BATTERY_CHANGED = 22,
    /// A heartbeat request has been sent.
    Hot_UpdateStartCheckPing = 23,
    /// The picture of the whole map has loaded.
    Hot_ScaleMapLoadSuccess = 24,
    /// The data is the progress of the application's download, as a text.
    Hot_DownloadAppProgress = 25,
};

/// Carries the host's notifications to the handlers that the scripts register.
class QV_SCRIPT HotHanlderManager final : public Singleton<HotHanlderManager> {
public:
    /// Takes the notification's number and its data.
    using Handler = Callback<void(int, const Value&)>;

    /// A handler is held once: adding it again moves it to the end.
    void AddEvent(HEvent e, const Handler& callBack);
    void RemoveEvent(HEvent e, const Handler& callBack);
    void RemoveAll() { Clear(); }
    void Clear();

    /// Calls the handlers in order. What they add or remove counts from the next notification.
    void SendEvent(HEvent e, const Value& data = {}) const;

private:
    std::unordered_map<HEvent, Event<int, const Value&>> mEvents;
};

}  // namespace qv
