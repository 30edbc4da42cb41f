#include <gmock/gmock.h>

#include "debug/tool/debug_tool.h"
#include "debug/tool/gui_panel.h"
#include "engine/device/quality_settings.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

struct DebugToolScript : ScriptFixture {
    DebugToolScript() { engine::QualitySettings::names({"Low", "High"}); }
    ~DebugToolScript() override {
        engine::QualitySettings::SetQualityLevel(0);
        engine::QualitySettings::names({});
    }
};

TEST_F(DebugToolScript, AScriptOpensTheWindowAddsAPageAndReachesThePagesTextsTheQualityLevelAndTheHelpers) {
    RunStatic(Load("DebugToolScript"), "DebugToolScript", "Main");
    EXPECT_THAT(reports, ElementsAre("visible True open False icon 75", "open True", "pages <b>Quality</b>",
                                     "Unavailable; Shader Model 4.5; (0.0, 0.0, 0.0), 0.5", "level 1 True",
                                     "quality High of 2", "1.50 KB a/b"));
    ASSERT_TRUE(DebugTool::hasInstance());
    EXPECT_TRUE(DebugTool::instance()->root()->GetPanel("Infomation/Scripted"));
}

}  // namespace
}  // namespace qv::test
