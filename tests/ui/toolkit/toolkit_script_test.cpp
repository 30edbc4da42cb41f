#include <gmock/gmock.h>

#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

using ToolkitScript = ScriptFixture;

TEST_F(ToolkitScript, AScriptFindsTransformsObjectsAndComponentsByPathAndAddsThemOnlyWhereThePathLeads) {
    RunStatic(Load("ToolkitLookups"), "ToolkitLookups", "Main");
    EXPECT_THAT(reports,
                ElementsAre("transform True", "object True True", "absent True True True", "label True True True",
                            "script component True True True", "nothing added True True"));
}

}  // namespace
}  // namespace qv::test
