/*
 * Plays pooled effects on a rendered map and follows them from the request, through the loading of
 * their atlas, to their end and their return to the pool. A test adds a row with its bundle, asks
 * for the effect, gives the atlas a colour with DressWhenLoaded and then waits in
 * AwaitEffectAtlases, in that order. Much of it guards reuse: the pool hands the same object out
 * again, so callbacks, cells, finish handlers and atlas shares of one use must not reach the next.
 * The colour rules of a buff are checked at the end without a map.
 */
#include <gmock/gmock.h>

#include "avatar/effects/buff_effect.h"
#include "avatar/effects/cs_scene_effect_controller.h"
#include "avatar/effects/cs_scene_effect_mgr.h"
#include "avatar/effects/cs_sprite_effect.h"
#include "avatar/effects/effect_base.h"
#include "avatar/effects/sprite_effect_base.h"
#include "avatar/frames/cs_effect_animation.h"
#include "base/file.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "core/pools/utility_main_object_pool.h"
#include "core/timers/cs_timer.h"
#include "engine/image/image.h"
#include "engine/world/transform.h"
#include "game/cs_game_manager.h"
#include "resources/cs_resource.h"
#include "resources/cs_resource_manager.h"
#include "resources/update/versions.h"
#include "scene/grid/cs_cell.h"
#include "scene/root/cs_pre_loading_base.h"
#include "scene/sprite/cs_share_material.h"
#include "scene/sprite/cs_sprite.h"
#include "skill_fixture.h"
#include "support/bundle_writer.h"
#include "tables/core/map_tables.h"
#include "tables/core/model_tables.h"
#include "tables/schema/maps.proto.h"
#include "tables/schema/models.proto.h"
#include "widgets/ui_atlas.h"

namespace qv::test {
namespace {

using engine::Color32;

// What a render shows where nothing is drawn; the other colours tell the atlases apart in the
// picture.
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kAura{230, 210, 20, 255};
constexpr Color32 kFire{220, 60, 20, 255};
constexpr Color32 kIce{40, 160, 230, 255};

/// Pooled effects on the map, from effect rows whose atlases are drawn in code.
class PooledEffects : public SkillFixture {
protected:
    PooledEffects() {
        // Ties CSTimer to the frames of this world, so that it moves on with the frames a test
        // runs and not by itself.
        world.onFrameEnd += [] { CSTimer::Instance()->Update(); };
        // The template that effects are built from, found under the key "effectBase". Without it
        // an atlas may load, but the effect is not drawn and a warning is logged. It is inactive
        // so that the template itself does not show.
        const auto effectBase = New<engine::SceneObject>("effectBase");
        effectBase->SetActive(false);
        CSGameManager::Instance()->AddDicData("effectBase", effectBase);
    }

