/*
 * Follows the scene root through its life: entering a map, entering it again, falling back before
 * the world exists and letting go at the end. The later fixtures test two parts of it alone, the
 * picture of the whole map and the two block drawers. Loading takes several frames, so these tests
 * run frames until a condition holds. Map settings and the root are static, and the order of the
 * calls that set them decides what is built.
 */
#include <gmock/gmock.h>

#include "base/scope_exit.h"
#include "core/events/hot_hanlder_manager.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/screen.h"
#include "engine/world/time.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/passes/gaussian_blur_effect.h"
#include "scene/root/cs_pre_loading_base.h"
#include "scene/terrain/scene_chunk_command_buffer_receiver.h"
#include "scene/terrain/scene_chunk_normal_receiver.h"
#include "scene/terrain/scene_chunk_util.h"
#include "scene/view/cs_scale_map_manager.h"
#include "support/map_world.h"
#include "support/world_fixture.h"

namespace qv::test {
namespace {

class SceneRoot : public WorldFixture {
protected:
    /// The design-sized screen, whatever a drawing world before left.
    SceneRoot() { engine::Screen::Reset({}); }

    MapWorld maps;
    const TestMap meadow{.id = 1, .name = "meadow", .width = 1536, .height = 512};
};

TEST_F(SceneRoot, OnlyTheMainSceneIsPreparedAndASecondTimeReusesEverything) {
    int preloads = 0;
    const HotHanlderManager::Handler count = [&](int, const Value&) { ++preloads; };
    HotHanlderManager::Instance()->AddEvent(HEvent::H_PreLoading, count);
    // The handler counts into this test only.
    const ScopeExit forget([&] { HotHanlderManager::Instance()->RemoveEvent(HEvent::H_PreLoading, count); });
    // Any scene but the main one must leave no root behind and send no event.
    CSPreLoadingBase::PreLoading("LoginScene");
    EXPECT_FALSE(CSPreLoadingBase::Sington);
    EXPECT_EQ(preloads, 0);

    maps.Write(meadow);
    maps.Enter(meadow);
    const Ref<CSPreLoadingBase> root = CSPreLoadingBase::Sington;
    ASSERT_TRUE(root);
    // Kept as references, so the comparison after the second entry is by identity: equal-looking
    // new objects would fail it.
    const auto parts = std::vector<Ref<Object>>{root->Camera(), root->World(), root->TerrainAnchor()};
    EXPECT_EQ(root->Camera()->Owner()->Tag(), "MainCamera");
    EXPECT_EQ(root->Camera()->cullingMask, 1);
    EXPECT_EQ(root->TerrainAnchor()->Parent(), root->WorldRoot());
    // The anchor sits at the map's upper edge, 512, since blocks hang downwards from it.
    EXPECT_EQ(root->TerrainAnchor()->LocalPosition(), engine::Vector3(0, 512, 15000));
    EXPECT_TRUE(CSScaleMapManager::IsTerrainDataLoaded());

    maps.Enter(meadow);
    EXPECT_EQ(CSPreLoadingBase::Sington, root);
    EXPECT_EQ((std::vector<Ref<Object>>{root->Camera(), root->World(), root->TerrainAnchor()}), parts);
    // Reusing the objects does not silence the event: it is sent once for each entry.
    EXPECT_EQ(preloads, 2);
}

TEST_F(SceneRoot, AnchorsBeforeTheWorldHideWhatIsPutUnderThem) {
    // This makes the root without a world, the state in which a script may ask for anchors too
    // early.
    CSPreLoadingBase::CreatePreLoading();
    const Ref<CSPreLoadingBase> root = CSPreLoadingBase::Sington;
    const Ref<engine::Transform> early = root->MonsterAnchor();
    EXPECT_EQ(early, root->ScaleZeroWorld());
    EXPECT_EQ(early->LocalScale(), engine::Vector3(0));

    maps.Write(meadow);
    maps.Enter(meadow);
    const Ref<engine::Transform> anchor = root->MonsterAnchor();
    EXPECT_EQ(anchor->Owner()->Name(), "MonsterAnchor");
    EXPECT_EQ(anchor->Parent(), root->WorldRoot());
    // A repeated call has to find the existing anchors; a second set would raise the child count
    // below.
    root->CreateSceneActhor();
    EXPECT_EQ(root->MonsterAnchor(), anchor);
    EXPECT_EQ(root->WorldRoot()->ChildCount(), 2 + 9);  // "Terrain2", "Terrain" and the anchors.
    // One world unit is 320 map pixels.
    EXPECT_EQ(root->WorldTransformPoint({320, 0, 0}), engine::Vector3(1, 0, 0));

    CSPreLoadingBase::DestroySceneObject();
    RunFrames();
    EXPECT_FALSE(anchor);
    EXPECT_EQ(root->MonsterAnchor(), root->ScaleZeroWorld());
}

TEST_F(SceneRoot, TheBlurEffectIsFoundOnceTheCameraHasOne) {
    CSPreLoadingBase::CreatePreLoading();
    const Ref<CSPreLoadingBase> root = CSPreLoadingBase::Sington;
    EXPECT_FALSE(root->GSEffect());
    root->CreateCamera();
    EXPECT_FALSE(root->GSEffect());
    // Asked twice on purpose: a search that found nothing must not be remembered, or the effect
    // attached next would be missed.
    EXPECT_FALSE(root->GSEffect());
    const auto effect = root->Camera()->Owner()->AttachComponent<GaussianBlurEffect>();
    EXPECT_EQ(root->GSEffect(), effect);
}

TEST_F(SceneRoot, AMissingMapFileStillBuildsTheTerrain) {
    maps.Write(meadow);
    // The name is set before the id and the scene is prepared by hand, so that the map's file is
    // looked for under a name that was not written.
    CSTerrainData::mapResName = "nowhere";
    CSTerrainData::mapID(meadow.id);
    CSPreLoadingBase::PreLoading("MainScene");
    EXPECT_EQ(CSTerrainData::mapPtrSize, 0);
    // A failed load still counts as finished; otherwise whoever waits for the terrain would wait
    // for ever.
    EXPECT_TRUE(CSScaleMapManager::IsTerrainDataLoaded());
    // 1536 / 48 = 32: the size does not depend on the missing file.
    EXPECT_EQ(CSTerrainData::CellColumns, 32);
}

TEST_F(SceneRoot, AScriptThatDropsTheQueueDictionaryStillHasTheRootLetGoOfItsWorld) {
    maps.Write(meadow);
    maps.Enter(meadow);
    const Ref<CSPreLoadingBase> root = CSPreLoadingBase::Sington;
    root->AnchorToWaitDealDic = nullptr;
    // Clearing has to get past the null dictionary and still release the world. The camera is kept
    // until the root itself is destroyed.
    EXPECT_NO_THROW(root->Clear());
    EXPECT_FALSE(root->World());
    EXPECT_FALSE(root->TerrainAnchor());

    // Its destruction lets go of the rest.
    engine::Destroy(root->Owner());
    RunFrames();
    // IsEmpty asks whether the reference was really dropped; a plain test would also be false for
    // a camera that was merely destroyed.
    EXPECT_TRUE(root->Camera().IsEmpty());
    EXPECT_THAT(log.TakeExceptions(), testing::IsEmpty());
}

class WholeMapPicture : public WorldFixture {
protected:
    MapWorld maps;
};

TEST_F(WholeMapPicture, CountsAsLoadedThreeSecondsAfterTheRequestAtTheLatest) {
    CSScaleMapManager::mini_map_name = "absent";
    const Ref<CSScaleMapManager> manager = CSScaleMapManager::Instance();
    manager->PreLoadingScaleMap();
    // Just below and just above the limit: 2.9 seconds, then 3.1. No picture named "absent" was
    // written, so time alone brings the change.
    RunFor(2.9);
    EXPECT_FALSE(manager->LoadedScaleMap());
    RunFor(0.2);
    EXPECT_TRUE(manager->LoadedScaleMap());
}

TEST_F(WholeMapPicture, CoversTheMapFromHalfABlockInAndStandsForTheNation) {
    maps.Write({.id = 1, .name = "south", .width = 1536, .height = 512});
    CSTerrainData::SetMapSize("1536#512");
    CSScaleMapManager::mini_map_name = "north#south";
    // Nation 2 picks the second name, and only "south" has been written, so the notice shows that
    // the nation's picture was the one requested.
    CSTerrainData::mNationID = 2;
    EXPECT_EQ(CSScaleMapManager::GetMiniMapRes(), "south");
    int notices = 0;
    const HotHanlderManager::Handler count = [&](int, const Value&) { ++notices; };
    HotHanlderManager::Instance()->AddEvent(HEvent::Hot_ScaleMapLoadSuccess, count);
    const ScopeExit forget([&] { HotHanlderManager::Instance()->RemoveEvent(HEvent::Hot_ScaleMapLoadSuccess, count); });

    const Ref<CSScaleMapManager> manager = CSScaleMapManager::Instance();
    manager->PreLoadingScaleMap();
    ASSERT_TRUE(RunUntil([&] { return notices > 0; }));
    EXPECT_TRUE(manager->LoadedScaleMap());
    const Ref<engine::Transform> picture = manager->ScaleMap()->GetTransform();
    // The quad is stretched from 64 × 32 to the map's size, 24 times across and 16 times up.
    EXPECT_EQ(picture->LocalScale(), engine::Vector3(1536 / 64.0f, 512 / 32.0f, 1));
    // Half a block plus half the map's width, 256 + 768 = 1024; downwards from the top, 512 − 128
    // − 256 = 128. Its depth of 12000 differs from the terrain's 15000.
    EXPECT_EQ(picture->LocalPosition(), engine::Vector3(256 + 768, 512 - 128 - 256, 12000));

    // There is no fourth name, so the first one stands in.
    CSTerrainData::mNationID = 4;
    EXPECT_EQ(CSScaleMapManager::GetMiniMapRes(), "north");
}

class BlockDrawers : public WorldFixture {
protected:
    // Sets up by hand what the drawers need: the map's data and the two terrain transforms. No
    // streamer runs, so the tests add blocks and call Update themselves. The name and id are set
    // before InitData, which works from them.
    BlockDrawers() {
        maps.Write(meadow);
        CSTerrainData::mapResName = meadow.name;
        CSTerrainData::mapID(meadow.id);
        CSTerrainData::InitData();
        SceneChunkUtil::SceneChunkTerrain = MakeObject("Terrain")->GetTransform();
        SceneChunkUtil::SceneChunkTerrain2 = MakeObject("Terrain2")->GetTransform();
    }

