/*
 * Runs the hierarchy, profiler and download pages against a real scene in a rendered window,
 * together with the separate hierarchy view drawn over the game. The fixture builds the objects
 * and walks the window to a page by its path. Tests then click at pixel positions or call the page
 * directly, and check object states, sampled rows and lit pixels. Frames must run after a click
 * before its effect is read, and objects a page looks for must exist before the window is opened.
 */
#include <regex>

#include <gmock/gmock.h>

#include "base/sort.h"
#include "debug/tool/debug_collection_profiler_panel.h"
#include "debug/tool/debug_hierarchy_panel.h"
#include "debug/tool/debug_shader_variants_profiler_panel.h"
#include "debug/tool/debug_summary_profiler_panel.h"
#include "debug/tool/debug_tool.h"
#include "debug/tool/gui_panel.h"
#include "debug/tool/hierarchy_gui.h"
#include "engine/driver/driver.h"
#include "engine/render/material.h"
#include "engine/world/transform.h"
#include "support/render_fixture.h"
#include "support/tapped.h"
#include "widgets/event_camera.h"
#include "widgets/panel.h"

namespace qv {
namespace {

using engine::Driver;
using engine::Image;
using test::CountPixels;
using testing::ElementsAre;
using testing::Optional;

bool IsLit(engine::Color32 pixel) {
    // A low limit out of 765, so that dim text and controls count as well as bright ones.
    return pixel.r + pixel.g + pixel.b > 90;
}

struct ScenePagesTest : test::RenderFixture {
    ScenePagesTest() : RenderFixture({1136, 640}) { TakeDriverInput(); }

    // A hero with a weapon and a mount that is switched off, and a panel of depth 5.
    void MakeScene() {
        const auto hero = MakeObject("英雄");
        MakeObject("武器", hero);
        MakeObject("坐骑", hero)->SetActive(false);
        MakeObject("背包界面")->AttachComponent<widgets::Panel>()->Depth(5);
        const auto gameState = MakeObject("GameState");
        MakeObject("子对象", gameState);
    }

    /// Opens the window on the page at `path`.
    Ref<GUIPanel> ShowPage(std::string_view path) {
        // The window is opened on the first call and reused afterwards, so a test can go from page
        // to page.
        if (!tool) {
            tool = DebugTool::OpenOn(*MakeObject("CSDebug"));
            RunFrames();
        }
        tool->minimize(false);
        Ref<GUIPanelGroup> group = tool->root();
        std::string walked;
        // Splits the path at its first "/": "Profiler/Summary" gives "Profiler" and "Summary".
        // Without a "/", find returns npos and npos + 1 wraps to 0, so both names are the whole
        // path and the loop returns in its first round. Deeper paths are not split further:
        // "A/B/C" would look for a page named "B/C".
        for (const std::string_view name : {path.substr(0, path.find('/')), path.substr(path.find('/') + 1)}) {
            walked += (walked.empty() ? "" : "/") + std::string(name);
            const auto& pages = group->panels();
            const auto found = std::find_if(pages.begin(), pages.end(),
                                            [&](const Ref<GUIPanel>& page) { return page->panelName == name; });
            // Null for an unknown page, which the callers catch by asserting the result of their
            // cast.
            if (found == pages.end()) return nullptr;
            group->OnToolbarIndex(static_cast<int>(found - pages.begin()));
            if (path.find('/') == std::string_view::npos) return *found;
            group = As<GUIPanelGroup>(*found);
            // A page that is no group ends the walk; this is the usual return for the second name.
            if (!group) return *found;
        }
        // Reached when the second page is itself a group, which is then looked up by the full
        // path.
        return tool->root()->GetPanel(walked);
    }