    /// A row of the effect table whose atlas, "Model/Effect/<name>", has `frames` frames of `size` × `size`.
    Ref<TABLE::EFFECT> AddEffect(int id, const std::string& name, int size = 8) {
        auto row = New<TABLE::EFFECT>();
        row->id(id);
        row->name(name);
        row->resourceType(ResourceType::Effect);
        // Frames a second: the four frames of an atlas last 0.4 seconds, a figure that the waiting
        // times in the tests rely on.
        row->speed(10);
        // 0 repeats without end. A test that needs an end sets 1, for a single run of the frames,
        // or a destroyTime in milliseconds.
        row->loop(0);
        // Map objects lie this far back, where the camera sees them.
        row->posZ(-30000);
        // The table and the caller share this row, so what a test sets on the returned row counts
        // for the plays that follow. The bundle keeps the name given here, even if the row is
        // renamed later.
        EffectTableManager::Instance()->dic->Set(id, row);
        PutEffectBundle(name, size);
        return row;
    }
};

TEST_F(PooledEffects, AnEffectRecycledAndReusedBeforeItsAtlasArrivesShowsOnlyTheNewOne) {
    AddEffect(1, "fire")->loop(1);
    AddEffect(2, "ice");
    const Ref<engine::Transform> anchor = root->OtherAnchor();
    int fireBuilt = 0;
    int iceBuilt = 0;
    const Ref<SceneEffect> fire = CSSceneEffectMgr::GetPlay(
        1, anchor, 2, 1, [&] { ++fireBuilt; }, true, true);
    ASSERT_TRUE(fire);
    DressWhenLoaded("fire", kFire);
    // Sent back while its atlas is still on the way: when "fire" arrives, this object is already
    // in use for "ice" and must ignore it.
    fire->Recycle();
    const Ref<SceneEffect> ice = CSSceneEffectMgr::GetPlay(
        2, anchor, 5, 1, [&] { ++iceBuilt; }, true, true);
    ASSERT_EQ(ice, fire);  // The pool hands the same object out again.
    DressWhenLoaded("ice", kIce);
    AwaitEffectAtlases();

    EXPECT_EQ(fireBuilt, 0);
    EXPECT_EQ(iceBuilt, 1);
    ASSERT_TRUE(ice->gameObject);
    // Both atlases have four frames, so the count alone would not tell them apart; the name of the
    // first frame does.
    EXPECT_EQ(ice->mSprite->Atlas()->Records()->Count(), 4);
    EXPECT_EQ((*ice->mSprite->Atlas()->Records())[0]->name, "ice_0");
    // Looping, it has no finish that could send it back.
    RunFor(1);
    // PoolItem is set while an effect is out of its pool and empty once it has gone back. Had the
    // single run of "fire" carried over, it would have ended after 0.4 seconds and sent this
    // effect back.
    EXPECT_TRUE(ice->PoolItem());
    ExpectOnlyTheReusedEffect(Render(), kIce);
}

TEST_F(PooledEffects, AnEffectEndsByItsRowOrGoesBackToItsPoolAtOnce) {
    AddEffect(1, "once")->loop(1);
    AddEffect(2, "timed")->destroyTime(1500);
    const Ref<TABLE::EFFECT> blended = AddEffect(3, "blended");
    blended->shaderType(EEffectShaderType::BLEND);
    // With a speed of 0 the animation runs at 10 frames a second, as the check of FPS below shows.
    blended->speed(0);
    const Ref<engine::Transform> anchor = root->OtherAnchor();

    const Ref<SceneEffect> once = CSSceneEffectMgr::GetPlay(1, anchor, 2, 1, nullptr, true, true);
    DressWhenLoaded("once", kFire);
    const Ref<SceneEffect> timed = CSSceneEffectMgr::GetPlay(2, anchor, 4, 1, nullptr, true, true);
    DressWhenLoaded("timed", kIce);
    // The first of the two flags at the end decides whether the effect goes back by itself. Here
    // it is false, and the row has neither a single run nor a destroyTime, so this effect outlasts
    // the other two.
    const Ref<SceneEffect> shaded = CSSceneEffectMgr::GetPlay(3, anchor, 6, 1, nullptr, false, true);
    DressWhenLoaded("blended", kAura);
    AwaitEffectAtlases();
    ASSERT_TRUE(once->gameObject && timed->gameObject && shaded->gameObject);
    EXPECT_EQ(shaded->mEffectAnimation->FPS, 10);
    EXPECT_EQ(shaded->mSprite->MainMaterial(), CSShareMaterial::Instance()->FindMaterial(EShareMatType::Blend));

    // Four frames at 10 a second run through once, then back to the pool with the object kept and hidden.
    RunFor(0.5);
    EXPECT_FALSE(once->PoolItem());
    EXPECT_TRUE(once->gameObject);
    EXPECT_FALSE(once->gameObject->ActiveSelf());
    // 1.3 seconds have passed here, short of the 1500 ms of destroyTime; after the next wait it is
    // 1.6. An end by time gives up the object, while an end by frames keeps it hidden for the next
    // use.
    RunFor(0.8);
    EXPECT_TRUE(timed->gameObject);
    RunFor(0.3);
    EXPECT_FALSE(timed->gameObject);
    EXPECT_FALSE(timed->PoolItem());
    EXPECT_TRUE(shaded->PoolItem());

    // Without a row, or without the cell, nothing plays and the effect goes back at once.
    EXPECT_FALSE(CSSceneEffectMgr::GetPlay(99, anchor, nullptr, true, true));
    EXPECT_FALSE(CSSceneEffectMgr::GetPlay(3, anchor, 50, 50, nullptr, true, true));
    // The refused plays have returned what they used, so the pool still holds the two effects that
    // ended and hands out one of them. The third is still playing and cannot be the one.
    const Ref<SceneEffect> again = CSSceneEffectMgr::GetPlay(3, anchor, 1, 1, nullptr, true, true);
    EXPECT_TRUE(again == once || again == timed);
}

TEST_F(PooledEffects, AnEffectThatItsLoadCallbackSendsBackLetsGoOfItsInterfaceAtlas) {
    AddEffect(9, "halo")->resourceType(ResourceType::UIEffect);
    // A row of type UIEffect looks for its atlas under "Model/UIEffect", while AddEffect writes to
    // "Model/Effect", so the bundle is needed here as well.
    PutEffectBundle("Model/UIEffect/halo", 8);
    const Ref<engine::Transform> anchor = root->OtherAnchor();
    // Played to stay, this first effect keeps its share, so the atlas remains loaded for the
    // second one.
    ASSERT_TRUE(CSSceneEffectMgr::GetPlay(9, anchor, nullptr, false, true));
    DressWhenLoaded("Model/UIEffect/halo", kAura);
    AwaitEffectAtlases();
    const Ref<CSResource> atlas = resources->GetRes(Versions::GetDownloadDataPath("Model/UIEffect/halo"));
    ASSERT_TRUE(atlas && atlas->IsDone());
    // The count with the first effect alone; the second must bring it back to exactly this number.
    const int held = atlas->Count;

    // With the atlas there, the next effect is built while it is asked for, and its callback sends it back.
    const Ref<SceneEffect> next = UtilityMainObjectPool::AddPool<SceneEffect>();
    ASSERT_TRUE(next);
    int built = 0;
    next->Play(
        9, anchor,
        [&built, effect = Weak<SceneEffect>(next)] {
            ++built;
            if (const Ref<SceneEffect> played = effect.Lock()) played->Recycle();
        },
        true, true);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(next->PoolItem());
    // Recycle ran in the middle of Play. If Play took or kept its share after the callback,
    // mResource would be set again on an effect that lies in the pool, and the atlas could not be
    // let go.
    EXPECT_FALSE(next->mResource);
    EXPECT_EQ(atlas->Count, held);
}

TEST_F(PooledEffects, AnEffectPlayedAgainHoldsOneShareOfItsInterfaceAtlas) {
    AddEffect(9, "halo")->resourceType(ResourceType::UIEffect);
    PutEffectBundle("Model/UIEffect/halo", 8);
    const Ref<engine::Transform> anchor = root->OtherAnchor();
    const Ref<SceneEffect> effect = CSSceneEffectMgr::GetPlay(9, anchor, nullptr, false, true);
    ASSERT_TRUE(effect);
    const Ref<CSResource> atlas = effect->mResource;
    ASSERT_TRUE(atlas);
    // Played twice before its atlas arrives, and once more when it is there.
    effect->Play(9, anchor, nullptr, false, true);
    // mRefCount goes up with each accepted play, but the effect holds a single share of the atlas
    // however often it is played. A share for each play would leave one behind at Recycle, which
    // gives back one.
    EXPECT_EQ(effect->mRefCount, 2);
    EXPECT_EQ(atlas->Count, 1);
    DressWhenLoaded("Model/UIEffect/halo", kAura);
    AwaitEffectAtlases();
    ASSERT_TRUE(effect->gameObject);
    EXPECT_TRUE(effect->gameObject->ActiveSelf());
    effect->Play(9, anchor, nullptr, false, true);
    EXPECT_EQ(atlas->Count, 1);

    effect->Recycle();
    EXPECT_EQ(atlas->Count, 0);
    // With the last share gone the manager forgets the atlas. The local reference keeps the object
    // itself alive, so its count and path can still be read.
    EXPECT_FALSE(resources->GetRes(atlas->Path));
}

TEST_F(PooledEffects, AnEffectPlacedAtAPointNeedsItsLastCellButNotThatOfAnEarlierUse) {
    AddEffect(4, "mark");
    const Ref<engine::Transform> anchor = root->OtherAnchor();
    const engine::Vector3 point(100, 40, 0);
    const Ref<SceneEffect> effect = UtilityMainObjectPool::AddPool<SceneEffect>();
    ASSERT_TRUE(effect);
    // The map has no cell (50, 50): placed there, and then at a point, it plays neither time, nor goes back.
    effect->Play(4, anchor, 50, 50, nullptr, false, true);
    // The cell from the call before is still remembered, and as the map lacks it, this play is
    // refused too, although a point needs no cell. Neither call counts in mRefCount or takes a
    // resource.
    effect->Play(4, anchor, point, nullptr, false, true);
    EXPECT_EQ(effect->mRefCount, 0);
    EXPECT_FALSE(effect->mResource);
    EXPECT_TRUE(effect->PoolItem());

    // Back in its pool it forgets that cell, and the next use placed at a point plays.
    effect->Recycle();
    const Ref<SceneEffect> next = UtilityMainObjectPool::AddPool<SceneEffect>();
    ASSERT_EQ(next, effect);
    // Going back to the pool resets the coordinates to (0, 0); with (50, 50) left in them, the
    // play below would be refused as well.
    EXPECT_EQ(next->coordX, 0);
    EXPECT_EQ(next->coordY, 0);
    next->Play(4, anchor, point, nullptr, false, true);
    EXPECT_EQ(next->mRefCount, 1);
    DressWhenLoaded("mark", kAura);
    AwaitEffectAtlases();
    ASSERT_TRUE(next->gameObject);
    // x and y are those of the point, and the depth comes from the row's posZ of -30000.
    EXPECT_EQ(next->transform->LocalPosition(), engine::Vector3(100, 40, -30000));
}

TEST_F(PooledEffects, AnEffectRecycledBeforeItsOneShotEndedIsNotEndedByItInItsNextUse) {
    AddEffect(1, "once")->loop(1);
    const Ref<TABLE::EFFECT> timed = AddEffect(2, "timed");
    // One run of the frames takes 0.4 seconds and the destroyTime 1.5. The check after one second
    // falls between the two, so a finish handler left over from the first use would show there as
    // an early return to the pool.
    timed->loop(1);
    timed->destroyTime(1500);
    const Ref<engine::Transform> anchor = root->OtherAnchor();
    const Ref<SceneEffect> once = CSSceneEffectMgr::GetPlay(1, anchor, nullptr, true, true);
    ASSERT_TRUE(once);
    DressWhenLoaded("once", kFire);
    AwaitEffectAtlases();
    ASSERT_TRUE(once->gameObject);
    // Sent back before its 0.4 seconds are over, with its finish still outstanding.
    once->Recycle();

    // Its object and frames come back with it; the frames' end is no longer this one's.
    const Ref<SceneEffect> next = CSSceneEffectMgr::GetPlay(2, anchor, nullptr, true, true);
    ASSERT_EQ(next, once);
    DressWhenLoaded("timed", kIce);
    AwaitEffectAtlases();
    RunFor(1);
    EXPECT_TRUE(next->PoolItem());
    ASSERT_TRUE(next->gameObject);
    EXPECT_TRUE(next->gameObject->ActiveSelf());
    // 1.6 seconds in all, past the 1500 ms: now the effect ends by its own time and gives up its
    // object.
    RunFor(0.6);
    EXPECT_FALSE(next->gameObject);
}

TEST_F(PooledEffects, AnEffectThatCannotPlayGoesBackWhenItsCallerAsksItToAlsoTheFirstTime) {
    // The bundle is written as "gone" and the row then renamed, so the row exists but its file
    // does not.
    AddEffect(5, "gone")->name("nowhere");
    const Ref<engine::Transform> anchor = root->OtherAnchor();
    // Fresh from their pools, without a row, and with a row whose file is nowhere.
    const Ref<AvatarEffect> rowless = UtilityMainObjectPool::AddPool<AvatarEffect>();
    ASSERT_TRUE(rowless);
    rowless->Play(1, 99, anchor, 0, nullptr, true, true);
    EXPECT_FALSE(rowless->PoolItem());
    const Ref<AvatarEffect> fileless = UtilityMainObjectPool::AddPool<AvatarEffect>();
    ASSERT_TRUE(fileless);
    fileless->Play(1, 5, anchor, 0, nullptr, true, true);
    EXPECT_FALSE(fileless->PoolItem());
    EXPECT_FALSE(CSAvatarEffectMgr::GetPlay(1, 5, anchor, 0, nullptr, true, true));

    // Played to stay, it stays out of its pool for the caller to end.
    const Ref<AvatarEffect> kept = CSAvatarEffectMgr::GetPlay(1, 99, anchor, 0, nullptr, false, true);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->PoolItem());
}

TEST_F(PooledEffects, AnAvatarEffectKeepsItsKindWhileItPlaysAndForgetsItInThePool) {
    AddEffect(6, "glow")->loop(1);
    const Ref<engine::Transform> anchor = root->OtherAnchor();
    int loaded = 0;
    // The first argument is the kind, which avatarEffectType keeps, and the second is the id of
    // the row.
    const Ref<AvatarEffect> effect = CSAvatarEffectMgr::GetPlay(
        4, 6, anchor, 30, [&] { ++loaded; }, true, true);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->avatarEffectType, 4);
    DressWhenLoaded("glow", kFire);
    AwaitEffectAtlases();
    ASSERT_TRUE(effect->gameObject);
    EXPECT_EQ(effect->transform->Parent(), anchor);
    EXPECT_EQ(loaded, 1);

