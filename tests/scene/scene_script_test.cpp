#include <gmock/gmock.h>

#include "core/avatar_kinds.h"
#include "core/events/hot_hanlder_manager.h"
#include "engine/render/screen.h"
#include "engine/world/scenes.h"
#include "game/cs_game.h"
#include "game/cs_game_manager.h"
#include "game/switching/cs_scene_load_manager.h"
#include "runtime/script_method.h"
#include "scene/grid/node_extend.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/passes/blur_render_pass.h"
#include "scene/passes/command_buffer_pass.h"
#include "scene/passes/gaussian_blur_effect.h"
#include "scene/passes/gray_render_pass.h"
#include "scene/root/cs_pre_loading_base.h"
#include "scene/terrain/scene_core.h"
#include "support/cell_maps.h"
#include "support/map_world.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

/// The scene as a script reaches it, through the real runtime, on the maps "heath" and "fen".
class SceneScript : public ScriptFixture {
protected:
    SceneScript() {
        // The design-sized screen, whatever a drawing world before left.
        engine::Screen::Reset({});
        // The application root, without its own scripts: the switches only ask it to clear and make managers.
        CSGame::Sington = New<CSGame>();
        CSSceneLoadManager::CreateInstance(CSGameManager::Instance()->Root()->GetTransform());
        maps.Write({.id = 1, .name = "heath", .width = 3072, .height = 1536});
        maps.Write({.id = 2, .name = "fen", .width = 1024, .height = 768});
    }

    void TearDown() override {
        HotHanlderManager::Instance()->Clear();
        BlurRenderPass::isBluertting = GrayRenderPass::isDead = false;
        CommandBufferPass::CmdBuffer = nullptr;
        CSGame::Sington = nullptr;
        ScriptFixture::TearDown();
    }

    static void Run(std::string_view method) { RunStatic(Load("SceneScript"), "SceneScript", method); }

    /// Runs frames until the switch has ended, and then a few more.
    void Finish() {
        ASSERT_TRUE(RunUntil([this] { return !maps.resources->IsChangingScene(); }));
        RunFrames(3);
    }

    /// The reports so far, less the whole-map picture's notice, which comes whenever the picture arrives.
    std::vector<std::string> Told() {
        std::vector<std::string> told = std::exchange(reports, {});
        std::erase(told, "24");
        return told;
    }

    MapWorld maps;
};

TEST_F(SceneScript, EntersTheMainSceneLooksRoundAndChangesMaps) {
    Run("Enter");
    Finish();
    EXPECT_THAT(Told(), ElementsAre("14(1)", "17", "15(1)", "11", "15(2)", "12"));
    EXPECT_EQ(engine::Scenes::Current()->Name(), "MainScene");

    Run("Look");
    EXPECT_THAT(Told(), ElementsAre("anchor MonsterAnchor under World", "camera Camera without blur True",
                                    "one unit is 1", "picture heath loaded True", "heading for  load done True"));
    // Cell (10, 8) lies in block (0, 0) of the 6 × 6: the window from it is cut at the grid's top and left.
    EXPECT_EQ(SceneCore::Singleton->ShownCoords()->Count(), 5 * 4);

    Run("Hold");
    RunFrames();
    Run("Held");
    // Its parent at the map's bottom left corner: the view's centre is held 9 cells and one half in from the left,
    // and 9 and one half up plus the lift of 62.
    EXPECT_THAT(Told(), ElementsAre("bounds True held at 456 366"));
    EXPECT_EQ(SceneCore::Singleton->ShownCoords()->Count(), 0);
    const Ref<GaussianBlurEffect> blur = CSPreLoadingBase::Sington->GSEffect();
    ASSERT_TRUE(blur);
    EXPECT_TRUE(blur->isOpenGaussian);
    EXPECT_TRUE(BlurRenderPass::isBluertting);
    EXPECT_TRUE(GrayRenderPass::isDead);
    EXPECT_TRUE(CommandBufferPass::CmdBuffer);

    Run("Tiles");
    EXPECT_THAT(Told(), ElementsAre("3t0 3t1 11o1 (10.0, 100.0, 0.0) False True",
                                    "110 57 188 500 (10.0, 100.0, 0.0) True", "3t1 3t2 (1.0, 2.0, 0.0) True"));

    const Ref<engine::Scene> scene = engine::Scenes::Current();
    Run("ChangeMap");
    Finish();
    EXPECT_THAT(Told(), ElementsAre("2", "13", "10", "11", "12"));
    EXPECT_EQ(engine::Scenes::Current(), scene);
}

