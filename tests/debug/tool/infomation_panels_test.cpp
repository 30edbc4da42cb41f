/*
 * Covers the information pages at three levels: their formatting functions called directly, the
 * pages drawn inside the real debug window, and the quality page alone in a host window where it
 * can be tapped. Drawn pages are judged by counting bright pixels, and images are saved along the
 * way. The time scale and the quality names are global, so whoever changes them puts them back.
 */
#include <algorithm>
#include <vector>

#include <gmock/gmock.h>

#include "debug/tool/debug_infomation_panels.h"
#include "debug/tool/debug_tool.h"
#include "engine/device/quality_settings.h"
#include "engine/driver/driver.h"
#include "engine/gui/gui.h"
#include "engine/image/image.h"
#include "engine/world/time.h"
#include "support/render_fixture.h"

namespace qv {
namespace {

TEST(InfomationPanels, FormatTheirValuesAsTheyAreShown) {
    // A battery level of -1 stands for no reading, while other levels print as percentages: 0.5
    // gives "50%". The shader level splits into tens and units, so 45 reads "4.5". Of the sleep
    // timeouts, -2 and -1 have words of their own and 30 prints as the plain number.
    const auto system = New<DebugSystemInfomationPanel>();
    EXPECT_EQ(system->GetBatteryLevelString(-1), "Unavailable");
    EXPECT_EQ(system->GetBatteryLevelString(0.5f), "50%");
    EXPECT_EQ(system->GetBatteryLevelString(1), "100%");

    const auto graphics = New<DebugGraphicsInfomationPanel>();
    EXPECT_EQ(graphics->GetShaderLevelString(45), "Shader Model 4.5");
    EXPECT_EQ(graphics->GetShaderLevelString(50), "Shader Model 5.0");
    EXPECT_EQ(graphics->GetShaderLevelString(0), "Shader Model 0.0");

    const auto screen = New<DebugScreenInfomationPanel>();
    EXPECT_EQ(screen->GetSleepTimeoutDescription(-2), "System Setting");
    EXPECT_EQ(screen->GetSleepTimeoutDescription(-1), "Never Sleep");
    EXPECT_EQ(screen->GetSleepTimeoutDescription(30), "30");
    EXPECT_EQ(screen->GetResolutionsString({}), "");
    const std::vector<engine::Resolution> resolutions{{1920, 1080, 60}, {1136, 640, 0}};
    EXPECT_EQ(screen->GetResolutionsString(resolutions), "1920 x 1080 @ 60Hz; 1136 x 640 @ 0Hz");
}

struct InfomationPagesTest : test::RenderFixture {
    InfomationPagesTest() : RenderFixture({1136, 640}) { TakeDriverInput(); }
};

bool IsBright(engine::Color32 pixel) {
    // The three channels add up to 765 at most, so this takes pixels brighter than about two
    // fifths of white.
    return pixel.r + pixel.g + pixel.b > 300;
}

TEST_F(InfomationPagesTest, EveryPageDrawsItsLinesAndTheTimePageKeepsTheScale) {
    const Ref<DebugTool> tool = DebugTool::OpenOn(*MakeObject("CSDebug"));
    RunFrames();
    tool->minimize(false);
    const auto& pages = tool->root()->panels();
    // The toolbar is driven by index, so the page is looked up by name first; a page added before
    // it then does not break the test.
    const auto found = std::find_if(pages.begin(), pages.end(),
                                    [](const Ref<GUIPanel>& page) { return page->panelName == "Infomation"; });
    ASSERT_NE(found, pages.end());
    tool->root()->OnToolbarIndex(static_cast<int>(found - pages.begin()));
    const auto group = As<GUIPanelGroup>(*found);
    ASSERT_TRUE(group);

    // A bare title draws about 2,000 bright pixels; a page of lines many times that.
    for (const char* path : {"System", "Environment", "Screen", "Graphics"}) {
        const auto& children = group->panels();
        const auto child = std::find_if(children.begin(), children.end(),
                                        [&](const Ref<GUIPanel>& page) { return page->panelName == path; });
        ASSERT_NE(child, children.end()) << path;
        group->OnToolbarIndex(static_cast<int>(child - children.begin()));
        const engine::Image shown = Render();
        test::SavePng(shown, std::string("infomation_") + path);
        EXPECT_GT(test::CountPixels(shown, IsBright), 6000) << path;
    }
    ASSERT_TRUE(tool->root()->GetPanel("Infomation/Other/Scene"));
    ASSERT_TRUE(tool->root()->GetPanel("Infomation/Other/Path"));
    ASSERT_TRUE(tool->root()->GetPanel("Infomation/Other/Time"));

    // A value other than the usual 1, so that a page writing back a default while it draws would
    // be noticed below.
    engine::Time::Scale(0.5f);
    const auto other = tool->root()->GetPanel<GUIPanelGroup>("Infomation/Other");
    ASSERT_TRUE(other);
    // Relies on "Other" being the last page of the group. Within it, 0, 1 and 2 are used for the
    // scene, path and time pages.
    group->OnToolbarIndex(static_cast<int>(group->panels().size()) - 1);
    other->OnToolbarIndex(0);
    test::SavePng(Render(), "infomation_scene");
    other->OnToolbarIndex(1);
    const engine::Image paths = Render();
    test::SavePng(paths, "infomation_path");
    EXPECT_GT(test::CountPixels(paths, IsBright), 6000);
    other->OnToolbarIndex(2);
    test::SavePng(Render(), "infomation_time");
    // Gives the time page, now selected, more frames in which it could disturb the scale.
    RunFrames(2);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.5f);
    engine::Time::Scale(1);
}

/// Draws a page in a window of its own on each GUI event.
class PageHost final : public engine::Component {
public:
    Ref<GUIScrollPanel> page;

private:
    void OnGui() override {
        engine::Gui::Window(
            1, {0, 0, 900, 640}, [this] { page->OnPanelGUI(); }, "host");
    }
};

// The callback is a member that captures this, so it must be unsubscribed before the fixture goes;
// the destructor body runs before the members are destroyed. The names are set before the page is
// made and cleared at the end, as they are shared by the whole process.
struct QualityPageTest : InfomationPagesTest {
    QualityPageTest() {
        engine::QualitySettings::names({"Low", "Medium", "High", "Ultra"});
        engine::QualitySettings::onChanged += changed;
        host->page = New<DebugQualityInfomationPanel>();
        engine::Gui::Start();
    }
    ~QualityPageTest() override {
        engine::QualitySettings::onChanged -= changed;
        engine::QualitySettings::names({});
    }