    // Four frames at 10 a second, once: then back to the pool, its kind cleared.
    RunFor(0.5);
    EXPECT_FALSE(effect->PoolItem());
    EXPECT_EQ(effect->avatarEffectType, 0);
    // The same object comes out again for another kind, which is why the old one has to be
    // cleared.
    EXPECT_EQ(CSAvatarEffectMgr::GetPlay(2, 6, anchor, 0, nullptr, true, true), effect);
}

TEST_F(PooledEffects, ABuffIsScaledToItsAvatar) {
    Avatar& avatar = AddPlayer(4, 1, CSDirection::Down, 0);
    AwaitLooks();
    const Ref<TABLE::EFFECT> aura = AddEffect(5, "aura", 20);
    // The height the art is drawn for. The buff is scaled by the avatar's height over this one,
    // here 40 / 20 = 2.
    aura->height(20);
    aura->posZ(-1);  // Just before the avatar.
    const Ref<BuffEffect> buff =
        CSBuffEffectMgr::GetPlay(9, 5, avatar.object->GetTransform(), 0, 40, nullptr, true, true);
    ASSERT_TRUE(buff);
    EXPECT_EQ(buff->BuffId(), 9);
    DressWhenLoaded("aura", kAura);
    AwaitEffectAtlases();
    ASSERT_TRUE(buff->transform);
    EXPECT_EQ(buff->transform->LocalScale(), engine::Vector3(2));
    const engine::Image image = Render();
    SavePng(image, "buff_scaled");

    // 20 units of art drawn for a height of 20 cover 40 on an avatar 40 high: wider than the body.
    const engine::Vector2 centre = CSCell::CentreOf(4, 1);
    // Scaled to 40 units, the art reaches 20 to either side of the centre: 18 is just inside and
    // 22 just outside.
    EXPECT_THAT(At(image, centre.x + 18, centre.y), IsColor(kAura));
    EXPECT_THAT(At(image, centre.x - 18, centre.y + 18), IsColor(kAura));
    EXPECT_THAT(At(image, centre.x + 22, centre.y), IsColor(kBlack));

    buff->Recycle();
    const Ref<BuffEffect> next =
        CSBuffEffectMgr::GetPlay(CSDirection::Right_Down, 3, 5, avatar.object->GetTransform(), 10, nullptr, true, true);
    ASSERT_EQ(next, buff);
    // The position is set as soon as the effect is asked for, without waiting for a frame; its z
    // is the row's posZ.
    EXPECT_EQ(next->mLocalPosition, engine::Vector3(40, -30, -1));
}

