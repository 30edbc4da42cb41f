#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "base/callback.h"
#include "engine/world/scene_object.h"
#include "engine/world/world.h"
#include "support/captured_log.h"
#include "support/temp_folder.h"

namespace qv::test {

/// A world on the driven clock, with its log captured and its folders, "data", "cache" and "package", made in `home`.
class WorldFixture : public testing::Test {
protected:
    /// The length of a frame, until a test sets `world.Step`.
    static constexpr double kStep = 1.0 / 60;

    WorldFixture();

    /// Shuts the world down while the members of a derived fixture still stand. An override must call it.
    void TearDown() override { world.Shutdown(); }

    void RunFrames(int count = 1);
    /// Runs frames until that much unscaled time has passed.
    void RunFor(double seconds);
    /// Runs frames until the condition holds; false if it still does not after `maxFrames`.
    [[nodiscard]] bool RunUntil(const Callback<bool()>& condition, int maxFrames = 600);

    /// Starts the input afresh and begins its frame at each frame's input step, as the platform does, for a test that
    /// taps and types through `engine::Driver`.
    void TakeDriverInput();

    /// A new object, under `parent` if there is one, with no offset from it.
    static Ref<engine::SceneObject> MakeObject(std::string_view name, const Ref<engine::SceneObject>& parent = nullptr);

    /// A component on a new object of its own.
    template <class T, class... Args>
    static Ref<T> MakeComponent(Args&&... arguments) {
        return MakeObject(TypeOf<T>().Name())->template AttachComponent<T>(std::forward<Args>(arguments)...);
    }

    TempFolder home;
    CapturedLog log;
    engine::World world;
};

}  // namespace qv::test
