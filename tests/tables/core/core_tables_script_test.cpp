/*
 * Runs the static Main of the script CoreTables and compares the lines it reports with a fixed
 * list.
 */
#include <gmock/gmock.h>

#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

using CoreTablesScript = ScriptFixture;

TEST_F(CoreTablesScript, AScriptReadsTheMapNpcInstanceGrowthAndBossTablesByName) {
    RunStatic(Load("CoreTables"), "CoreTables", "Main");
    // ElementsAre checks number and order too, so a report added, dropped or moved in the script
    // fails here even if the values stay right.
    EXPECT_THAT(reports, ElementsAre("map True 640#480 2 rows 1", "marks 2 3 1 none 0",
                                     "transfer 2048 100 7 9 6 by npc 2048 True 0", "no null text", "areas 1_2_3_4 77",
                                     "npc 1023 5 model 5001 0 0", "spots 2 1,4 3", "instance 77 0 limit 3",
                                     "quick 2 0 False 0", "tower 2 True 2 2 types 1", "formations 1 0 kinds 0",
                                     "qimen True gate False True", "bosses 0a4c 1 c", "drops True True True"));
}

}  // namespace
}  // namespace qv::test