TEST_F(PooledEffects, ABuffThatCannotBeDrawnSaysOnceWhatItLacksAndWhereItWasLookedFor) {
    using testing::AllOf;
    using testing::ElementsAre;
    using testing::HasSubstr;
    Avatar& avatar = AddPlayer(4, 1, CSDirection::Down, 0);
    AwaitLooks();
    AddEffect(5, "aura", 20);
    // The bundle is again "aura", and the row then asks for "aurra", which has no file.
    AddEffect(6, "aura", 20)->name("aurra");
    // The scripts registered the template under another spelling.
    const auto misspelt = New<engine::SceneObject>("EffectBase");
    misspelt->SetActive(false);
    // Takes away the template that the fixture registered. Keys are told apart by case, so the one
    // added next under "EffectBase" is not found.
    CSGameManager::Instance()->AddDicData("effectBase", nullptr);
    CSGameManager::Instance()->AddDicData("EffectBase", misspelt);

    // Each row is played twice to show that a repeated failure is not logged again.
    for (const int effect : {5, 5, 6, 6}) {
        CSBuffEffectMgr::GetPlay(9, effect, avatar.object->GetTransform(), 0, 40, nullptr, true, true);
    }
    DressWhenLoaded("aura", kAura);
    AwaitEffectAtlases();
    EXPECT_THAT(
        log.Messages(engine::LogType::Warning),
        ElementsAre(
            HasSubstr("There is no resource 'Model/Effect/aurra' (asked for as 'aurra'): it is not in " +
                      JoinPath(home / "data", "Model/Effect/aurra")),
            AllOf(HasSubstr("The effect 'Model/Effect/aura' is not drawn"), HasSubstr("no template \"effectBase\""),
                  HasSubstr("CSGameManager.Instance.AddDicData(\"effectBase\", template)"))));
}

