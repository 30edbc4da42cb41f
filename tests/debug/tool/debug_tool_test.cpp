#include "debug/tool/debug_tool.h"

#include <limits>

#include <gmock/gmock.h>

#include "base/file.h"
#include "debug/tool/debug_console_panel.h"
#include "debug/tool/debug_object_profiler_panel.h"
#include "debug/tool/gui_panel.h"
#include "engine/device/system_info.h"
#include "engine/driver/driver.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "engine/world/preferences.h"
#include "support/render_fixture.h"
#include "support/tapped.h"
#include "widgets/event_camera.h"

namespace qv {
namespace {

using engine::Color32;
using engine::Driver;
using engine::Gui;
using engine::Image;
using engine::Log;
using engine::Vector2;
using test::CountPixels;

bool IsRed(Color32 pixel) {
    return pixel.r > 150 && pixel.g < 80 && pixel.b < 80;
}

bool IsYellow(Color32 pixel) {
    return pixel.r > 150 && pixel.g > 150 && pixel.b < 80;
}

bool IsLit(Color32 pixel) {
    return pixel.r + pixel.g + pixel.b > 60;
}

// A screen of 1136 x 640 pixels, so a GUI unit is 640 / 720 of a pixel.
struct DebugToolTest : test::RenderFixture {
    DebugToolTest() : RenderFixture({1136, 640}) { TakeDriverInput(); }

    Ref<DebugTool> Open() {
        Ref<DebugTool> tool = DebugTool::OpenOn(*MakeObject("CSDebug"));
        RunFrames();
        return tool;
    }

    // Screen points are from the bottom left; GUI units from the top left.
    static Vector2 ScreenPointOf(Vector2 units) {
        const float scale = DebugTool::windowScale();
        return {units.x * scale, static_cast<float>(engine::Screen::Height()) - units.y * scale};
    }

