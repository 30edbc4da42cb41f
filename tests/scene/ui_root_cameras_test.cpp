/*
 * Checks that the cameras made by UIRootCameras::Ensure both draw the interface and pass it the
 * pointer when no world camera exists. Each test calls Ensure first, since it then looks up "UI
 * Root" by name, and hangs an object on the interface layer beneath it.
 */
#include "scene/root/ui_root_cameras.h"

#include "engine/driver/driver.h"
#include "engine/input/box_collider.h"
#include "engine/input/input_state.h"
#include "engine/world/scene_object.h"
#include "support/render_fixture.h"
#include "widgets/button.h"

namespace qv::test {
namespace {

using UIRootCamerasTest = RenderFixture;

// Before a map's world camera exists, as on the start panel and the loading screens.
TEST_F(UIRootCamerasTest, WithNoWorldYetTheInterfaceShows) {
    UIRootCameras::Ensure();
    const Ref<engine::Camera> interface = UIRootCameras::InterfaceCamera();
    ASSERT_TRUE(interface);
    // Centred on the root and small, so that it covers the middle pixel (32, 32) but leaves the
    // corner (2, 2) to the background.
    const auto panel = MakeQuad({-8, -8, 16, 16}, Plain(engine::Color::Red()));
    panel->Owner()->Layer(engine::SceneObject::kUiLayer);
    panel->GetTransform()->SetParent(engine::SceneObject::Find("UI Root")->GetTransform(), false);

    const engine::Image frame = Render();
    EXPECT_THAT(frame.At(32, 32), IsColor({255, 0, 0}));
    EXPECT_THAT(frame.At(2, 2), IsColor({0, 0, 0})) << "the base camera clears to black";

    UIRootCameras::Ensure();
    EXPECT_EQ(UIRootCameras::BaseCamera()->stack->Count(), 1) << "furnishing again adds no second copy";
}

// A game's buttons under "UI Root" take clicks without the game adding anything to the root's cameras.
TEST_F(UIRootCamerasTest, TheInterfaceTakesThePointer) {
    engine::InputState::Current() = {};
    world.onInput += [] { engine::InputState::Current().BeginFrame(); };
    UIRootCameras::Ensure();
    const auto object = New<engine::SceneObject>("Button");
    object->Layer(engine::SceneObject::kUiLayer);
    object->GetTransform()->SetParent(engine::SceneObject::Find("UI Root")->GetTransform(), false);
    // Far larger than the view, so the click hits whatever scale the root has.
    object->AttachComponent<engine::BoxCollider>()->size = engine::Vector3(10000, 10000, 1);
    const auto button = object->AttachComponent<widgets::Button>();
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    RunFrames();

    engine::Driver::Click({32, 32});
    // More frames than one, so that a click reported again on a later frame would push the count
    // past 1.
    RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace qv::test