TEST_F(PooledEffects, ASafeAreaBorderIsDrawnOnceAlongItsEdges) {
    AddEffect(7, "post", 6);
    auto area = New<TABLE::SAFEAREANEW>();
    area->id(1);
    // The corners go round the outline, (2, 1), (8, 1), (8, 3), (2, 3), and the last edge leads
    // back to the first. With cells of 48 by 32 units the edges are 288 and 64 units long.
    area->x1(2);
    area->y1(1);
    area->x2(8);
    area->y2(1);
    area->x3(8);
    area->y3(3);
    area->x4(2);
    area->y4(3);
    area->effectid(7);
    // The step between two effects along an edge. An edge takes its length over this, rounded up:
    // 288 / 48 = 6, and 64 / 48 gives 2.
    area->distance(48);
    SafeAreaNewTableManager::Instance()->dic->Set(1, area);
    const Ref<engine::Transform> anchor = root->OtherAnchor();

    CSSafeAreaEffectMgr::Play(1);
    DressWhenLoaded("post", kAura);
    // Asked for again while the atlas is still loading, the area must not get a second border; the
    // count below would be 32 instead of 16.
    CSSafeAreaEffectMgr::Play(1);
    AwaitEffectAtlases();
    // Six along each 288-unit row, the last on the next corner; two along each 64-unit column, the last 32 past it.
    EXPECT_EQ(anchor->ChildCount(), 6 + 2 + 6 + 2);
    const engine::Image image = Render();
    SavePng(image, "safe_area_border");
    // The first effect of an edge stands one step past its starting corner, so the top row is
    // covered from x = 3 up to the corner at 8.
    for (int x = 3; x <= 8; ++x) {
        const engine::Vector2 top = CSCell::CentreOf(x, 1);
        EXPECT_THAT(At(image, top.x, top.y), IsColor(kAura)) << x;
    }
    const engine::Vector2 inside = CSCell::CentreOf(5, 2);
    EXPECT_THAT(At(image, inside.x, inside.y), IsColor(kBlack));

    // Clear forgets that the area was drawn but leaves the effects already on the anchor, so
    // playing it again adds another 16 to them.
    CSSafeAreaEffectMgr::Clear();
    CSSafeAreaEffectMgr::Play(1);
    RunFrames(2);
    EXPECT_EQ(anchor->ChildCount(), 2 * (6 + 2 + 6 + 2));
}

