#include <gmock/gmock.h>

#include "engine/world/engine_object.h"
#include "game/cs_game_manager.h"
#include "game/switching/cs_scene_load_manager.h"
#include "scene/grid/cs_mesh.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/terrain/cs_terrain.h"
#include "scene/terrain/scene_core.h"
#include "scene/view/cs_scale_map_manager.h"
#include "support/map_world.h"
#include "support/world_fixture.h"

namespace qv::test {
namespace {

std::size_t LiveTextures() {
    return engine::Census::OfKind(engine::ObjectKind::Texture).size();
}

/// Small pictures: what counts here is how many there are.
class TextureLifetime : public WorldFixture {
protected:
    TextureLifetime() {
        CSSceneLoadManager::CreateInstance(CSGameManager::Instance()->Root()->GetTransform());
        world.Step(0.1);
    }

    static void StepOn(int x, int y) {
        CSTerrain::Instance()->refreshDisplayMeshCoord(CSMesh::Instance()->getCell(x, y));
    }

    /// Makes it the current map, through a map change.
    void ChangeTo(const TestMap& map) {
        CSTerrainData::mapResName = map.name;
        CSScaleMapManager::mini_map_name = map.name;
        CSTerrainData::mapID(map.id);
        CSSceneLoadManager::Instance()->LoadScenePassEmptyScene("MainScene", false, false);
        ASSERT_TRUE(RunUntil([this] { return !maps.resources->IsChangingScene(); }));
    }

    MapWorld maps;
};

TEST_F(TextureLifetime, WalkingAcrossALargeMapKeepsTheWindowsPicturesOnly) {
    const TestMap large{
        .id = 1, .name = "plain", .width = 20 * 512, .height = 20 * 256, .blockWidth = 16, .blockHeight = 8};
    maps.Write(large);
    maps.Enter(large);
    StepOn(50, 40);
    RunFor(5);
    const std::size_t atStart = LiveTextures();
    EXPECT_EQ(atStart, 63u);
    EXPECT_EQ(SceneCore::Singleton->ShownCoords()->Count(), 63);

    // Diagonally across, a cell a frame.
    for (int step = 0; step < 90; ++step) {
        StepOn(50 + step, 40 + step);
        RunFrames();
    }
    RunFor(5);
    EXPECT_EQ(SceneCore::Singleton->ShownCoords()->Count(), 63);
    EXPECT_EQ(LiveTextures(), atStart);
}

TEST_F(TextureLifetime, FiftyMapChangesLeaveTheCountOfTexturesFlat) {
    const TestMap maps2[] = {
        {.id = 1, .name = "uplands", .width = 12 * 512, .height = 12 * 256, .blockWidth = 16, .blockHeight = 8},
        {.id = 2, .name = "lowlands", .width = 12 * 512, .height = 12 * 256, .blockWidth = 16, .blockHeight = 8}};
    for (const TestMap& map : maps2) maps.Write(map);
    maps.Enter(maps2[0]);

    std::vector<std::size_t> counts;
    for (int change = 0; change < 50; ++change) {
        ChangeTo(maps2[(change + 1) % 2]);
        StepOn(60 + change % 5, 50);
        // Long enough for the last map's files, which stay 3 s after the change, to go one by one.
        RunFor(8);
        counts.push_back(LiveTextures());
    }
    // The 63 blocks around the player and the whole-map picture.
    EXPECT_EQ(counts.front(), 64u);
    EXPECT_THAT(counts, testing::Each(counts.front()));
}

}  // namespace
}  // namespace qv::test
