/*
 * Sets a world up on folders inside `home` and advances it frame by frame. RunFrames counts
 * frames, RunFor watches the unscaled clock and RunUntil watches a condition. `home` is declared
 * before `world`, so its path exists when the world's settings are built.
 */
#include "support/world_fixture.h"

#include <filesystem>

#include "engine/input/input_state.h"
#include "engine/world/clock.h"

namespace qv::test {
namespace {

// Returns the path so that the folder is made while the world's settings are being filled in.
std::string MakeFolder(std::string path) {
    std::filesystem::create_directory(path);
    return path;
}

}  // namespace

WorldFixture::WorldFixture()
    : world({.step = kStep,
             .persistentFolder = MakeFolder(home / "data"),
             .cacheFolder = MakeFolder(home / "cache"),
             .packageFolder = MakeFolder(home / "package"),
             .version = "1.0.0",
             .preferencesFile = home / "preferences.json"}) {}

void WorldFixture::TakeDriverInput() {
    engine::InputState::Current() = {};
    world.onInput += [] { engine::InputState::Current().BeginFrame(); };
}

void WorldFixture::RunFrames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame();
}

void WorldFixture::RunFor(double seconds) {
    const engine::Clock& clock = engine::Clock::Main();
    const double end = clock.UnscaledNow() + seconds;
    while (!engine::Clock::HasReached(clock.UnscaledNow(), end)) world.RunFrame();
}

bool WorldFixture::RunUntil(const Callback<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        world.RunFrame();
    }
    // One more look, since the last frame may have met the condition.
    return condition();
}

Ref<engine::SceneObject> WorldFixture::MakeObject(std::string_view name, const Ref<engine::SceneObject>& parent) {
    auto object = New<engine::SceneObject>(name);
    if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
    return object;
}

}  // namespace qv::test