TEST_F(PooledEffects, DecorationsShareAnAtlasAndOneThatGoesEarlyLeavesTheOthersTheirs) {
    AddEffect(8, "deco", 8);
    auto mirrored = New<TABLE::SAFEAREACOORD>();
    mirrored->reverse(1);
    const auto decorate = [&](int x, const Ref<TABLE::SAFEAREACOORD>& row) {
        // The controller is given the name of the atlas, not the id of a row; the row added above
        // serves to write the bundle.
        auto controller = MakeObject("deco")->AttachComponent<CSSceneEffectController>();
        controller->mDepth(-30000);
        controller->Init(root->OtherAnchor(), "deco", CellAt(x, 1), row);
        return controller;
    };
    const Ref<CSSceneEffectController> kept = decorate(2, mirrored);
    const Ref<CSSceneEffectController> gone = decorate(4, nullptr);
    DressWhenLoaded("deco", kAura);
    // Removed between its request and the arrival of the atlas. It may give back its own share
    // alone, or the other decoration would be left without a picture.
    gone->Destroy();
    AwaitEffectAtlases();

    // A reverse of 1 mirrors the decoration by a negative x scale.
    EXPECT_EQ(kept->GetTransform()->LocalScale(), engine::Vector3(-1, 1, 1));
    const Ref<CSSprite> sprite = kept->Owner()->FindComponent<CSSprite>();
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->Atlas());
    const engine::Image image = Render();
    const engine::Vector2 centre = CSCell::CentreOf(2, 1);
    EXPECT_THAT(At(image, centre.x, centre.y), IsColor(kAura));

    // Placed again, it holds one share of the atlas, not two.
    kept->Init(root->OtherAnchor(), "deco", CellAt(3, 1), mirrored);
    ASSERT_TRUE(kept->mRes);
    const Ref<CSObjectPoolBase> atlasPool = CSObjectPoolMgr::Instance()->GetPool(kept->mRes->Path);
    ASSERT_TRUE(atlasPool);
    // One share in all: the removed decoration has returned its own, and placing this one again
    // has not added to the one it had.
    EXPECT_EQ(atlasPool->refCount, 1);
    EXPECT_EQ(kept->mCSCell, CellAt(3, 1));

    // Without a cell it removes itself.
    const auto lost = MakeObject("deco")->AttachComponent<CSSceneEffectController>();
    lost->Init(root->OtherAnchor(), "deco", nullptr, nullptr);
    // The removal shows after a frame has run; the reference still held here then no longer has an
    // owner.
    RunFrames();
    EXPECT_FALSE(lost->Owner());
}