    MapWorld maps;
    // The pictures are 100 × 60, smaller than a block of 512 × 256, so a picture stretched to its
    // block would be noticed.
    const TestMap meadow{.id = 1,
                         .name = "meadow",
                         .width = 1536,
                         .height = 512,
                         .blockWidth = 100,
                         .blockHeight = 60,
                         .missingBlock = 2};
};

TEST_F(BlockDrawers, ABlockTakenAwayBeforeTheFrameNeverLoads) {
    const auto drawer = New<SceneChunkCommandBufferReceiver>();
    drawer->AddChunkData({{0, 0}, 1});
    drawer->AddChunkData({{0, 0}, 1});
    // One removal undoes both additions: a block is noted once, not counted.
    drawer->RemoveChunkData({{0, 0}, 1});
    drawer->Update();
    EXPECT_EQ(drawer->Meshes().Count(), 0);
    // Loading begins in Update and not when a block is added, so this picture was never requested.
    EXPECT_FALSE(maps.resources->GetRes("Scene/meadow/meadow_1"));
}

TEST_F(BlockDrawers, APictureHangsFromTheBlocksCornerAtItsOwnSizeAndAFailureIsNeverDrawn) {
    const auto drawer = New<SceneChunkCommandBufferReceiver>();
    drawer->AddChunkData({{0, 0}, 1});
    drawer->AddChunkData({{1, 0}, 2});
    drawer->Update();
    // The drawer takes in finished loads in Update, so the wait has to call it each time round.
    ASSERT_TRUE(RunUntil([&] {
        drawer->Update();
        return drawer->Meshes()[SceneChunkData({0, 0}, 1)]->isDraw();
    }));
    // Gives the load of the missing block 2 time to fail, so that the check below does not pass
    // merely because it is still pending.
    RunFor(1);
    drawer->Update();
    const Ref<SceneChunkMesh> drawn = drawer->Meshes()[SceneChunkData({0, 0}, 1)];
    // From the block's upper left corner the picture runs 100 to the right and 60 down, hence the
    // negative y.
    EXPECT_THAT(drawn->GetMesh()->Positions(),
                testing::ElementsAre(engine::Vector3(0, 0, 0), engine::Vector3(100, 0, 0), engine::Vector3(100, -60, 0),
                                     engine::Vector3(0, -60, 0)));
    EXPECT_FALSE(drawer->Meshes()[SceneChunkData({1, 0}, 2)]->isDraw());

    // Taking the blocks away gives their pictures back.
    drawer->RemoveChunkData({{0, 0}, 1});
    drawer->RemoveChunkData({{1, 0}, 2});
    EXPECT_FALSE(maps.resources->GetRes("Scene/meadow/meadow_1"));
    // The test still holds the mesh, so its texture must have been let go by the removal and not
    // by the mesh's destruction.
    EXPECT_FALSE(drawn->Tex());
}

TEST_F(BlockDrawers, TheDrawerWithObjectsPlacesOneUnderTheTerrainForEachBlock) {
    const auto drawer = New<SceneChunkNormalReceiver>();
    drawer->AddChunkData({{2, 1}, 6});
    ASSERT_TRUE(RunUntil([&] {
        drawer->Update();
        // The entry may not exist yet, and once it does its object may still be missing; both have
        // to be there.
        const Ref<SceneChunkSprite>* sprite = drawer->Sprites().Find(SceneChunkData({2, 1}, 6));
        return sprite && (*sprite)->Object();
    }));
    const Ref<engine::SceneObject> block = drawer->Sprites()[SceneChunkData({2, 1}, 6)]->Object();
    EXPECT_EQ(block->GetTransform()->Parent(), SceneChunkUtil::SceneChunkTerrain);
    // Column 2 × 512 = 1024 and row 1 × −256 = −256. With three blocks in a row, that is block 1 ×
    // 3 + 2 + 1 = 6.
    EXPECT_EQ(block->GetTransform()->LocalPosition(), engine::Vector3(1024, -256, 100));

    drawer->RemoveChunkData({{2, 1}, 6});
    // The object is switched off, not destroyed, so it can still be asked here.
    EXPECT_FALSE(block->ActiveSelf());
}

}  // namespace
}  // namespace qv::test