    void Tap(engine::Vector2 point) {
        // Turns a point measured from the top into the driver's y from the bottom: 107 becomes 533
        // in the 640 pixel high window.
        engine::Driver::Click({point.x, 640 - point.y});
        RunFrames(3);
    }

    std::vector<std::pair<int, bool>> changes;
    Callback<void(int, bool)> changed = [this](int level, bool expensive) { changes.emplace_back(level, expensive); };
    Ref<PageHost> host = MakeComponent<PageHost>();
};

// Points in pixels from the top left, on the boxes of the page as the host window lays it out.
constexpr engine::Vector2 kToggle{24, 107};
constexpr engine::Vector2 kMedium{315, 135};
// Three levels fill the first row, so the fourth, index 3, starts the second row at the left edge.
constexpr engine::Vector2 kUltra{24, 163};

TEST_F(QualityPageTest, TheGridSetsTheLevelAtOnceAndTheToggleDecidesWhetherItsExpensiveChangesApply) {
    RunFrames();
    test::SavePng(Render(), "infomation_quality");
    Tap(kMedium);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    // Tapping the level already set reports no change: the list at the end holds one entry for
    // level 1. The toggle reports none either; it only turns the flag passed with the next change
    // from false to true.
    Tap(kMedium);
    Tap(kToggle);
    Tap(kUltra);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    EXPECT_THAT(changes, testing::ElementsAre(std::pair(1, false), std::pair(3, true)));
}

}  // namespace
}  // namespace qv