TEST_F(PooledEffects, ATweenedBuffPopsOnItsAnchorUntilItsDestroyTime) {
    const Ref<TABLE::EFFECT> row = AddEffect(6, "pop", 8);
    row->posY(5);
    row->destroyTime(500);
    const Ref<engine::Transform> anchor = root->OtherAnchor();
    const Ref<SpriteBuffEffect> buff = CSBuffEffectMgr::GetTweenPlay(4, 6, anchor, 10, nullptr, true, true);
    ASSERT_TRUE(buff);
    DressWhenLoaded("pop", kAura);
    AwaitEffectAtlases();
    ASSERT_TRUE(buff->gameObject);
    EXPECT_EQ(buff->BuffId(), 4);
    EXPECT_EQ(buff->transform->Parent(), anchor);
    // The row's posY of 5 and the 10 passed to the call add up to 15.
    EXPECT_EQ(buff->transform->LocalPosition(), engine::Vector3(0, 15, -30000));
    EXPECT_TRUE(buff->gameObject->FindComponent<CSSpriteEffect>());
    EXPECT_TRUE(buff->mSprite->Atlas());
    // Past the 500 ms of destroyTime, which ends the buff although its row would loop without end.
    RunFor(0.6);
    EXPECT_FALSE(buff->gameObject);
    EXPECT_FALSE(buff->PoolItem());
    EXPECT_FALSE(CSBuffEffectMgr::GetTweenPlay(4, 99, anchor, 0, nullptr, true, true));
}

