#include <gmock/gmock.h>

#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

using AvatarScript = ScriptFixture;

TEST_F(AvatarScript, AScriptMakesAPlayersModelAndPartLoaderAndTurnsAndRunsTheModel) {
    RunStatic(Load("AvatarModel"), "AvatarModel", "Build");
    EXPECT_THAT(
        reports,
        ElementsAre("turned 4 with 3 parts", "standing down: weapon -1 hair -1 frames 4 every 0.25s loop True",
                    "equipment True", "turned 0 with 3 parts",
                    "standing up: weapon 1 hair -1 frames 4 every 0.25s loop True", "equipment True",
                    "running up: weapon 1 hair -1 frames 6 every 0.07s loop True", "translucent: part 0.45 shadow 0.3",
                    "loader: body 5 motion 2 facing 0 for 2 0", "names: 10002 100030 wing 2"));
}

}  // namespace
}  // namespace qv::test