    // Frame pixels are y up; an area of GUI units becomes the pixels it covers.
    static engine::Rect PixelsOf(const engine::Rect& units) {
        const float scale = DebugTool::windowScale();
        return {units.x * scale, static_cast<float>(engine::Screen::Height()) - units.YMax() * scale,
                units.width * scale, units.height * scale};
    }
};

TEST_F(DebugToolTest, TheIconAndTheConsoleDrawWithChineseTextAndTheIconTakesTheConsolesColour) {
    const Ref<DebugTool> tool = Open();
    const Image plain = Render();
    test::SavePng(plain, "debug_tool_icon");
    const engine::Rect icon = PixelsOf(tool->iconRect());
    EXPECT_GT(CountPixels(plain, icon, IsLit), 500);
    EXPECT_EQ(CountPixels(plain, {icon.XMax() + 20, 0, 300, 300}, IsLit), 0);

    Log::Warning("注意：背包已满");
    RunFrames();
    EXPECT_GT(CountPixels(Render(), icon, IsYellow), 100);
    // From one place, so with one stack.
    for (int repeat = 0; repeat < 3; ++repeat) Log::Error("错误：找不到地图 map_01");
    const Image red = Render();
    test::SavePng(red, "debug_tool_icon_red");
    EXPECT_GT(CountPixels(red, icon, IsRed), 100);

    tool->minimize(false);
    RunFrames();
    tool->console()->Select(tool->console()->shown().front());
    const Image console = Render();
    test::SavePng(console, "debug_tool_console");
    // The collapsed errors are one red row; the warning is filtered out.
    EXPECT_THAT(tool->console()->shown(), testing::SizeIs(1));
    EXPECT_GT(CountPixels(console, {0, 0, 1136, 600}, IsRed), 200);
    EXPECT_EQ(CountPixels(console, {0, 0, 1136, 600}, IsYellow), 0);

    tool->console()->m_WarningFilter = true;
    tool->console()->m_Collapse = false;
    RunFrames();
    EXPECT_THAT(tool->console()->shown(), testing::SizeIs(4));
    EXPECT_GT(CountPixels(Render(), {0, 0, 1136, 600}, IsYellow), 100);
}

TEST_F(DebugToolTest, ReturnFocusesTheCommandLineAndThenEntersIt) {
    const Ref<DebugTool> tool = Open();
    tool->minimize(false);
    RunFrames();
    const auto press = [&](engine::Key key) {
        Driver::PressKey(key);
        RunFrames(2);
        Driver::ReleaseKey(key);
        // The focus moves on the next event, and the field takes the keyboard on the one after.
        RunFrames(4);
    };
    press(engine::Key::Return);
    EXPECT_TRUE(Gui::HasFocus(DebugConsolePanel::INPUT_NAME));
    Driver::TypeText("help 帮助");
    RunFrames(2);
    EXPECT_EQ(tool->console()->m_Input, "help 帮助");
    test::SavePng(Render(), "debug_tool_command_line");
    press(engine::Key::Return);
    EXPECT_EQ(tool->console()->m_Input, "");
    EXPECT_FALSE(Gui::HasFocus(DebugConsolePanel::INPUT_NAME));
}

TEST_F(DebugToolTest, TheIconsDraggedPositionIsStoredAndAnOffScreenOneIsReset) {
    const Ref<DebugTool> tool = Open();
    RunFrames();
    // The icon stands at (10, 10); it is dragged by its title, from (60, 20) to (360, 220) in GUI units.
    Driver::PressPointer(ScreenPointOf({60, 20}));
    RunFrames(2);
    for (int step = 1; step <= 10; ++step) {
        Driver::MovePointer(ScreenPointOf({60 + 30.0f * step, 20 + 20.0f * step}));
        RunFrames();
    }
    Driver::ReleasePointer(ScreenPointOf({360, 220}));
    RunFrames(2);
    EXPECT_TRUE(DebugTool::visible());
    EXPECT_NEAR(tool->iconRect().x, 310, 2);
    EXPECT_NEAR(tool->iconRect().y, 210, 2);
    EXPECT_NEAR(engine::Preferences::GetFloat("DebugWindow.iconX"), 310, 2);
    test::SavePng(Render(), "debug_tool_icon_dragged");
    // Committed to disk, and what the next window starts from.
    EXPECT_THAT(ReadFile(home / "preferences.json"), testing::HasSubstr("DebugWindow.iconY"));
    DestroyImmediately(tool->Owner());
    const Ref<DebugTool> relaunched = Open();
    EXPECT_NEAR(relaunched->iconRect().x, 310, 2);
    EXPECT_NEAR(relaunched->iconRect().y, 210, 2);

    // As if the last run had left it off the screen: 1300 units is past 1136 pixels once converted.
    engine::Preferences::SetFloat("DebugWindow.iconX", 1300);
    DestroyImmediately(relaunched->Owner());
    const Ref<DebugTool> next = Open();
    EXPECT_EQ(next->iconRect().x, 10);
    EXPECT_EQ(engine::Preferences::GetFloat("DebugWindow.iconX"), 10);
}

TEST_F(DebugToolTest, AGameButtonIsDeadWhileTheWindowIsOpenAndAliveAfterClose) {
    const Ref<engine::Camera> camera = test::MakePixelCamera();
    camera->Owner()->Name("Camera");
    camera->Owner()->AttachComponent<widgets::EventCamera>();
    const Ref<test::Tapped> taps = test::Tapped::Button(MakeObject("GameButton"), {1000, 100}, 80);
    const auto tap = [&] {
        Driver::Click({1000, 100});
        RunFrames(3);
        return taps->taps;
    };
    const Ref<DebugTool> tool = Open();
    EXPECT_EQ(tap(), 1);

    // Tapping the icon opens the window.
    Driver::Click(ScreenPointOf({75, 45}));
    RunFrames(3);
    ASSERT_TRUE(DebugTool::isOpen());
    EXPECT_EQ(tap(), 1);

    // "Close" is the last entry of the root's toolbar.
    const auto& entries = tool->root()->toolbarNames();
    const float width = (1136 / DebugTool::windowScale()) - 16;
    const float entry = width / static_cast<float>(entries.size());
    Driver::Click(ScreenPointOf({width - entry / 2, 45}));
    RunFrames(3);
    EXPECT_FALSE(DebugTool::isOpen());
    EXPECT_EQ(tap(), 2);

    // Hiding the open window gives the input back too.
    tool->minimize(false);
    EXPECT_EQ(tap(), 2);
    DebugTool::visible(false);
    EXPECT_EQ(tap(), 3);
}

TEST_F(DebugToolTest, TheSettingsPageSwitchesTheIconsLinesAndTheProfilerPageShowsItsSnapshot) {
    const Ref<DebugTool> tool = Open();
    tool->minimize(false);
    const auto& pages = tool->root()->panels();
    const auto setting = std::find_if(pages.begin(), pages.end(),
                                      [](const Ref<GUIPanel>& page) { return page->panelName == "Setting"; });
    ASSERT_NE(setting, pages.end());
    tool->root()->OnToolbarIndex(static_cast<int>(setting - pages.begin()));
    const Image before = Render();
    test::SavePng(before, "debug_tool_setting");
    EXPECT_EQ(tool->iconButtonHeight(), 40);

    // The "False" of "ShowNative", the third switch, right of its 240-unit title.
    Driver::Click(ScreenPointOf({308, 172}));
    RunFrames(3);
    EXPECT_TRUE(*tool->showNative());
    EXPECT_TRUE(*tool->showFPS());
    EXPECT_EQ(tool->iconButtonHeight(), 60);
    EXPECT_EQ(engine::Preferences::GetInt("DebugWindow.showNative", -1), 1);
    EXPECT_THAT(tool->iconText(),
                testing::MatchesRegex("<b>FPS:[0-9]{2,} MIN:[0-9]{2,}</b>\n<b>Native:[0-9]+\\.[0-9]{2}MB</b>"));

    const auto profiler = tool->root()->GetPanel<DebugObjectProfilerPanel>("Profiler/Object");
    ASSERT_TRUE(profiler);
    profiler->TakeSample();
    tool->root()->OnToolbarIndex(1);
    const Image shown = Render();
    test::SavePng(shown, "debug_tool_object_profiler");
    EXPECT_GT(CountPixels(shown, {0, 0, 1136, 500}, IsLit), 2000);
}

TEST_F(DebugToolTest, APlacedToolIsEnabledOnlyInADevelopmentBuildAndTheHubsSequenceEnablesItAlways) {
    const auto placed = MakeObject("Placed")->AttachComponent<DebugTool>();
    EXPECT_EQ(placed->Enabled(), engine::SystemInfo::isDevelopmentBuild());
    DestroyImmediately(placed->Owner());
    EXPECT_TRUE(Open()->Enabled());
}

TEST_F(DebugToolTest, ASecondToolDestroysItselfAndTheFirstKeepsWorking) {
    const Ref<DebugTool> first = Open();
    const auto second = MakeObject("Other")->AttachComponent<DebugTool>();
    RunFrames();
    EXPECT_FALSE(second);
    EXPECT_EQ(DebugTool::instance(), first);
    EXPECT_TRUE(DebugTool::visible());
}

TEST_F(DebugToolTest, AnIconIsOffTheScreenByItsPixelsNotItsUnits) {
    // 640 pixels high: a unit is 0.889 pixels, and the margin is 10 pixels.
    const std::pair<engine::Rect, bool> cases[] = {
        {{1200, 10, 150, 75}, false},  // 1067 pixels from the left, under the right edge's 1126
        {{1280, 10, 150, 75}, true},
        {{10, 700, 150, 75}, false},  // 622 pixels down, above the bottom's 630
        {{10, 720, 150, 75}, true},
        {{-150, 10, 150, 75}, true},   // its right edge at 0
        {{-130, 10, 150, 75}, false},  // its right edge at 17.8 pixels
        {{10, -80, 150, 75}, true},
        // A position that is no number stands nowhere on the screen.
        {{std::numeric_limits<float>::quiet_NaN(), 10, 150, 75}, true},
        {{10, std::numeric_limits<float>::quiet_NaN(), 150, 75}, true},
    };
    for (const auto& [rect, out] : cases)
        EXPECT_EQ(DebugTool::IsRectOutOfScreen(rect), out) << rect.x << ", " << rect.y;
}

TEST_F(DebugToolTest, AnIconPlacedAtNoNumberIsStoredOnceAndStartsAtTheCornerNextTime) {
    const Ref<DebugTool> tool = Open();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    tool->iconRect({nan, nan, 0, 0});
    RunFrames();
    DeleteFile(home / "preferences.json");
    // The window sets the position it draws at on every event.
    RunFrames(3);
    EXPECT_FALSE(FileExists(home / "preferences.json"));
    DestroyImmediately(tool->Owner());
    EXPECT_EQ(Open()->iconRect().x, 10);
}

/// A page that, as it is left, destroys the window that shows it, as a script's page may.
class WindowDestroyer final : public GUIPanel {
public:
    Weak<GUIPanelRoot> root;
    bool rootAliveAfter = false;

