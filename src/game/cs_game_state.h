#pragma once

#include "engine/world/component.h"

namespace qv {

/// The numbers that the game states give as their `State`.
class QV_SCRIPT GameState {
public:
    GameState() = delete;

    static constexpr int EmptyState = 0;
    static constexpr int FirstScene = 1;
    static constexpr int LoginScene = 2;
    static constexpr int MainScene = 3;
};

/// What the update panel is to show; the data of `HEvent::Hot_Open_UIDownloading`.
enum class QV_SCRIPT DownloadUIType { NetError = 0, CheckUpdate = 1, Download = 2, DownApp = 3 };

/// The state that a scene puts the client in. As it is made it becomes `CSGame`'s current state, unless there is no
/// `CSGame` yet.
class QV_SCRIPT CSGameState : public engine::Component {
public:
    QV_PROPERTY virtual int State() const { return mState; }
    /// When it starts.
    virtual void Initialize() {}
    /// When it is destroyed.
    virtual void Destroy() {}

protected:
    void OnCreated() override;
    void OnStarted() override { Initialize(); }
    void OnDestroyed() override { Destroy(); }

private:
    // Never set, so 0.
    int mState = 0;
};

/// The first scene's state. It is made before `CSGame`, so it never becomes the current state.
class QV_SCRIPT CSFirstState final : public CSGameState {
public:
    QV_PROPERTY int State() const override { return GameState::FirstScene; }
};

/// The login scene's state, which opens the panel that the login flow has reached.
class QV_SCRIPT CSLoginState final : public CSGameState {
public:
    QV_PROPERTY int State() const override { return GameState::LoginScene; }
    /// Opens the role list, the login panel or, the first time, the update check.
    void Initialize() override;
    /// Reads the interface bundles' manifest and asks the scripts for the update check.
    static void CheckVersion();
};

class QV_SCRIPT CSMainSceneState final : public CSGameState {
public:
    QV_PROPERTY int State() const override { return GameState::MainScene; }
};

}  // namespace qv
