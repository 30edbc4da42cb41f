/*
 * Tears the running client down and loads the first scene again, as one routine whose frame waits
 * keep the steps apart. The named objects go first, then "GameState", then unreferenced assets and
 * script garbage, and only then does the scene load begin.
 */
#include "game/restart/cs_restart_game_manager.h"

#include <vector>

#include "engine/assets/loaded_assets.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "engine/world/scenes.h"
#include "runtime/script_runtime.h"

namespace qv {
namespace {

// In the order of their destruction. The iOS receiver goes by either name, with or without the brackets.
constexpr std::string_view kPersistentObjects[] = {
    "GameManager", "(IOSQuDaoCallback)",   "IOSQuDaoCallback", "CSDebug",
    "UI Root",     "(AndroidSDKCallback)", "RoutineManager",   "OutLog",
};

}  // namespace

engine::Routine CSRestartGameManager::Restart() {
    co_await engine::NextFrame{};
    // Looked up before anything is destroyed; the reference is kept for the next step, a frame
    // later.
    const Ref<engine::SceneObject> gameState = engine::SceneObject::Find("GameState");
    std::vector<Ref<engine::SceneObject>> found;
    for (const std::string_view name : kPersistentObjects) found.push_back(engine::SceneObject::Find(name));
    for (const Ref<engine::SceneObject>& object : found) engine::Destroy(object);

    co_await engine::NextFrame{};
    engine::Destroy(gameState);

    co_await engine::NextFrame{};
    co_await engine::LoadedAssets::ReleaseUnreferenced();
    co_await engine::NextFrame{};

    runtime::ScriptRuntime::Collect();
    co_await engine::NextFrame{};

    engine::Log::Info("======> EnterToFirstScene");
    const Ref<engine::SceneLoad> load = engine::Scenes::LoadAsync("FirstScene");
    if (!load) co_return;
    // Activation is held for one frame and then released. The wait at the end could not finish
    // while it was held.
    load->AllowActivation(false);
    co_await engine::NextFrame{};
    load->AllowActivation(true);
    co_await load;
}

}  // namespace qv
