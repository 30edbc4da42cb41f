#include <gmock/gmock.h>

#include "engine/assets/built_in_assets.h"
#include "engine/driver/driver.h"
#include "engine/input/input_state.h"
#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "engine/world/scenes.h"
#include "game/restart/cs_start_panel_mgr.h"
#include "platform/java_bridge.h"
#include "platform/qu_dao_interface.h"
#include "resources/update/versions.h"
#include "scene/root/ui_root_cameras.h"
#include "support/render_fixture.h"
#include "widgets/event_camera.h"

namespace qv {
namespace {

/// The Java side: the application data that the repair needs, and a count of the requests to restart.
class Channel final : public JavaBridge {
public:
    int restarts = 0;

    Value Call(const std::string& method, std::span<const Value> /*arguments*/) override {
        if (method == "getAppData") return R"({"packageName":"qv.test","appVersionName":"1.0.0.0"})";
        return {};
    }
    void Post(const std::string& method, std::vector<Value> /*arguments*/) override {
        restarts += method == "restartGame";
    }
    std::vector<JavaMessage> TakeMessages() override { return {}; }
};

bool IsLit(engine::Color32 pixel) {
    return pixel.r + pixel.g + pixel.b > 150;
}

/// The first scene on a screen of the interface's design size, with a package that holds no scripts.
class StartPanelTest : public test::RenderFixture {
protected:
    StartPanelTest() : RenderFixture({1136, 640}) {
        JavaBridge::Current(channel);
        QuDaoInterface::Forget();
        Versions::OnDestroy();
        widgets::EventCamera::currentTouch = New<widgets::EventTouch>();
        engine::InputState::Current() = {};
        world.onInput += [] { engine::InputState::Current().BeginFrame(); };
        world.findScene = engine::BuiltInAssets::FindScene;
        engine::Scenes::Load("FirstScene");
        RunFrames(3);
    }

    /// Where the middle of the object is on the screen.
    static engine::Vector2 OnScreen(const engine::SceneObject& object) {
        const engine::Vector3 at =
            UIRootCameras::InterfaceCamera()->WorldToScreenPoint(object.GetTransform()->Position());
        return {at.x, at.y};
    }

    static int LitAround(const engine::Image& image, engine::Vector2 centre, int halfWidth, int halfHeight) {
        return test::CountPixels(
            image, {centre.x - halfWidth, centre.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight}, IsLit);
    }

    const Ref<Channel> channel = New<Channel>();
};

TEST_F(StartPanelTest, ShowsItsTipsThenARepairButtonThatAPointerClickStarts) {
    const Ref<CSStartPanelMgr> manager = CSStartPanelMgr::Instance();
    ASSERT_TRUE(manager->startPanel());
    const auto tips = manager->startPanel()->GetTransform()->Find("root/CheckingUpdate/Tips")->Owner();
    const auto repair = manager->startPanel()->GetTransform()->Find("root/repair")->Owner();

    engine::Image image = Render();
    EXPECT_GT(LitAround(image, OnScreen(*tips), 100, 20), 100) << "The tips are drawn.";
    EXPECT_EQ(LitAround(image, OnScreen(*repair), 120, 30), 0) << "The button waits.";

    RunFor(6.1);
    image = Render();
    test::SavePng(image, "start_panel_repair");
    const engine::Vector2 button = OnScreen(*repair);
    EXPECT_GT(LitAround(image, button, 120, 30), 2000) << "The button is drawn.";

    // A click beside it does nothing; one on it starts the repair, which restarts the application.
    engine::Driver::Click({button.x + 200, button.y});
    RunFrames(4);
    EXPECT_FALSE(manager->isClickRepair());
    engine::Driver::Click(button);
    RunFrames(4);
    EXPECT_TRUE(manager->isClickRepair());
    ASSERT_TRUE(RunUntil([&] { return channel->restarts > 0; }, 60));
}

}  // namespace
}  // namespace qv