TEST_F(SceneScript, OnAMapOfAnOddCellCountTheWayGoesRoundAWallAndAnNpcThroughTheExactCells) {
    LoadMap({"..#..",  //
             "..n..",  //
             "..#..",  //
             "..#..",  //
             "....."});
    NodeExtend::Clear();
    NodeExtend::AddAvatarID(NodeAt(2, 1), EAvatarType::NPC, 1);
    CSTerrainData::MapType = 0;
    const auto way = [](int fromX, int fromY, int toX, int toY, bool isMainPlayer) {
        const Value arguments[] = {Value(fromX), Value(fromY), Value(toX), Value(toY), Value(isMainPlayer)};
        runtime::ScriptMethod::FindStatic("SceneScript", "Way", 5).Invoke(arguments);
    };
    Load("SceneScript");
    // Anyone else walks through the NPC; the main player goes round it and the wall, below them.
    way(0, 1, 4, 1, false);
    way(1, 1, 3, 1, true);
    EXPECT_THAT(reports, ElementsAre("0,1 1,1 2,1 3,1 4,1", "1,1 1,2 1,3 2,4 3,3 3,2 3,1"));
    NodeExtend::Clear();
}

TEST_F(SceneScript, ABlockIsKnownByItsPlaceAndHashedByItsPictureNumber) {
    Run("Blocks");
    EXPECT_THAT(reports, ElementsAre("True False 24 7 24"));
}

TEST_F(SceneScript, TheAvatarIndexIsADictionaryByCellAndKindThatScriptsReadAndFill) {
    LoadMap({"...",  //
             "...",  //
             "..."});
    NodeExtend::Clear();
    NodeExtend::AddAvatarID(NodeAt(2, 1), EAvatarType::NPC, 7);
    NodeExtend::AddAvatarID(NodeAt(2, 1), EAvatarType::NPC, 8);
    NodeExtend::AddAvatarID(NodeAt(0, 0), EAvatarType::NPC, 5);
    Load("SceneScript");
    const Value arguments[] = {Value(NodeAt(2, 1)->Coord()), Value(EAvatarType::NPC), Value(EAvatarType::Player),
                               Value(NodeAt(0, 0)->Coord())};
    runtime::ScriptMethod::FindStatic("SceneScript", "Index", 4).Invoke(arguments);
    EXPECT_THAT(reports, ElementsAre("npcs 7,8", "cells 2"));

    // The script's list counts, and the controllers take their ids out of it.
    EXPECT_TRUE(NodeExtend::IsHaveAvatar(NodeAt(2, 1), EAvatarType::Player));
    NodeExtend::RemoveAvatarID(NodeAt(2, 1), EAvatarType::Player, 9);
    EXPECT_FALSE(NodeExtend::IsHaveAvatar(NodeAt(2, 1), EAvatarType::Player));
    // A cell the script emptied to null holds nobody, and takes the next avatar that steps on it.
    EXPECT_FALSE(NodeExtend::IsHaveAvatar(NodeAt(0, 0), EAvatarType::NPC));
    NodeExtend::AddAvatarID(NodeAt(0, 0), EAvatarType::NPC, 5);
    EXPECT_EQ(NodeExtend::GetAvatarNum(NodeAt(0, 0), EAvatarType::NPC), 1);

    NodeExtend::Clear();
    EXPECT_EQ(NodeExtend::NodeAvatarDic->Count(), 0);
}

}  // namespace
}  // namespace qv::test
