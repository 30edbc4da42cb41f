/*
 * Keeps the program-wide flags and settings in the world's state and spreads notices about
 * pausing, low memory and quitting. A notice goes to the components in the scenes first, then to
 * the static event's listeners. Quitting and restarting merely set flags, so the caller's code
 * runs on.
 */
#include "engine/world/application.h"

#include <atomic>

#include "engine/world/log.h"
#include "engine/world/preferences.h"
#include "engine/world/scene_object.h"
#include "engine/world/world_state.h"

namespace qv::engine {
namespace {

// The program's own, not the world's: it is read after the world is gone.
constinit std::atomic<bool> gRestarting = false;

template <class Notice>
void TellComponents(const Notice& notice) {
    for (const Ref<Component>& component : SceneObject::FindComponentsInScenes(TypeOf<Component>())) {
        // An earlier notice may have run game code, so each reference is tested just before its
        // own call.
        if (component) RunLogged([&] { notice(*component); });
    }
}

}  // namespace

void Application::Quit() {
    WorldState::Get().application.quitting = true;
}

void Application::Restart() {
    // Nothing here sets it back, so it holds until the process ends.
    gRestarting = true;
    Quit();
}

bool Application::IsRestarting() {
    return gRestarting;
}

bool Application::IsQuitting() {
    return WorldState::Get().application.quitting;
}

bool Application::IsPaused() {
    return WorldState::Get().application.paused;
}

const std::string& Application::PersistentFolder() {
    return WorldState::Get().settings.persistentFolder;
}

const std::string& Application::CacheFolder() {
    return WorldState::Get().settings.cacheFolder;
}

const std::string& Application::PackageFolder() {
    return WorldState::Get().settings.packageFolder;
}

const std::string& Application::Version() {
    return WorldState::Get().settings.version;
}

int Application::TargetFrameRate() {
    return WorldState::Get().application.targetFrameRate;
}

void Application::TargetFrameRate(int rate) {
    WorldState::Get().application.targetFrameRate = rate;
}

bool Application::KeepsScreenAwake() {
    return WorldState::Get().application.keepsScreenAwake;
}

void Application::KeepsScreenAwake(bool keep) {
    WorldState::Get().application.keepsScreenAwake = keep;
}

void Application::NotifyPauseChanged(bool paused) {
    // Stored before anyone is told, so `IsPaused` already gives the new value inside the notices.
    // Repeating the same state tells nobody.
    if (std::exchange(WorldState::Get().application.paused, paused) == paused) return;
    TellComponents([&](Component& component) { component.OnPauseChanged(paused); });
    RaiseLogged(onPauseChanged, paused);
    // Comes last, so that preferences changed by the notices are committed too.
    if (paused) Preferences::Commit();
}

void Application::NotifyLowMemory() {
    TellComponents([](Component& component) { component.OnLowMemory(); });
    RaiseLogged(onLowMemory);
}

void Application::NotifyQuitting() {
    // Marked before the notices go out, so a nested call returns at once.
    if (std::exchange(WorldState::Get().application.toldOfQuitting, true)) return;
    // Makes `IsQuitting` true during the notices even if nobody had called `Quit`.
    Quit();
    TellComponents([](Component& component) { component.OnQuitting(); });
    RaiseLogged(onQuitting);
}

}  // namespace qv::engine