    Ref<DebugTool> tool;
};

TEST_F(ScenePagesTest, TheHierarchyPageDrawsBothScenesAndKeepsTheExpandedSet) {
    MakeScene();
    const Ref<engine::SceneObject> hero = engine::SceneObject::Find("英雄");
    const auto page = As<DebugHierarchyPanel>(ShowPage("Hierarchy"));
    ASSERT_TRUE(page);
    // Switched off first, so that the click on "×" further down has something to turn on. The row
    // must still be listed for that click to land.
    hero->SetActive(false);
    RunFrames();
    const Image shown = Render();
    test::SavePng(shown, "debug_tool_hierarchy");
    EXPECT_GT(CountPixels(shown, IsLit), 3000);
    EXPECT_FALSE(page->IsExpanded(*hero));

    // The first row's "+" at its left and its "×" at its right, in pixels from the bottom left.
    Driver::Click({30, 640 - 101});
    RunFrames(3);
    EXPECT_TRUE(page->IsExpanded(*hero));
    Driver::Click({1106, 640 - 101});
    RunFrames(3);
    EXPECT_TRUE(hero->ActiveSelf());
    test::SavePng(Render(), "debug_tool_hierarchy_expanded");
}

TEST_F(ScenePagesTest, TheSnapshotListsEachTopObjectOnceAndTheCameraToggleSwitchesTheGamesTaps) {
    MakeScene();
    const Ref<engine::Camera> camera = test::MakePixelCamera();
    const auto uiRoot = MakeObject("UI Root");
    camera->Owner()->Name("Camera");
    camera->GetTransform()->SetParent(uiRoot->GetTransform());
    camera->Owner()->AttachComponent<widgets::EventCamera>();
    const Ref<test::Tapped> taps = test::Tapped::Button(MakeObject("GameButton"), {1000, 100}, 80);
    // Returns the running total of taps, so a number that stays the same means the last tap did
    // not reach the button.
    const auto tap = [&] {
        Driver::Click({1000, 100});
        RunFrames(3);
        return taps->taps;
    };

    const Ref<HierarchyGUI> view = MakeComponent<HierarchyGUI>();
    RunFrames(2);
    // Drawn over the game, it leaves the game its taps.
    EXPECT_EQ(tap(), 1);
    view->FindAllGame();
    // The second call must replace the first list rather than add to it, or each name would appear
    // twice below.
    view->FindAllGame();
    std::vector<std::string> tops;
    for (const auto& data : view->list()) tops.push_back(data->self->Owner()->Name());
    // "GameState" comes back through its active child; the switched-off mount is still in its parent's tree.
    EXPECT_THAT(
        tops, testing::UnorderedElementsAre("英雄", "背包界面", "GameState", "UI Root", "GameButton", "HierarchyGUI"));
    // tops was filled in the order of the list, so a position in one is valid in the other.
    const auto hero = std::find(tops.begin(), tops.end(), "英雄") - tops.begin();
    EXPECT_EQ(view->list()[static_cast<std::size_t>(hero)]->childList.size(), 2u);
    // The button switches the interface's taps off without changing the toggle.
    EXPECT_EQ(tap(), 1);
    EXPECT_TRUE(view->uiCameraInput());
    // The toggle still reads true although the taps are off, so it is taken to false and back to
    // true to let them through again. The total then rises from 1 to 2, and stays at 2 once it is
    // off for good.
    view->SetUiCameraInput(false);
    view->SetUiCameraInput(true);
    EXPECT_EQ(tap(), 2);
    view->SetUiCameraInput(false);
    EXPECT_EQ(tap(), 2);

    view->list()[static_cast<std::size_t>(hero)]->isFolder = false;
    RunFrames();
    const Image shown = Render();
    test::SavePng(shown, "hierarchy_gui");
    EXPECT_GT(CountPixels(shown, IsLit), 3000);
}

/// Asks the view for a new snapshot when its object is switched off, as a script's handler may.
class SnapshotOnDeactivation final : public engine::Component {
public:
    Ref<HierarchyGUI> view;

private:
    void OnDeactivated() override {
        // The component is attached before its view is assigned, so a null view has to be
        // tolerated.
        if (view) view->FindAllGame();
    }
};

TEST_F(ScenePagesTest, ASnapshotTakenFromTheActiveButtonsOwnHandlerLeavesTheDrawnRowsWhole) {
    const auto lamp = MakeObject("开关");
    MakeObject("灯", lamp);
    const auto handler = lamp->AttachComponent<SnapshotOnDeactivation>();
    const Ref<HierarchyGUI> view = MakeComponent<HierarchyGUI>();
    handler->view = view;
    view->FindAllGame();
    view->list().front()->isFolder = false;
    RunFrames(2);
    // The click below goes to whatever row comes first, so the test stops here if that is not the
    // lamp.
    ASSERT_EQ(view->list().front()->self->Owner()->Name(), "开关");

    // The first row's "Active:True", in pixels from the bottom left; the handler takes the snapshot again while the
    // rows of the old one are still being drawn.
    Driver::Click({300, 640 - 44});
    RunFrames(3);
    EXPECT_FALSE(lamp->ActiveSelf());
    std::vector<std::string> tops;
    for (const auto& data : view->list()) tops.push_back(data->self->Owner()->Name());
    // The lamp is now an inactive top object and drops out of the new list, and its child does not
    // appear in its place.
    EXPECT_THAT(tops, ElementsAre("HierarchyGUI"));
}

TEST_F(ScenePagesTest, TheBinaryLogSwitchNamesAFileAndStartsTheProfilerAndTheSummaryDraws) {
    // The outside SDK's launcher, there when the pages are made.
    const auto launcher = MakeObject("UWA_Launcher");
    const auto page = As<DebugSummaryProfilerPanel>(ShowPage("Profiler/Summary"));
    ASSERT_TRUE(page);
    RunFrames();
    test::SavePng(Render(), "debug_tool_profiler_summary");
    // Its row follows the temporary allocator's.
    Driver::Click({274, 640 - 390});
    // The click on the row switches the launcher object off, which the next line reads back.
    RunFrames(3);
    EXPECT_FALSE(launcher->ActiveSelf());
    page->EnableBinaryLog(false);
    EXPECT_FALSE(ProfilerState::enabled);
    page->EnableBinaryLog(true);
    // The digits are not known beforehand, so only the shape of the name is checked: eight, an
    // underscore, then six.
    EXPECT_TRUE(std::regex_search(ProfilerState::logFile, std::regex("/DebugTool/Profiler_\\d{8}_\\d{6}\\.raw$")))
        << ProfilerState::logFile;
    EXPECT_TRUE(ProfilerState::enableBinaryLog && ProfilerState::enabled);
    page->EnableBinaryLog(false);
    EXPECT_FALSE(ProfilerState::enableBinaryLog);
    // Ending the log does not stop the profiler that it started; only the binary log flag goes
    // back to false.
    EXPECT_TRUE(ProfilerState::enabled);
    DebugTool::visible(false);
    // Hiding the whole window also clears the file name.
    EXPECT_EQ(ProfilerState::logFile, "");
}

TEST_F(ScenePagesTest, ShaderVariantsCountMaterialsByShaderAndKeywordsInTheirOrder) {
    // Keeps the materials alive until the page has sampled them.
    std::vector<Ref<engine::Material>> materials;
    const auto make = [&](std::string_view name, std::vector<std::string> keywords) {
        const auto material = New<engine::Material>();
        material->Name(name);
        material->Keywords(std::move(keywords));
        materials.push_back(material);
    };
    make("头像材质", {"GRAY", "CLIP"});
    make("第二个", {"GRAY", "CLIP"});
    make("倒序", {"CLIP", "GRAY"});
    make("无关键字", {});
    const auto page = As<DebugShaderVariantsProfilerPanel>(ShowPage("Profiler/ShaderVariants"));
    ASSERT_TRUE(page);
    page->TakeSample();
    std::vector<std::string> found;
    for (const auto& sample : page->samples()) {
        found.push_back(sample.name + "=" + std::to_string(sample.count) + " " + sample.material);
    }
    // The first two materials share shader and keywords and count as 2 under the name of the
    // first. The third has the same keywords in reverse order, which makes a variant of its own.
    // These materials were given no shader, so nothing stands before the colon. Other materials
    // may be alive too, hence the superset.
    EXPECT_THAT(found, testing::IsSupersetOf({":CLIP GRAY=1 倒序", ":GRAY CLIP=2 头像材质"}));
    for (const auto& sample : page->samples()) EXPECT_NE(sample.material, "无关键字");
    RunFrames();
    test::SavePng(Render(), "debug_tool_shader_variants");
    EXPECT_EQ(DebugShaderVariantsProfilerPanel::Concat({}, " "), "");
}

TEST(DebugShaderVariantsProfilerPanel, VariantsSortAsNamesAreReadLettersWithoutRegardToCaseAfterDigitsAndSigns) {
    using Sample = DebugShaderVariantsProfilerPanel::Sample;
    std::vector<Sample> samples;
    for (const char* name : {"b:X", "A:Y", "a:Y", "Unlit:Z", "sprites:Z", "_x:1", "9:Z"})
        samples.push_back({name, "", 1});
    SafeSort(std::span<Sample>(samples), DebugShaderVariantsProfilerPanel::SampleComparer);
    std::vector<std::string> names;
    names.reserve(samples.size());
    for (const Sample& sample : samples) names.push_back(sample.name);
    // Byte order would give 9, A, Unlit, _x, a, b, sprites. Here the sign leads, the digit
    // follows, "sprites" comes before "Unlit", and case only decides between "a:Y" and "A:Y".
    EXPECT_THAT(names, ElementsAre("_x:1", "9:Z", "a:Y", "A:Y", "b:X", "sprites:Z", "Unlit:Z"));
}

TEST_F(ScenePagesTest, TheCollectionPageFindsTheClassByTheLongestPrefixAndCountsItsCollections) {
    using Row = DebugCollectionProfilerPanel::Row;
    const auto statics = DebugCollectionProfilerPanel::Collections("UIDebugInfo");
    ASSERT_TRUE(statics);
    EXPECT_THAT(*statics,
                testing::IsSupersetOf({Row{"togNameList", 3}, Row{"FrequencyMSG", 14}, Row{"popNameList", 3}}));
    // A list reached by the path has no static collections of its own, nor collection fields.
    EXPECT_THAT(DebugCollectionProfilerPanel::Collections("UIDebugInfo.togNameList"), Optional(testing::IsEmpty()));
    // A path that reaches nothing still shows the class's own statics.
    EXPECT_THAT(DebugCollectionProfilerPanel::Collections("UIDebugInfo.missing.deeper"), Optional(*statics));
    // No value means that no class was found, unlike the empty list above, where the class was
    // found but has nothing to show. A leading dot leaves an empty class name and fails the same
    // way.
    EXPECT_EQ(DebugCollectionProfilerPanel::Collections(""), std::nullopt);
    EXPECT_EQ(DebugCollectionProfilerPanel::Collections("NoSuchClass.field"), std::nullopt);
    EXPECT_EQ(DebugCollectionProfilerPanel::Collections(".UIDebugInfo"), std::nullopt);

    const auto page = As<DebugCollectionProfilerPanel>(ShowPage("Profiler/Collection"));
    ASSERT_TRUE(page);
    // Set directly instead of being typed into the page, so that the next frames draw the rows for
    // this class.
    page->m_ObjectName = "UIDebugInfo";
    RunFrames();
    test::SavePng(Render(), "debug_tool_collections");
    // Moves the window already open from the "Profiler" branch to the "Assets" one.
    const auto download = ShowPage("Assets/DownloadRes");
    EXPECT_TRUE(As<DebugAssetsDownloadPanel>(download));
    RunFrames();
    test::SavePng(Render(), "debug_tool_download_page");
}

}  // namespace
}  // namespace qv
