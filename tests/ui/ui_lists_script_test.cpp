/*
 * Plays the script's lists, rings, buttons, flights and countdowns on a small rendered screen,
 * with pointer input going through the real event camera. A test starts a scenario in the UiLists
 * script class, drives it with drags, clicks or elapsed time, and compares what the script
 * reports. Input state, touch and reports are static, and the constructor sets the first two
 * afresh before a script runs. The fixture derives from the rendering one, so it borrows the
 * script support through static functions.
 */
#include <gmock/gmock.h>

#include "engine/driver/driver.h"
#include "engine/input/input_state.h"
#include "runtime/script_runtime.h"
#include "support/render_fixture.h"
#include "support/script_fixture.h"
#include "ui/dragdrop/ui_data.h"
#include "ui_fixture.h"
#include "widgets/event_camera.h"
#include "widgets/panel.h"
#include "widgets/scroll_view.h"
#include "widgets/sprite.h"

namespace qv::test {
namespace {

using engine::SceneObject;
using testing::ElementsAre;
using testing::StartsWith;

/// A 200-pixel screen whose pixels are world units, with the pointer fed to the interface's event camera, and a
/// script domain. In the middle, a vertical view of 160 by 100 pixels with its content and a row template of 40
/// pixels, which the scripts find by name.
class UiListsScript : public RenderFixture {
protected:
    UiListsScript() : RenderFixture({200, 200}) {
        ScriptFixture::StartScripts();
        MakePixelCamera()->Owner()->AttachComponent<widgets::EventCamera>();
        widgets::EventCamera::currentTouch = New<widgets::EventTouch>();
        engine::InputState::Current() = {};
        // The input state has to be told of each new frame, or it could not tell a fresh press
        // from one of an earlier frame.
        world.onInput += [] { engine::InputState::Current().BeginFrame(); };

        const ListView list = MakeListView(40);
        view = list.view;
        panel = list.panel;
        // The size matches the row height given to the list view, so rows laid end to end neither
        // overlap nor leave gaps.
        MakeObject("row")->AttachComponent<widgets::Sprite>()->SetDimensions(160, 40);
    }

    void TearDown() override {
        // The base fixture is torn down while the script domain still runs, since its objects may
        // carry components that belong to scripts.
        RenderFixture::TearDown();
        runtime::ScriptRuntime::StopDomain();
    }

    static void Run(std::string_view method) {
        ScriptFixture::RunStatic(ScriptFixture::Load("UiLists"), "UiLists", method);
    }

    /// What the scripts reported since the last call.
    static std::vector<std::string> Reports() { return std::exchange(ScriptFixture::reports, {}); }

