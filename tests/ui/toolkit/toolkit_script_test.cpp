/*
 * Runs the static Main of two scripts that use the toolkit and compares the lines they report, in
 * order, with the expected ones.
 */
#include <gmock/gmock.h>

#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

using ToolkitScript = ScriptFixture;

TEST_F(ToolkitScript, AScriptFindsTransformsObjectsAndComponentsByPathAndAddsThemOnlyWhereThePathLeads) {
    RunStatic(Load("ToolkitLookups"), "ToolkitLookups", "Main");
    // The match covers the number and order of the reports, so a line added to the script needs
    // its text here at the same place.
    EXPECT_THAT(reports,
                ElementsAre("transform True", "object True True", "absent True True True", "label True True True",
                            "script component True True True", "nothing added True True"));
}

TEST_F(ToolkitScript, AScriptDrivesWorldTextCountdownsCooldownsAndTheDynamicAtlases) {
    RunStatic(Load("WorldText"), "WorldText", "Main");
    EXPECT_THAT(reports, ElementsAre("label world True True True", "released world", "countdown 01:15 74",
                                     "cooldown True True 5 10 0.5 skill2", "cleaned 0 True", "atlases True"));
}

}  // namespace
}  // namespace qv::test
