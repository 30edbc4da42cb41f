/*
 * Checks the input pages of the debug window: how sensor events and touches are written as text,
 * that sensors stay off on a machine without them, and that each page under "Infomation/Input"
 * draws enough lit pixels. The text tests call the pages directly with made-up events, while the
 * drawing test walks the real window by toolbar index.
 */
#include <vector>

#include <gmock/gmock.h>

#include "debug/tool/debug_input_panels.h"
#include "debug/tool/debug_tool.h"
#include "engine/device/sensors.h"
#include "engine/image/image.h"
#include "support/render_fixture.h"

namespace qv {
namespace {

TEST(InputPanels, AccelerationEventsPrintTheirVectorAndSecondsJoinedBySemicolons) {
    const auto page = New<DebugAccelerationInputInfomationPanel>();
    EXPECT_EQ(page->GetAccelerationEventsString({}), "");
    const std::vector<engine::AccelerationEvent> events{{{0, -1, 0.25f}, 0.02f}, {{1.5f, 0, 0}, 0.5f}};
    // Vector components get one decimal, so 0.25 prints as 0.2, while the seconds keep the digits
    // they need: 0.02 and 0.5. No separator follows the last event.
    EXPECT_EQ(page->GetAccelerationEventsString(events), "(0.0, -1.0, 0.2), 0.02; (1.5, 0.0, 0.0), 0.5");
}

TEST(InputPanels, TouchesPrintInFivePartsJoinedBySemicolons) {
    const auto page = New<DebugTouchInputInfomationPanel>();
    EXPECT_EQ(page->GetTouchesString({}), "");
    // The first number of each touch, 0 and 1 here, is not printed: both touches show 0 as their
    // fourth part. The position appears twice, as the first and the third part.
    const std::vector<engine::Touch> touches{{0, engine::TouchPhase::Began, {10, 20.25f}, {0, 0}},
                                             {1, engine::TouchPhase::Moved, {300, 40}, {-2.5f, 1}}};
    EXPECT_EQ(page->GetTouchesString(touches),
              "(10.0, 20.2), (0.0, 0.0), (10.0, 20.2), 0, Began; (300.0, 40.0), (-2.5, 1.0), (300.0, 40.0), 0, Moved");
}

TEST(InputPanels, ASensorThisMachineLacksStaysOff) {
    // Switching on a missing sensor raises nothing; the request simply has no effect, which
    // reading the state back shows.
    engine::Sensors::gyroEnabled(true);
    engine::Sensors::compassEnabled(true);
    engine::Sensors::StartLocation();
    EXPECT_FALSE(engine::Sensors::gyroEnabled());
    EXPECT_FALSE(engine::Sensors::compassEnabled());
    EXPECT_EQ(engine::Sensors::locationStatus(), "Stopped");
}

struct InputPagesTest : test::RenderFixture {
    InputPagesTest() : RenderFixture({1136, 640}) { TakeDriverInput(); }
};

TEST_F(InputPagesTest, EveryInputPageDraws) {
    const Ref<DebugTool> tool = DebugTool::OpenOn(*MakeObject("CSDebug"));
    RunFrames();
    tool->minimize(false);
    const auto root = tool->root();
    const auto info = root->GetPanel<GUIPanelGroup>("Infomation");
    const auto input = root->GetPanel<GUIPanelGroup>("Infomation/Input");
    ASSERT_TRUE(info && input);
    // The page must be in the group: for one that is not, the result is the index just past the
    // last page.
    const auto IndexOf = [](const GUIPanelGroup& group, const Ref<GUIPanel>& page) {
        return static_cast<int>(std::find(group.panels().begin(), group.panels().end(), page) - group.panels().begin());
    };
    root->OnToolbarIndex(IndexOf(*root, info));
    info->OnToolbarIndex(IndexOf(*info, input));
    const char* names[] = {"Summary", "Touch", "Location", "Acceleration", "Gyroscope", "Compass"};
    // Stops the test on a mismatch, because the loop below indexes the pages by the number of
    // names.
    ASSERT_EQ(input->panels().size(), std::size(names));
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i) {
        EXPECT_EQ(input->panels()[static_cast<std::size_t>(i)]->panelName, names[i]);
        input->OnToolbarIndex(i);
        const engine::Image shown = Render();
        test::SavePng(shown, std::string("input_") + names[i]);
        int lit = 0;
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                const engine::Color32 pixel = shown.At(x, y);
                // The sum is compared first, and the resulting bool adds 0 or 1.
                lit += pixel.r + pixel.g + pixel.b > 300;
            }
        }
        EXPECT_GT(lit, 4000) << names[i];
    }
}

}  // namespace
}  // namespace qv
