#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/component.h"

namespace qv {

namespace runtime {
class ScriptAssembly;
}  // namespace runtime

class CSGameState;
class IStaticMethod;
class MainEventHanlderManager;

/// The client's root component, on the persistent object "GameState". It loads the scripts from the start-up bundle,
/// drives the client each frame, keeps the game states, brackets scene switches, and at its end tears the native state
/// down and stops the scripts' domain.
///
/// Each frame, in this order: voice chat, the network (messages, then the avatar controllers), `CSTimer`, `Timer`, the
/// scripts' "Update", and the per-second callback.
class QV_SCRIPT CSGame final : public engine::Component {
public:
    // Connects the lower folders' hooks (game/folder_hooks.h) as soon as the root exists, even on an inactive object.
    CSGame();

    /// The instance; null before start-up and from teardown on.
    static inline Ref<CSGame> Sington;
    /// Its registrations on the Event dispatcher, which the scripts use; dropped at teardown.
    QV_PROPERTY static const Ref<MainEventHanlderManager>& MainEventHandler();

    /// The switch of the logging facade, from the start-up component.
    bool IsDebugLog = true;
    /// The debug hub's switch (`CSDebug::IsOpenDebug`).
    QV_PROPERTY bool IsOpenDebug() const;
    QV_PROPERTY void IsOpenDebug(bool value);
    /// Load resources from the local folder.
    bool isLoadLocalRes = false;
    QV_PROPERTY bool IsLoadLocalRes() const { return isLoadLocalRes; }
    QV_PROPERTY void IsLoadLocalRes(bool value) { isLoadLocalRes = value; }

    /// Null until the login scene's state.
    QV_PROPERTY const Ref<CSGameState>& CurrentState() const { return mCurrentState; }
    QV_PROPERTY void CurrentState(const Ref<CSGameState>& state) { mCurrentState = state; }
    QV_PROPERTY const Ref<CSGameState>& LastState() const { return mLastState; }
    QV_PROPERTY void LastState(const Ref<CSGameState>& state) { mLastState = state; }
    /// The current state becomes the last.
    void GameStateEnter(const Ref<CSGameState>& gs);

    /// The pool release factor of the dynamic settings; 1 without them.
    QV_PROPERTY float GetPoolRealseApseat() const;
    /// False without dynamic settings.
    QV_PROPERTY bool IsLowMemory() const;
    /// A slot for the scripts, which the host does not use.
    Action CompleteCall;

    // Handles on the scripts' `HotMain`; null until the assembly is loaded and from teardown on.
    QV_NATIVE Ref<IStaticMethod> mInIt;
    QV_NATIVE Ref<IStaticMethod> mOnDestroy;
    /// Never run by the host; for the scripts.
    Ref<IStaticMethod> mReset;
    QV_NATIVE Ref<IStaticMethod> mMonitorEvent;
    QV_NATIVE Ref<IStaticMethod> mHotMainUpdate;

    /// Run once for each second of scaled time that the frames add up, at most once a frame.
    QV_PROPERTY const Action& PerSecondCallBack() const { return mPerSecondCallBack; }
    QV_PROPERTY void PerSecondCallBack(const Action& callback) { mPerSecondCallBack = callback; }

    // The login flow's flags: the scripts set them, the login state reads and clears them.
    int mCurState = 0;
    bool IsToRoleListPanel = false;
    bool IsFirstTo = false;
    bool IsFirstShowUI = false;

    /// After `delay` seconds of scaled time, each call in a routine of its own.
    void DelayRun(const Action& a, float delay);
    /// At once for a count of 0 or less, else after that many frames.
    void DelayRunNextFewFrame(const Action& a, int frameNum);

    /// Before a scene switch: destroys the managers of one scene.
    static void Clear();
    /// After a scene switch: makes the managers that are missing.
    static void Init();

    /// Whether the scripts' last start failed: the start-up bundle was refused or gave no assembly, or the assembly
    /// did not load or has no `HotMain`. An `InIt` that raises has started them. The program's run then fails.
    QV_NATIVE static inline bool startFailed = false;

    /// The routine that loads the scripts and starts them.
    engine::Routine LoadHotFixAssembly();
    /// Starts that routine. Start-up does so itself, and never calls this.
    void InitAppdomain();

private:
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void DropReferences() override;

    void InitCSGame();
    /// Loads the assembly and takes the handles on its entry points. False, and a line in the log, if it has none.
    bool StartScripts(std::vector<std::uint8_t> bytes);
    static bool HasEntryClass(runtime::ScriptAssembly& assembly);
    bool RunInIt();
    void SetNativeHooks();
    static void ClearMainProjectData();
    void DisposeAppdomain();

    engine::Routine RunAfter(Action a, float delay);
    engine::Routine RunAfterFrames(Action a, int frameNum);

    Ref<CSGameState> mLastState;
    Ref<CSGameState> mCurrentState;
    /// The assembly's bytes, kept until teardown.
    std::vector<std::uint8_t> mDllStream;
    Action mPerSecondCallBack;
    /// Whether this start-up made the domain, and so stops it.
    bool mOwnsDomain = false;
    float deltaTime = 0;
};

}  // namespace qv