TEST_F(PooledEffects, AnEffectWhoseTransformAScriptTookAwayIsBuiltOnItsOwnObjectAgain) {
    AddEffect(7, "glint");
    AddEffect(8, "spark");
    const Ref<engine::Transform> anchor = root->OtherAnchor();
    const Ref<SceneEffect> scene = CSSceneEffectMgr::GetPlay(7, anchor, nullptr, false, true);
    const Ref<SpriteBuffEffect> tween = CSBuffEffectMgr::GetTweenPlay(3, 8, anchor, 0, nullptr, false, true);
    ASSERT_TRUE(scene && tween);
    DressWhenLoaded("glint", kAura);
    DressWhenLoaded("spark", kFire);
    AwaitEffectAtlases();
    ASSERT_TRUE(scene->gameObject && tween->gameObject);

    // The scripts write the field; with the atlas there, the next play builds the effect at once.
    const Ref<engine::Transform> other = root->OtherAnchor();
    // Both kinds of effect derive from PooledEffect. The list copies references, not effects, so
    // clearing the field here reaches the effects themselves.
    for (const Ref<PooledEffect>& effect : {Ref<PooledEffect>(scene), Ref<PooledEffect>(tween)})
        effect->transform = nullptr;
    scene->Play(7, other, nullptr, false, true);
    tween->Play(3, 8, other, 0, nullptr, false, true);
    for (const Ref<PooledEffect>& effect : {Ref<PooledEffect>(scene), Ref<PooledEffect>(tween)}) {
        ASSERT_TRUE(effect->transform);
        // The effect must take the transform from the object it still has. Relying on the cleared
        // field would fail, and building a new object would leave the old one behind.
        EXPECT_EQ(effect->transform, effect->gameObject->GetTransform());
        EXPECT_EQ(effect->transform->Parent(), other);
        EXPECT_TRUE(effect->gameObject->ActiveSelf());
    }
}

TEST_F(PooledEffects, ATweenedBuffLetsGoOfItsInterfaceAtlasWhenItGoesBack) {
    AddEffect(6, "spark")->resourceType(ResourceType::UIEffect);
    PutEffectBundle("Model/UIEffect/spark", 8);
    const Ref<engine::Transform> anchor = root->OtherAnchor();
    const Ref<SpriteBuffEffect> buff = CSBuffEffectMgr::GetTweenPlay(4, 6, anchor, 0, nullptr, true, true);
    ASSERT_TRUE(buff);
    // A second play before the atlas arrives, to show that it does not take a second share; a
    // single Recycle must then be enough to release the atlas.
    buff->Play(4, 6, anchor, 0, nullptr, true, true);
    DressWhenLoaded("Model/UIEffect/spark", kAura);
    AwaitEffectAtlases();
    ASSERT_TRUE(buff->gameObject);
    const Ref<CSResource> atlas = resources->GetRes(Versions::GetDownloadDataPath("Model/UIEffect/spark"));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Count, 1);

    buff->Recycle();
    EXPECT_EQ(atlas->Count, 0);
    EXPECT_FALSE(resources->GetRes(atlas->Path));
}

TEST(BuffBehaviorRules, ColoursChooseMaterialsAndTints) {
    const auto buff = New<BuffBehavior>();
    // The columns are the colour, the material type asked for, whether it is transparent, and the
    // type expected. Colours 0 and 5 have no material of their own, so the type 4 passes through
    // unchanged.
    const std::tuple<int, int, bool, int> cases[] = {
        {2, 4, true, EShareMatType::ColorSet_Red_Transparent},
        {0, 4, true, 4},
        {3, 4, false, EShareMatType::ColorSet_Grey},
        {5, 4, false, 4},
    };
    for (const auto& [colour, type, transparent, expected] : cases) {
        buff->colorType = colour;
        EXPECT_EQ(buff->GetColorSetType(type, transparent), expected) << colour;
    }
    buff->colorType = 5;
    // A colour without a tint of its own falls back to the default colour.
    EXPECT_EQ(buff->GetColor(), CSMisc::color);
    buff->colorType = BuffBehaviorType::COLOR_RED;
    EXPECT_EQ(buff->GetColor(), CSMisc::ColorRed);

    buff->isParalysis = true;
    buff->isVertigo = true;
    buff->Reset();
    EXPECT_EQ(buff->colorType, 0);
    EXPECT_FALSE(buff->isVertigo);
    // Reset clears the colour and isVertigo, yet the buff still counts as controlled: isParalysis,
    // the other flag set above, outlasts the reset.
    EXPECT_TRUE(buff->IsBeControl());
}

}  // namespace
}  // namespace qv::test
