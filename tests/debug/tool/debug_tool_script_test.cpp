/*
 * Tests the debug tool together with script code. One test runs a script's static Main and
 * compares the lines it reported; the other registers a script object as a static of a made-up
 * holder and reads its collections through dotted paths.
 */
#include <gmock/gmock.h>

#include "debug/tool/debug_collection_profiler_panel.h"
#include "debug/tool/debug_tool.h"
#include "debug/tool/gui_panel.h"
#include "engine/device/quality_settings.h"
#include "runtime/script_method.h"
#include "runtime/script_object.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

struct DebugToolScript : ScriptFixture {
    DebugToolScript() { engine::QualitySettings::names({"Low", "High"}); }
    ~DebugToolScript() override {
        // The quality settings are static and outlive the fixture, so level and names are both
        // reset for later tests.
        engine::QualitySettings::SetQualityLevel(0);
        engine::QualitySettings::names({});
    }
};

TEST_F(DebugToolScript,
       AScriptOpensTheWindowAddsAPageAndReachesThePagesTextsTheQualityLevelThePreferencesAndTheHelpers) {
    RunStatic(Load("DebugToolScript"), "DebugToolScript", "Main");
    EXPECT_THAT(
        reports,
        ElementsAre("visible True open False icon 75", "open True", "pages <b>Quality</b> of 1, shown Quality",
                    "Unavailable; Shader Model 4.5; (0.0, 0.0, 0.0), 0.5", "level 1 True", "quality High of 2",
                    "1.50 KB 1.00 MB a/b", "prefs Scripted.show False False 2.5", "converted False 2.5", "hooks 1248"));
    ASSERT_TRUE(DebugTool::hasInstance());
    EXPECT_TRUE(DebugTool::instance()->root()->GetPanel("Infomation/Scripted"));
}

TEST_F(DebugToolScript, TheCollectionPageCountsTheCollectionsOfAScriptsOwnObjectAndFollowsItsFields) {
    using Row = DebugCollectionProfilerPanel::Row;
    Load("DebugToolScript");
    // Static, because the getter registered below captures nothing and can still be called after
    // this body ends.
    static Value held;
    held = runtime::ScriptMethod::FindStatic("Stash", "Make", 0).Invoke({});
    ASSERT_TRUE(As<runtime::ScriptObject>(held.GetObject()));
    DebugCollectionProfilerPanel::RegisterStatic({"ScriptHolder", "held", [] { return held; }, {}});

    EXPECT_THAT(DebugCollectionProfilerPanel::Collections("ScriptHolder.held"),
                testing::Optional(ElementsAre(Row{"coins", 2}, Row{"prices", 1})))
        << "Numbers and texts are no collections.";
    // Each further part of the path steps through a field of the object before it. An empty
    // collection still gets a row, with count 0.
    EXPECT_THAT(DebugCollectionProfilerPanel::Collections("ScriptHolder.held.inner"),
                testing::Optional(ElementsAre(Row{"coins", 1}, Row{"prices", 0})));
    EXPECT_THAT(DebugCollectionProfilerPanel::Collections("ScriptHolder.held.inner.inner"),
                testing::Optional(testing::IsEmpty()))
        << "An empty field reaches no object: the holder's statics alone, of which none is a collection.";
    // The static would otherwise keep the script object beyond the fixture.
    held = {};
}

}  // namespace
}  // namespace qv::test
