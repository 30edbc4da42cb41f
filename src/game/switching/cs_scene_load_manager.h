#pragma once

#include <string>

#include "core/cs_game_mgr_base.h"
#include "engine/world/routine.h"

namespace qv {

namespace engine {
class SceneLoad;
}

/// Moves the client between "LoginScene", "MainScene" and "EmptyScene", and re-enters the main scene's map in place
/// at a map change. Each switch is a routine on the manager's own object, with the scripts' loading notifications
/// on the way; while one runs, the resource manager says that the scene is changing and further switches are refused.
class QV_SCRIPT CSSceneLoadManager final : public CSGameMgrBase<CSSceneLoadManager> {
public:
    /// Clearing the managers never removes this one.
    QV_PROPERTY bool IsDonotDestroy() const override { return true; }

    /// The scene load started last; its activation is held and released by the switches.
    QV_PROPERTY const Ref<engine::SceneLoad>& mAsync() const { return mLoad; }
    /// The target of the last switch through "EmptyScene". It stays until a switch into another scene than the main
    /// one has completed, so until then a second switch to the same scene is refused.
    QV_PROPERTY const std::string& mLoadingSceneName() const { return mLoadingScene; }

    /// Changes nothing while a switch runs. `isToRoleListPanel` changes nothing.
    void loadScene(const std::string& sceneName, bool isToRoleListPanel);
    /// Cuts a running switch short and starts this one. `isToRoleListPanel` changes nothing.
    void loadSceneBackFromGame(const std::string& sceneName, bool isToRoleListPanel);
    /// Changes nothing while a switch runs. Without `isSelectChactorToMainScene` it is a map change: the main scene
    /// stays and its map is rebuilt. Otherwise the switch passes through "EmptyScene", and unless `isFirstScene` it
    /// first releases the scene's resources.
    void LoadScenePassEmptyScene(const std::string& sceneName, bool isFirstScene, bool isSelectChactorToMainScene);
    /// Flags stay as the cut switch left them.
    void StopPassWithoutEmpty() { StopAllRoutines(); }

    /// Gives the state object of "LoginScene" or "MainScene", when the scene has one, its game-state component.
    void SceneAddStateComponent(const std::string& sceneName);
    /// Recomputes the map's geometry while the scene root is there and still has no camera.
    void InitMapInforBeforeCreateCamera();

private:
    engine::Routine WaitForRequest(std::string sceneName);
    engine::Routine EnterToMainScene(std::string sceneName);
    engine::Routine EnterToOther(std::string sceneName);
    engine::Routine WaitForLoadScenePassEmpty(std::string sceneName, bool isFirstScene);
    engine::Routine ChangeSceneWithoutEmptyScene(std::string sceneName);
    engine::Routine WaitForTerrain();

    /// Starts loading the scene and keeps it in `mAsync`, held unless `hold` is false.
    void StartLoad(const std::string& sceneName, bool hold);

    Ref<engine::SceneLoad> mLoad;
    std::string mLoadingScene;
};

}  // namespace qv
