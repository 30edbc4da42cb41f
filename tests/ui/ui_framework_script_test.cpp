/*
 * Runs static methods of the UiFramework script class and compares the lines they report with the
 * expected ones, which covers the script's side of layers, tips, effects, timers, cells and
 * binders. A test prepares native objects, calls a method by name, lets frames or seconds pass
 * where the script's work needs them, and then takes the reports. Taking them empties the list, so
 * each comparison covers just what came since the one before.
 */
#include <gmock/gmock.h>

#include "support/script_fixture.h"
#include "tables/core/text_tables.h"
#include "tables/text/color_type.h"
#include "ui/effects/effect_main_manager.h"
#include "ui/screen/script_binder.h"
#include "ui/screen/ui_layer_mgr.h"
#include "ui/tips/ui_tips_view_pool.h"
#include "widgets/event_camera.h"
#include "widgets/label.h"
#include "widgets/panel.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

// The touch, tip pool, layer manager and effect manager are static state that outlives a test. The
// constructor replaces the touch, and TearDown lets go of the other three before the base fixture
// is torn down.
class UiFrameworkScript : public ScriptFixture {
protected:
    UiFrameworkScript() { widgets::EventCamera::currentTouch = New<widgets::EventTouch>(); }

    void TearDown() override {
        UITipsViewPool::Instance(nullptr);
        UILayerMgr::Instance(nullptr);
        EffectMainManager::Instance()->Destroy();
        ScriptFixture::TearDown();
    }

    void Run(std::string_view method) { RunStatic(Load("UiFramework"), "UiFramework", method); }

    /// What the scripts reported since the last call.
    std::vector<std::string> Reports() { return std::exchange(reports, {}); }
};

TEST_F(UiFrameworkScript, AScriptStacksPanelsInLayersAndFindsItsOwnComponentsByPath) {
    Run("Layers");
    // The layer counts a, b, c as 90, 91, 92, but the second panel keeps its 1200. The recorded 93
    // is one past the last number, and 1197 is three below 1200.
    EXPECT_THAT(Reports(), ElementsAre("window: 90 1200 92 recorded 93 under Window", "edges: -101 1197",
                                       "group: 92 93 recorded 93", "look-ups: True 7 True True True True max -100"));
}

TEST_F(UiFrameworkScript, ATypedSlotIsFilledOnceWithTheChildOrItsComponent) {
    Run("TypedSlots");
    EXPECT_THAT(Reports(), ElementsAre("slots: True True True True kept True none True"));
}

TEST_F(UiFrameworkScript, AScriptPanelIsNamedAfterItsOwnClass) {
    Run("PanelNames");
    EXPECT_THAT(Reports(), ElementsAre("names: ShopPanel InnerPanel []"));
}

TEST_F(UiFrameworkScript, ALabelMadeFirstAndParentedUnderAPanelAfterwardsIsDrawnByIt) {
    MakeObject("UI Root");
    Run("FirstLabel");
    // Visibility is asked for in a second call because the panel takes its widgets in as frames
    // run.
    RunFrames(2);
    Run("FirstLabelShown");
    EXPECT_THAT(Reports(), ElementsAre("label: under its panel True", "label: visible True, the panel's widgets 1"));
}

TEST_F(UiFrameworkScript, AScriptShowsSixOfSevenDownTipsWhichCloseAndGoBackToThePool) {
    // The [FF0000] in front of the expected tips is this row's content, so the row must be in the
    // table before the script asks for a tip.
    const auto red = New<TABLE::COLORTYPE>();
    red->id(static_cast<int>(qv::ColorType::NewQualityRed));
    red->content("[FF0000]");
    ColorTypeTableManager::Instance()->Dic()->Set(red->id(), red);
    MakeObject("UI Root");
    // The layers hang below "UI Root", which therefore has to exist first.
    UILayerMgr::Instance()->LayerInit();
    const auto pool = MakeObject("UITipsViewPool")->AttachComponent<UITipsViewPool>();
    UITipsViewPool::Instance(pool);
    UITipsViewPool::CacheTrans(pool->GetTransform());

    Run("Tips");
    EXPECT_THAT(Reports(), ElementsAre("down: 6 first [FF0000]背包已满[-] last [FF0000]无法交易[-]",
                                       "center: 居中 font 18 strip 32 layer TopWindow"));
    // The wait outlasts the tips. Afterwards none is left open, and the next one reuses a pooled
    // object whose alpha must be back at 1.
    RunFor(3.2);
    Run("TipsClosed");
    EXPECT_THAT(Reports(), ElementsAre("after closing: 0", "again: 1 reused True alpha 1 [FF0000]再来一条[-]"));
}

TEST_F(UiFrameworkScript, AScriptTakesEffectPlayersByIdAndSetsRenderQueues) {
    Run("Effects");
    EXPECT_THAT(Reports(), ElementsAre("players: True True True True", "recycled: False", "queue: 3100 12 3300"));
}

TEST_F(UiFrameworkScript, AScriptsTimersClonesAndActivationBehaveAsTheirHelpersSay) {
    Run("Helpers");
    // No frame has run since the script's call, so the timers are still pending here; the reports
    // of their handlers come after the wait below.
    EXPECT_THAT(Reports(),
                ElementsAre("invoke pending: True repeating False", "clones: 2 under grid template shown False of grid",
                            "clones after parking: 0", "custom active: True"));
    RunFor(1.1);
    // The second one-shot came while the first was pending, and was dropped.
    EXPECT_THAT(Reports(), ElementsAre("delayed run", "invoked first"));
}

TEST_F(UiFrameworkScript, ACloneDraggedOntoACellTellsTheScriptWhichAndTheSkillCircleHandsOnEachPhase) {
    Run("Cells");
    EXPECT_THAT(Reports(), ElementsAre("sent 1 without data", "sent 2 without data", "sent 3 2 2",
                                       "copy: True item 5 pos 2 index 9", "circle start", "circle drag 6", "circle end",
                                       "circle release on slot"));
}

TEST_F(UiFrameworkScript, AScriptReachesTheComponentsThatATemplatesBinderNames) {
    const auto panel = MakeObject("bound panel");
    const auto title = MakeObject("title", panel);
    title->AttachComponent<widgets::Label>()->Text("标题");
    title->AttachComponent<widgets::Panel>()->Depth(12);
    const auto binder = panel->AttachComponent<ScriptBinder>();
    // Entries are separated by semicolons and read name=path:type. Without a type, as for "box",
    // the entry stands for the object itself. "title" carries no sprite, so the third entry has
    // nothing to find, and the walk reports just a Label and a SceneObject.
    binder->itemPaths = "title=title:Widgets.Label;box=title;none=title:Widgets.Sprite";
    // The binder is put together in code, so its load step is called by hand, after the paths and
    // the components they name are in place.
    binder->OnAfterLoad();
    Run("Binder");
    EXPECT_THAT(Reports(), ElementsAre("binder: 标题 title True 12", "walked: Label SceneObject then Label"));
}

}  // namespace
}  // namespace qv::test