    void OnLeave() override {
        DestroyImmediately(DebugTool::instance()->Owner());
        rootAliveAfter = static_cast<bool>(root.Lock());
    }
};

TEST_F(DebugToolTest, APageThatDestroysTheWindowAsItIsLeftLeavesThePageTreeWholeUntilTheCallEnds) {
    const Ref<DebugTool> tool = Open();
    const auto page = New<WindowDestroyer>();
    tool->AddPanel("Destroyer", page);
    tool->minimize(false);
    tool->root()->OnToolbarIndex(static_cast<int>(tool->root()->panels().size()) - 1);
    page->root = tool->root();
    tool->minimize(true);
    EXPECT_TRUE(page->rootAliveAfter);
    EXPECT_FALSE(DebugTool::hasInstance());
    RunFrames();
}

TEST(FPSCounterTest, AnIntervalGivesTheRateAndTheRateOfItsSlowestFrame) {
    FPSCounter counter(1);
    for (int frame = 0; frame < 29; ++frame) counter.Update(0.9f / 29);
    EXPECT_EQ(counter.FPS(), 0);
    counter.Update(0.3f);
    EXPECT_NEAR(counter.FPS(), 25, 0.01);
    EXPECT_NEAR(counter.minFPS(), 1 / 0.3f, 0.01);
    // The next interval starts afresh.
    for (int frame = 0; frame < 11; ++frame) counter.Update(0.1f);
    EXPECT_NEAR(counter.FPS(), 10, 0.01);
    EXPECT_NEAR(counter.minFPS(), 10, 0.01);
}

}  // namespace
}  // namespace qv
