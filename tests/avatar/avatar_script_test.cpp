/*
 * Runs static methods of test scripts and compares the lines they report, in order and word for
 * word, with expected lists. The scripts make the models and controllers, while the C++ side
 * advances time and checks the outcome. In the controller tests a frame is `RunFrames` followed by
 * the network's update, and it is that update which moves the controllers. `reports` grows through
 * a test, across `Run` calls and frames, so comparing the full list also proves that nothing else
 * was reported.
 */
#include <gmock/gmock.h>

#include "avatar/control/controller_manager.h"
#include "avatar_kit.h"
#include "engine/world/transform.h"
#include "network/network.h"
#include "scene/grid/cs_cell.h"
#include "support/cell_maps.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

using AvatarScript = ScriptFixture;

TEST_F(AvatarScript, AScriptMakesAPlayersModelAndPartLoaderAndTurnsAndRunsTheModel) {
    RunStatic(Load("AvatarModel"), "AvatarModel", "Build");
    EXPECT_THAT(reports,
                ElementsAre("turned 4 with 3 parts", "standing down: weapon -1 hair -1 frames 4 every 0.25s loop True",
                            "equipment True", "turned 0 with 3 parts",
                            "standing up: weapon 1 hair -1 frames 4 every 0.25s loop True", "equipment True",
                            "running up: weapon 1 hair -1 frames 6 every 0.07s loop True",
                            "translucent: part 0.45 shadow 0.3", "loader: body 5 motion 2 facing 0 for 2 0",
                            "assets: True False True", "names: 10002 100030 wing 2"));
}

/// Controllers that a script makes on an open map of 40 × 30 cells, moved by the network's step of each frame.
class AvatarControlScript : public ScriptFixture {
protected:
    AvatarControlScript() {
        LoadMap(OpenMap(40, 30));
        CSCell::mapSpace = MakeObject("map space")->GetTransform();
    }

    void TearDown() override {
        // The manager's controllers are static state that would outlast the test, so they go
        // before the fixture takes down the world they were made in.
        ControllerManager::Clear();
        ScriptFixture::TearDown();
    }

    static void Run(std::string_view method) { RunStatic(Load("AvatarControl"), "AvatarControl", method); }

    /// Frames until the script has reported `line`; how many it took, or -1.
    int FramesUntil(const std::string& line, int most = 900) {
        // Searches the whole of `reports`, old lines included: a line reported before the call is
        // found after the first frame and gives 1. Clear `reports` first to wait for a repetition.
        for (int frame = 1; frame <= most; ++frame) {
            RunFrames();
            Network::Instance()->Update();
            if (std::find(reports.begin(), reports.end(), line) != reports.end()) return frame;
        }
        return -1;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrames();
            Network::Instance()->Update();
        }
    }
};

TEST_F(AvatarControlScript, AMonsterFollowsAServerMoveFasterThanItsStepsAndItsStateMachineFollowsItsWalk) {
    Run("Build");
    EXPECT_EQ(ControllerManager::Count(), 1) << "the second controller of an id is ignored";
    Frames(1);
    Run("FiveRight");
    const int frames = FramesUntil("moving False at 15 10 indexed True");
    // Five cells of 0.3 s, shortened by the lag behind the server.
    EXPECT_GT(frames, 5 * 0.1 * 60);
    // At 60 frames a second the two bounds are 30 and 90 frames: five steps of 0.1 s and five of
    // the full 0.3 s.
    EXPECT_LT(frames, 5 * 0.3 * 60);
    Frames(1);
    Run("Report");
    EXPECT_THAT(reports, ElementsAre("idle after none", "moving True at 10 10 indexed True", "idle ends for 2",
                                     "chase after 1", "timed at 12 10", "moving False at 15 10 indexed True",
                                     "idle after 2", "monster at 15 10 moving False motion 1 facing 2"));
}

TEST_F(AvatarControlScript, TenColumnsAreWalkedElevenAreSnappedAndATeleportInMidWalkLeavesItFreeToWalk) {
    Run("Build");
    Frames(1);
    Run("TenRight");
    // A wait that runs out gives -1, so this stops the test if the walk did not start.
    ASSERT_GT(FramesUntil("moving True at 10 10 indexed True"), 0);
    Frames(20);
    reports.clear();
    Run("Teleport");
    EXPECT_EQ(reports.back(), "teleported to 15 20 moving False");

    Run("ElevenRight");
    // From column 15 the target is 15 + 11 = 26. One frame is far too short to walk eleven cells,
    // so standing there in the next report proves the snap.
    Frames(1);
    Run("Report");
    EXPECT_EQ(reports.back(), "monster at 26 20 moving False motion 1 facing 2");

    // Rows count downwards on the map: three up from row 20 is row 17.
    Run("ThreeUp");
    EXPECT_GT(FramesUntil("moving False at 26 17 indexed True"), 0);
    Run("Report");
    EXPECT_EQ(reports.back(), "monster at 26 17 moving False motion 1 facing 0");
}

TEST_F(AvatarControlScript, TheScriptStepsTheMainPlayerCellByCellAndTheServerNeverPullsIt) {
    Run("BuildPlayer");
    ASSERT_GT(FramesUntil("player moving False"), 0);
    // Half a second more, in which a step too many would add a line and break the exact list
    // below.
    Frames(30);
    EXPECT_THAT(reports, ElementsAre("player moving True", "player stepped to 6 5", "player stepped to 7 5",
                                     "player stepped to 8 5", "player moving False"));
}

TEST_F(AvatarControlScript, ScriptsMoveObjectsAndArmTrailsOfTheirAvatars) {
    Run("Build");
    Run("Movers");
    Frames(2);
    EXPECT_THAT(reports, ElementsAre("curve of 4 ending at 10", "trail of 3 armed True",
                                     "skill without a row bound False", "item at 10", "idle after none"));
}

TEST_F(AvatarControlScript, MakingAndEndingTenThousandScriptedAvatarsLeavesLiveObjectsAndMemoryFlat) {
    Footprint afterFirst;
    for (int batch = 0; batch < 10; ++batch) {
        Run("MakeAndEndThousand");
        Frames(2);
        Collect();
        Frames(1);
        // The baseline comes after a full batch, so what is set up once and kept does not count as
        // growth. Both footprints follow the same sequence of frames and collection.
        if (batch == 0) afterFirst = Footprint::Now();
    }
    EXPECT_EQ(ControllerManager::Count(), 0);
    Footprint::Now().ExpectNoGrowthSince(afterFirst);
}

}  // namespace
}  // namespace qv::test
