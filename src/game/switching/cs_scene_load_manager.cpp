/*
 * Carries out scene switches as routines: announce the change, prepare the map or resources, load,
 * attach the scene's state component and announce the end. The public methods pick the routine;
 * `WaitForRequest` then separates the main scene from the others. The "changing" flag lives in
 * `CSResourceManager`, is raised by the routines and makes `loadScene` and
 * `LoadScenePassEmptyScene` refuse further requests. The current load is shared through `mLoad`.
 */
#include "game/switching/cs_scene_load_manager.h"

#include <string_view>

#include "core/events/hot_hanlder_manager.h"
#include "engine/world/scenes.h"
#include "engine/world/time.h"
#include "game/cs_game.h"
#include "game/cs_game_state.h"
#include "resources/cs_resource_manager.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/root/cs_pre_loading_base.h"
#include "scene/view/cs_scale_map_manager.h"

namespace qv {
namespace {

constexpr std::string_view kMainScene = "MainScene";
constexpr std::string_view kEmptyScene = "EmptyScene";

/// Resources queued by a map change stay this long, in game seconds, in case the new map wants them.
constexpr float kLeftBehindSeconds = 3;

/// The state object of each scene, and the game state it is given.
struct SceneState {
    std::string_view scene;
    std::string_view object;
    // A plain function pointer, so that the constant table below can name a component type for
    // each scene.
    Ref<engine::Component> (*attach)(engine::SceneObject& object);
};

template <class State>
Ref<engine::Component> Attach(engine::SceneObject& object) {
    return object.AttachComponent<State>();
}

constexpr SceneState kSceneStates[] = {
    {"LoginScene", "LoginState", &Attach<CSLoginState>},
    {"MainScene", "MainState", &Attach<CSMainSceneState>},
};

void Raise(HEvent e, const Value& data = {}) {
    HotHanlderManager::Instance()->SendEvent(e, data);
}

bool IsChangingScene() {
    const Ref<CSResourceManager> resources = CSResourceManager::Instance();
    // Without a resource manager there is nowhere to keep the flag, so no switch counts as
    // running.
    return resources && resources->IsChangingScene();
}

void Changing(bool changing) {
    if (const Ref<CSResourceManager> resources = CSResourceManager::Instance()) resources->IsChangingScene(changing);
}

void DestroyAllResource(bool isWithoutChangeScene) {
    if (const Ref<CSResourceManager> resources = CSResourceManager::Instance()) {
        resources->DestroyAllResource(isWithoutChangeScene);
    }
}

}  // namespace

void CSSceneLoadManager::loadScene(const std::string& sceneName, bool) {
    if (IsChangingScene()) return;
    if (sceneName == kMainScene) Raise(HEvent::Hot_Open_UILoading, 1);
    StartRoutine(WaitForRequest(sceneName));
}

void CSSceneLoadManager::loadSceneBackFromGame(const std::string& sceneName, bool) {
    if (sceneName == kMainScene) Raise(HEvent::Hot_Open_UILoading);
    // There is no check of the flag here: the running routines are stopped instead. A flag that
    // the cut switch left raised therefore does not block this one.
    StopAllRoutines();
    StartRoutine(WaitForRequest(sceneName));
}

void CSSceneLoadManager::LoadScenePassEmptyScene(const std::string& sceneName, bool isFirstScene,
                                                 bool isSelectChactorToMainScene) {
    if (IsChangingScene()) return;
    if (!isSelectChactorToMainScene) {
        StartRoutine(ChangeSceneWithoutEmptyScene(sceneName));
    } else {
        StartRoutine(WaitForLoadScenePassEmpty(sceneName, isFirstScene));
    }
}

void CSSceneLoadManager::SceneAddStateComponent(const std::string& sceneName) {
    for (const SceneState& state : kSceneStates) {
        // A scene that the table does not list, such as "EmptyScene", gets no state component.
        if (state.scene != sceneName) continue;
        if (const Ref<engine::SceneObject> object = engine::SceneObject::Find(state.object)) state.attach(*object);
    }
}

void CSSceneLoadManager::InitMapInforBeforeCreateCamera() {
    const Ref<CSPreLoadingBase> root = CSPreLoadingBase::Sington;
    if (root && !root->Camera()) CSTerrainData::InitData();
}

void CSSceneLoadManager::StartLoad(const std::string& sceneName, bool hold) {
    mLoad = engine::Scenes::LoadAsync(sceneName);
    // The load may be null, which is why the routines test `mLoad` before they release it or wait
    // for it.
    if (mLoad && hold) mLoad->AllowActivation(false);
}

// The routines take the name by value, because a reference could outlive the caller's string once
// the routine is suspended.
engine::Routine CSSceneLoadManager::WaitForRequest(std::string sceneName) {
    if (sceneName == kMainScene) {
        co_await EnterToMainScene(sceneName);
    } else {
        co_await EnterToOther(sceneName);
    }
}

engine::Routine CSSceneLoadManager::EnterToMainScene(std::string sceneName) {
    // Leaves before the flag is raised or any event is sent, so this refusal has nothing to undo.
    if (!CSGame::Sington) co_return;
    Changing(true);
    Raise(HEvent::Hot_Close_UIDownloading);
    Raise(HEvent::Hot_Open_EnterGameLoding, 1);
    CSGame::Init();
    CSTerrainData::InitData();
    CSPreLoadingBase::PreLoading(sceneName);
    CSScaleMapManager::Instance()->PreLoadingScaleMap();
    StartLoad(sceneName, true);
    // The scene stays held until the terrain data is there, so it does not activate on a map that
    // is not ready.
    co_await WaitForTerrain();
    if (mLoad) {
        mLoad->AllowActivation(true);
        co_await mLoad;
    }
    co_await engine::NextFrame{};
    // The state object belongs to the new scene, so it can be found only after activation.
    // Attaching also makes the component the current state in `CSGame`.
    SceneAddStateComponent(sceneName);
    // Lowered before the closing events, so a handler of `H_StartEnterScene` may ask for the next
    // switch without being refused.
    Changing(false);
    Raise(HEvent::Hot_Open_EnterGameLoding, 2);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    Raise(HEvent::H_StartEnterScene);
}

// Follows the main scene's path without the terrain steps: the load is held for a single frame,
// not until map data arrives.
engine::Routine CSSceneLoadManager::EnterToOther(std::string sceneName) {
    Changing(true);
    Raise(HEvent::Hot_Close_UIDownloading);
    CSGame::Init();
    CSPreLoadingBase::PreLoading(sceneName);
    StartLoad(sceneName, true);
    co_await engine::NextFrame{};
    if (mLoad) {
        mLoad->AllowActivation(true);
        co_await mLoad;
    }
    Raise(HEvent::Hot_Close_UILoading);
    SceneAddStateComponent(sceneName);
    Changing(false);
    mLoadingScene.clear();
}

engine::Routine CSSceneLoadManager::WaitForLoadScenePassEmpty(std::string sceneName, bool isFirstScene) {
    // Tested before the flag is raised, so a refused repeat leaves the flag as it was.
    if (mLoadingScene == sceneName) co_return;
    Changing(true);
    mLoadingScene = sceneName;
    if (!isFirstScene) {
        DestroyAllResource(false);
        CSGame::Clear();
        Raise(HEvent::H_UI_Close2);
    }
    // The empty scene is not held, as nothing has to be prepared for it.
    StartLoad(std::string(kEmptyScene), false);
    if (mLoad) co_await mLoad;
    co_await engine::EndOfFrame{};
    // The second half runs as a routine of its own and this one ends. The flag stays raised across
    // the hand-over, and the second half lowers it when it completes.
    StartRoutine(WaitForRequest(sceneName));
}

// Rebuilds the map without any scene load. The new map's geometry is computed first, then the old
// content is released and the scripts are told to tear down. Unlike in `EnterToMainScene`,
// `CSGame::Init` comes only after the terrain wait, because `CSGame::Clear` has run in between.
engine::Routine CSSceneLoadManager::ChangeSceneWithoutEmptyScene(std::string sceneName) {
    Changing(true);
    CSTerrainData::InitData();
    CSScaleMapManager::Instance()->PreLoadingScaleMap();
    DestroyAllResource(true);
    CSGame::Clear();
    Raise(HEvent::H_UI_Close);
    Raise(HEvent::H_Destroy);
    // This frame separates the teardown events above from the scripts' new set-up below.
    co_await engine::NextFrame{};
    Raise(HEvent::H_CSSceneInit);
    CSPreLoadingBase::PreLoading(sceneName);
    co_await WaitForTerrain();
    CSGame::Init();
    Changing(false);
    if (const Ref<CSResourceManager> resources = CSResourceManager::Instance()) {
        // Counted from the end of the change, not its start: a map ready at 100 seconds sets the
        // time to 103.
        resources->nextDestroyTime = engine::Time::Now() + kLeftBehindSeconds;
    }
    Raise(HEvent::H_StartEnterScene);
}

// No time limit: the switch waits for as long as the scene root takes.
engine::Routine CSSceneLoadManager::WaitForTerrain() {
    while (!CSScaleMapManager::IsTerrainDataLoaded()) co_await engine::NextFrame{};
}

}  // namespace qv