    /// Presses at `from`, moves by `by` in `steps` frames, and lets go.
    void Drag(engine::Vector2 from, engine::Vector2 by, int steps) {
        engine::Driver::PressPointer(from);
        // The press needs frames of its own before the pointer moves, so that it lands on what
        // lies under the starting point.
        RunFrames(2);
        for (int i = 1; i <= steps; ++i) {
            // Each position is worked out from the start rather than added to the last one, so
            // rounding does not build up and the final step ends at from + by.
            engine::Driver::MovePointer(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            RunFrames();
        }
        // No frame runs after the release; the caller must run some before the scripts notice it.
        engine::Driver::ReleasePointer(from + by);
    }

    Ref<SceneObject> view;
    Ref<widgets::Panel> panel;
};

TEST_F(UiListsScript, AScriptsGridsLayCellsOutParkThemAndShareAPoolOfTemplates) {
    Run("Grids");
    // Seven cells in rows of three, 100 by 50 apart, put the last one alone at (0,-100). Shrinking
    // to 2 parks 5, and growing takes two of those back, leaving 3.
    EXPECT_THAT(Reports(),
                ElementsAre("grid: 100 (0,0) (100,0) (200,0) (0,-50) (100,-50) (200,-50) (0,-100) template "
                            "shown False",
                            "centred: (-100,50) (-100,-50)", "shrunk: 2 parked 5 shown False",
                            "grown: reuses the last parked first True parked 3", "let go of first", "let go of 12",
                            "pooled: 3 slot(Clone) under pooled grid shown True; manager under UI Root at 10000",
                            "switched: 3 badge(Clone), slots kept 3",
                            "cleared: count 0, badges kept 3, taken True slot shown False, unknown False"));
}

TEST_F(UiListsScript, AThousandEntryListOfTheScriptsRowsDraggedShowsTheRowsUnderTheViewOnAFewObjects) {
    Run("ListStart");
    RunFrames(10);
    // Upwards through the real input, 20 pixels a frame: 8000 pixels, 200 rows.
    Drag({100, 100}, {0, 8000}, 400);
    // Without a drag effect the view does not glide on after the release, so it stands still when
    // the script reports.
    view->FindComponent<widgets::ScrollView>()->dragEffect = widgets::DragEffect::None;
    RunFrames(30);
    Run("ListReport");
    // The view started at y 100, so the rest is the distance scrolled.
    const float scrolled = view->GetTransform()->LocalPosition().y - 100;
    // The limit lies below the 8000 pixels dragged, as the view need not follow the pointer's
    // whole way.
    ASSERT_GT(scrolled, 7000);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    int first = 0;
    int last = 0;
    int objects = 0;
    int most = 0;
    // All four numbers must be read; otherwise the checks below would compare zeros.
    ASSERT_EQ(
        std::sscanf(reports[0].c_str(), "list: %d to %d on %d objects of at most %d", &first, &last, &objects, &most),
        4)
        << reports[0];
    EXPECT_THAT(reports[0], testing::EndsWith("misplaced 0"));
    // The rows under the view's top and bottom edges are shown, on no more objects than the list keeps.
    EXPECT_LE(first, static_cast<int>(scrolled / 40));
    EXPECT_GE(last, static_cast<int>((scrolled + 100) / 40));
    EXPECT_EQ(most, 10);
    EXPECT_LE(objects, most);
}

TEST_F(UiListsScript, BagCellsThatWrapTellTheScriptsOwnBagWhichEntryTheyShow) {
    const auto bag = MakeObject("bag", view);
    for (int i = 0; i < 10; ++i) {
        const auto cell = MakeObject("cell" + std::to_string(i), bag);
        cell->GetTransform()->LocalPosition({0, -100.0f * static_cast<float>(i), 0});
        cell->AttachComponent<UIData>();
    }
    Run("BagStart");
    RunFrames();
    // The ten cells, 100 apart, form a column of 1000. Moving it up by 600 takes cell0 to 600,
    // beyond half the column, while cell1 reaches just 500; one cell wraps and the script is told
    // once.
    panel->MoveBy({0, 600});
    EXPECT_THAT(Reports(), ElementsAre("bag: cell0 shows 11, marked 11, told 1"));
}

TEST_F(UiListsScript, ARingDraggedThroughTheInputTurnsTheScriptsCellsAndSnapsOneToTheMiddle) {
    Run("RingStart");
    EXPECT_THAT(Reports(), ElementsAre("ring: card11 in the middle, inits 5 depths 5, delegate kept True"));
    RunFrames();
    Drag({100, 100}, {60, 0}, 3);
    // The ring needs time after the release to snap a card to the middle.
    RunFrames(60);
    Run("RingReport");
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[0], "ring: drag starts");
    // Which card stops there is left open; what counts is that the stop is reported between the
    // start and the end of the drag.
    EXPECT_THAT(reports[1], StartsWith("ring: stops at card"));
    EXPECT_EQ(reports[2], "ring: drag ends");
    EXPECT_EQ(reports[3], "ring: stepped True, middle at x 100");
    EXPECT_EQ(reports[4], "ring: destroyed 5");
}

TEST_F(UiListsScript, AButtonStepsTheCarouselOfTheScriptsCardsAndTheBackCardShowsTheEntryTwoOn) {
    Run("CarouselStart");
    EXPECT_THAT(Reports(), ElementsAre("carousel: face11 in front, inits 3, Left -0.33 Right"));
    // The report of settling comes while these frames run, so it stands before the line from
    // CarouselReport.
    RunFrames(60);
    Run("CarouselReport");
    EXPECT_THAT(Reports(), ElementsAre("carousel: settles on face01",
                                       "carousel: front face01 0, bound to 1, turned by its own drags True and "
                                       "depths True"));
}

TEST_F(UiListsScript, AScriptsChatLineLeavesFillerForItsColouredSegmentAndMakesItsEmoticon) {
    Run("Chat");
    EXPECT_THAT(Reports(), ElementsAre("chat: first 你好 <face> after filler True; second [ff0000]红色[-]; faces 1 "
                                       "[emoticon01] made 1 [emoticon01]"));
}

TEST_F(UiListsScript, AClickedButtonCountsItsCooldownDownOnItsCaption) {
    Run("Button");
    // The frame lets the new button take its place before the pointer is pressed at the screen's
    // centre.
    RunFrames();
    engine::Driver::Click({100, 100});
    RunFrames(2);
    Run("ButtonReport");
    RunFor(1.0);
    Run("ButtonReport");
    RunFor(1.0);
    Run("ButtonReport");
    // The caption counts 2, then 1, and after two seconds is back at its text. The grey sprite and
    // the refused clicks last exactly as long as the count.
    EXPECT_THAT(Reports(),
                ElementsAre("button: named 领取", "button: clicked, current True", "button: 2 btn_grey clickable False",
                            "button: 1 btn_grey clickable False", "button: 领取 btn_normal clickable True"));
}

TEST_F(UiListsScript, TwoFlightsLandInTurnAndWaitInThePool) {
    Run("Pick");
    EXPECT_THAT(Reports(), ElementsAre("pick 0: flies flying item(Clone) under flights",
                                       "pick 1: flies flying item(Clone) under flights"));
    RunFor(0.6);
    Run("PickReport");
    RunFor(0.6);
    Run("PickReport");
    // The landing is reported while that flight still counts as flying, hence 2 and then 1. By the
    // time of PickReport the item has moved to the pool, and with none left running the component
    // is disabled.
    EXPECT_THAT(Reports(), ElementsAre("pick 0: landed, flying 2", "pick: running 1 pooled 1 enabled True",
                                       "pick 1: landed, flying 1", "pick: running 0 pooled 2 enabled False"));
}

TEST_F(UiListsScript, ACountdownTicksAtOnceAndEachSecondAndTheDamageTextKeepsItsFirstStyle) {
    Run("Countdown");
    // The first number comes within the script's call, ahead of the damage text; the others follow
    // a second apart. The wait goes on past 0 to show that nothing ticks after it.
    RunFor(3.5);
    EXPECT_THAT(Reports(), ElementsAre("countdown: 2", "damage text: 7 baoji +; default 4 word_damage_zhiming",
                                       "countdown: 1", "countdown: 0"));
}

}  // namespace
}  // namespace qv::test
