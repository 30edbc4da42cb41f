/*
 * Checks the effect players handed out by a single manager under an id taken from the host object:
 * texture, particle and sprite players. A player is asked for by type and id, told what to show,
 * and finishes when its resource has loaded, so the tests run frames until a callback or the
 * particle object appears. Recycling a host or id clears the player and pools it, and a later
 * request under a different id may return the same one. The last tests cover the render queues
 * that place an effect's renderers among the batches of a panel.
 */
#include <gmock/gmock.h>

#include "engine/image/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "resources/resource_type.h"
#include "support/game_fixture.h"
#include "ui/effects/effect_main_manager.h"
#include "ui/effects/render_queue.h"
#include "ui/effects/render_queue_modifier.h"
#include "ui/effects/ui_effect_play.h"
#include "ui/effects/ui_particle_play.h"
#include "ui/effects/ui_texture_play.h"
#include "widgets/draw_call.h"
#include "widgets/panel.h"
#include "widgets/sprite.h"
#include "widgets/sprite_animation.h"
#include "widgets/texture_widget.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

using namespace engine;

/// A completed load, as the resource manager hands it to its callbacks. An atlas template cannot be read from a bundle
/// in this program, which lacks the bindings' field tables.
class LoadedResource final : public CSResource {
public:
    LoadedResource(std::string name, Ref<EngineObject> object) {
        // The path is built first because the next line moves the name away.
        Path = "Model/UIEffect/" + name;
        FileName = std::move(name);
        MirrorObj = std::move(object);
    }
};

// Serves small bundles to the real loading path. The pictures differ in width, 6 against 2, so a
// test can tell from the widget which one arrived.
class EffectPlayersTest : public test::GameFixture {
protected:
    EffectPlayersTest() {
        PutBundle("Model/UIIcon/wide", {{"wide.png", Image(6, 2, Color32(255, 0, 0)).EncodePng()}});
        PutBundle("Model/UIIcon/tall", {{"tall.png", Image(2, 8, Color32(0, 255, 0)).EncodePng()}});
        PutBundle("Model/UIEffect/glow", {{"glow.template", R"({"children": [{"name": "spark"}]})"}});
        // Two parts drawn in their own orders, the first of them inactive and so not collected.
        PutBundle("Model/UIEffect/rays", {{"rays.template", R"({"children": [
            {"name": "off", "active": false, "components": [{"type": "Engine.MeshRenderer", "SortingOrder": 4,
                "SharedMaterial": {"shader": "Unlit/Transparent Colored"}}]},
            {"name": "a", "components": [{"type": "Engine.MeshRenderer", "SortingOrder": 1,
                "SharedMaterial": {"shader": "Unlit/Transparent Colored"}}]},
            {"name": "b", "components": [{"type": "Engine.MeshRenderer", "SortingOrder": 5,
                "SharedMaterial": {"shader": "Unlit/Transparent Colored"}}]}]})"}});
    }
    void TearDown() override {
        // The manager is a singleton that outlives a test, so its players are dropped while the
        // game it loads from is still up.
        EffectMainManager::Instance()->Destroy();
        GameFixture::TearDown();
    }

    // True while somebody still holds a count on the icon; a resource that is not there and one
    // with a count of zero both give false.
    bool Held(const std::string& name) const {
        const Ref<CSResource> res = resources->GetRes(DataPath("Model/UIIcon/" + name));
        return res && res->Count > 0;
    }

    /// A sprite of a texture of its own under the panel.
    Ref<widgets::Sprite> PlainSprite(const Ref<widgets::Panel>& panel, Color32 colour) {
        const auto atlas = MakeObject("atlas")->AttachComponent<widgets::UIAtlas>();
        const auto material = New<Material>(Shader::Find("Unlit/Transparent Colored"));
        material->MainTexture(New<Texture2D>(Image(4, 4, colour)));
        atlas->SpriteMaterial(material);
        atlas->Records()->Add(New<widgets::SpriteRecord>("plain", 0, 0, 4, 4));
        auto sprite = MakeObject("sprite", panel->Owner())->AttachComponent<widgets::Sprite>();
        sprite->Atlas(atlas);
        sprite->SpriteName("plain");
        return sprite;
    }

    Ref<EffectMainManager> effects = EffectMainManager::Instance();
    Ref<SceneObject> host = MakeObject("icon");
};

TEST_F(EffectPlayersTest, ATexturePlayerShowsItsPictureAndAnswersTheSameNameAtOnce) {
    const auto player = effects->GetEffectPlay<UITexturePlay>(EffectMainManager::IdOf(host));
    ASSERT_TRUE(player);
    // The same type under the same id gives the player already there, while another type under
    // that id gives null and does not replace it.
    EXPECT_EQ(effects->GetEffectPlay<UITexturePlay>(EffectMainManager::IdOf(host)), player);
    EXPECT_EQ(effects->GetEffectPlay<UIParticlePlay>(EffectMainManager::IdOf(host)), nullptr);

    // Each request adds a different amount, 1, 10 or 100, so the sum shows which callbacks have
    // run.
    int shown = 0;
    player->ShowTexture(host, "wide", ResourceType::UIIcon, false, true, [&] { ++shown; });
    ASSERT_TRUE(RunUntil([&] { return shown == 1; }));
    const auto widget = host->FindComponent<widgets::TextureWidget>();
    ASSERT_TRUE(widget && widget->MainTexture());
    EXPECT_EQ(widget->MainTexture()->Width(), 6);
    EXPECT_EQ(widget->Width(), 6);  // pixel perfect
    EXPECT_TRUE(Held("wide"));

    player->ShowTexture(host, "wide", ResourceType::UIIcon, false, true, [&] { shown += 10; });
    // No frame has run since the request: the name is already shown, so the callback is called
    // before ShowTexture returns.
    EXPECT_EQ(shown, 11);

    // A load that arrives after the name changed is given back and leaves the widget alone.
    player->ShowTexture(host, "tall", ResourceType::UIIcon, false, false, [&] { shown += 100; });
    // No bundle has this name. Its only part is to change the wanted name while the other picture
    // is still loading.
    player->ShowTexture(host, "wide2", ResourceType::UIIcon, false, false, {});
    RunFrames(10);
    EXPECT_EQ(widget->MainTexture()->Width(), 6);
    EXPECT_FALSE(Held("tall"));
    // Still 1 + 10, so the callback of the overtaken request was never called.
    EXPECT_EQ(shown, 11);

    // Recycling takes the picture down, gives it back and pools the player.
    effects->Recycle(host);
    EXPECT_FALSE(effects->IsContains(EffectMainManager::IdOf(host)));
    EXPECT_EQ(widget->MainTexture(), nullptr);
    EXPECT_FALSE(Held("wide"));
    // A different id gets the very same player, which shows that it came out of the pool, and its
    // name has been cleared.
    EXPECT_EQ(effects->GetEffectPlay<UITexturePlay>(12345), player);
    EXPECT_TRUE(player->resName.empty());
}

// An effect shown for 3 seconds at scale 2 and one given position, with 300 as its sorting stage.
// The checks follow each of these into the created object.
TEST_F(EffectPlayersTest, ATimedParticleEffectEndsItselfAndFreesItsId) {
    const int id = EffectMainManager::IdOf(host);
    const auto player = effects->GetEffectPlay<UIParticlePlay>(id);
    const Vector3 at[] = {{3, 4, 0}};
    int rendered = 0;
    player->ShowParticleEffect(
        host, "glow", 3, ResourceType::UIEffect, true, 2, false, at, 300, false, [&] { ++rendered; }, false);
    ASSERT_TRUE(RunUntil([&] { return rendered == 1; }));
    const Ref<SceneObject> effect = player->ParticleObj;
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetTransform()->Parent(), host->GetTransform());
    EXPECT_EQ(effect->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(effect->GetTransform()->LocalPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(effect->Layer(), SceneObject::kUiLayer);
    // The layer has to reach the children as well, since each object carries its own.
    EXPECT_EQ(effect->GetTransform()->GetChild(0)->Owner()->Layer(), SceneObject::kUiLayer);
    EXPECT_EQ(effect->FindComponent<RenderQueue>()->sortingStage, 300);

    // After 2.5 seconds the effect is still there; one more second takes it past its 3, and nobody
    // has to recycle it.
    RunFor(2.5);
    EXPECT_TRUE(effect);
    RunFor(1);
    EXPECT_FALSE(effect);
    // The player went back to its pool, so its id holds it no more: a later player under the id is a fresh one.
    EXPECT_FALSE(effects->IsContains(id));
    const auto next = effects->GetEffectPlay<UIParticlePlay>(id);
    // Recycled by hand so that the player ends up empty again; both names refer to one object, as
    // the last check shows.
    effects->Recycle(id);
    EXPECT_TRUE(player->resName.empty());
    EXPECT_EQ(next, player);  // taken from the pool
}

TEST_F(EffectPlayersTest, AnEffectThatTakesItsHostWithItTakesItsOwnWhenAnotherReplacesIt) {
    const auto player = effects->GetEffectPlay<UIParticlePlay>(EffectMainManager::IdOf(host));
    // The flag after the scale of 1 ties the host to the effect: when the effect goes, its host is
    // destroyed with it. The second request below passes false.
    player->ShowParticleEffect(host, "glow", 0, ResourceType::UIEffect, true, 1, true, {}, 300, false, {}, false);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(player->ParticleObj); }));
    const auto other = MakeObject("other icon");
    player->ShowParticleEffect(other, "rays", 0, ResourceType::UIEffect, true, 1, false, {}, 300, false, {}, false);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(player->ParticleObj); }));
    // The replaced effect took the host it was shown on, not the one that the new request names.
    EXPECT_FALSE(host);
    ASSERT_TRUE(other);
    // This also proves that the wait above ended on the new effect and not on the old one.
    EXPECT_EQ(player->ParticleObj->GetTransform()->Parent(), other->GetTransform());
}

TEST_F(EffectPlayersTest, WithFinishHideTheHostIsHiddenOnceItsEmittersHaveEnded) {
    const auto player = effects->GetEffectPlay<UIParticlePlay>(EffectMainManager::IdOf(host));
    Ref<ParticleEmitter> emitter;
    player->ShowParticleEffect(
        host, "glow", 0, ResourceType::UIEffect, true, 1, false, {}, 300, false,
        [&] {
            // The loaded template has no emitter, so the callback adds one. It must not loop, or
            // it would never end and the host would never be hidden.
            emitter = player->ParticleObj->AttachComponent<ParticleEmitter>();
            emitter->looping = false;
            emitter->duration = 1;
            emitter->lifetime = 0.5f;
        },
        true);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(emitter); }));
    // Particles are emitted for 1 second and live for 0.5, so the last are gone at about 1.5. At 1
    // second the emitter still plays, and at 2.2 it has stopped and the host is hidden.
    RunFor(1);
    EXPECT_TRUE(host->ActiveSelf());
    EXPECT_TRUE(emitter->IsPlaying());
    RunFor(1.2);
    EXPECT_TRUE(emitter->IsStopped());
    EXPECT_FALSE(host->ActiveSelf());
}

// The load is completed by hand through OnLoadUIEffect, which lets the test deliver a stale result
// first and then the right one.
TEST_F(EffectPlayersTest, ASpriteEffectPlaysTheFramesOfItsAtlasAndRestartsWithWhatItStored) {
    const auto player = effects->GetEffectPlay<UIEffectPlay>(EffectMainManager::IdOf(host));
    int loads = 0;
    player->ShowUIEffect(host, "fire", 12, true, ResourceType::UIEffect, true, 0, [&] { ++loads; });
    EXPECT_TRUE(player->mIsLoad);
    const auto atlasObject = MakeObject("fire atlas");
    const auto atlas = atlasObject->AttachComponent<widgets::UIAtlas>();
    // Out of order and with a stranger among them: the animation must keep the three with its
    // prefix and sort them, so that fire_1 comes first.
    for (const char* name : {"fire_2", "other", "fire_1", "fire_3"}) {
        atlas->Records()->Add(New<widgets::SpriteRecord>(name, 0, 0, 4, 4));
    }
    const auto animation = host->FindComponent<widgets::SpriteAnimation>();
    animation->namePrefix = "fire";

    // The name differs from the one asked for, so the atlas is left out, yet the load callback is
    // still called.
    player->OnLoadUIEffect(New<LoadedResource>("smoke", atlasObject));  // stale: not applied
    EXPECT_EQ(host->FindComponent<widgets::Sprite>()->Atlas(), nullptr);
    player->OnLoadUIEffect(New<LoadedResource>("fire", atlasObject));
    EXPECT_EQ(loads, 2);  // after every load
    EXPECT_EQ(host->FindComponent<widgets::Sprite>()->Atlas(), atlas);
    EXPECT_EQ(player->mPath, "Model/UIEffect/fire");
    EXPECT_EQ(animation->FrameCount(), 3);
    EXPECT_EQ(animation->FramesPerSecond(), 12);
    EXPECT_EQ(host->FindComponent<widgets::Sprite>()->SpriteName(), "fire_1");
    // At 12 frames a second, 0.2 seconds make 2.4 frames, which is index 2, the third name.
    RunFor(0.2);
    EXPECT_EQ(animation->CurrentFrame(), 2);
    EXPECT_EQ(host->FindComponent<widgets::Sprite>()->SpriteName(), "fire_3");
    // 0.3 seconds make 3.6 frames, and the fourth step wraps round to index 0.
    RunFor(0.1);
    EXPECT_EQ(animation->CurrentFrame(), 0);  // it loops

    // The same name again restarts the animation without a load. The rate of 40 and the false for
    // looping are ignored in favour of the 12 and the loop stored by the first request.
    player->ShowUIEffect(host, "fire", 40, false, ResourceType::UIEffect, true, 0, {});
    EXPECT_EQ(animation->CurrentFrame(), 0);
    EXPECT_EQ(animation->FramesPerSecond(), 12);
    EXPECT_TRUE(animation->loop);
    EXPECT_EQ(loads, 2);

    effects->Recycle(host);
    EXPECT_EQ(host->FindComponent<widgets::Sprite>()->Atlas(), nullptr);
    // Asked for under an id that has nothing to do with the host, the pool gives the same player
    // back.
    EXPECT_EQ(effects->GetEffectPlay<UIEffectPlay>(1), player);  // pooled
}

TEST_F(EffectPlayersTest, AnEffectAtAPanelDrawsJustAboveThePanelsBatchesInItsRenderersOrders) {
    // A panel whose two widgets of different textures make two batches.
    const auto panel = MakeObject("panel")->AttachComponent<widgets::Panel>();
    panel->StartingRenderQueue(3000);
    for (const Color32 colour : {Color32(255, 0, 0), Color32(0, 0, 255)}) PlainSprite(panel, colour);
    // Batches are built while frames run, and the panel's count has to be known before the effect
    // reads it.
    RunFrames(2);
    ASSERT_EQ(panel->DrawCallCount(), 2);

    const auto player = effects->GetEffectPlay<UIParticlePlay>(EffectMainManager::IdOf(host));
    player->ShowIncreaseParticleEffectAtPanel(host, "rays", 0, ResourceType::UIEffect, true, 1, false, {}, panel);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(player->ParticleObj); }));
    const auto part = [&](std::string_view name) {
        return player->ParticleObj->GetTransform()->Find(name)->Owner()->FindComponent<MeshRenderer>();
    };
    // 3000 + 2 batches + 20, then the renderer's place among those collected and its own order, which is reset.
    EXPECT_EQ(part("a")->OwnMaterial()->RenderQueue(), 3023);
    EXPECT_EQ(part("b")->OwnMaterial()->RenderQueue(), 3028);
    EXPECT_EQ(part("a")->SortingOrder(), 0);
    EXPECT_EQ(part("b")->SortingOrder(), 0);
    // The inactive renderer was not collected, so its order is not reset.
    EXPECT_EQ(part("off")->SortingOrder(), 4);
}

TEST_F(EffectPlayersTest, AQueueModifierOnTheHostOrdersAnEffectThatLoadsAfterIt) {
    const auto panel = MakeObject("panel")->AttachComponent<widgets::Panel>();
    const auto sprite = PlainSprite(panel, Color32(255, 0, 0));
    // Attached while the host has no effect yet, so it must pick up renderers that appear later.
    const auto modifier = host->AttachComponent<RenderQueueModifier>();
    modifier->m_target = sprite;
    RunFrames(2);
    // The sprite has a draw call only after the panel has been through a frame, and the expected
    // queue is taken from it.
    ASSERT_TRUE(sprite->CurrentDrawCall());

    const auto player = effects->GetEffectPlay<UIParticlePlay>(EffectMainManager::IdOf(host));
    player->ShowIncreaseParticleEffectAtPanel(host, "rays", 0, ResourceType::UIEffect, true, 1, false, {}, panel);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(player->ParticleObj); }));
    // Loading alone would leave the queues counted from the panel; this time lets the modifier run
    // and replace them.
    RunFor(0.1);
    // Every renderer of the effect, the inactive one too, now draws just in front of the sprite's batch.
    const int front = sprite->CurrentDrawCall()->RenderQueue() + 1;
    for (const std::string_view name : {"a", "b", "off"}) {
        const auto renderer = player->ParticleObj->GetTransform()->Find(name)->Owner()->FindComponent<MeshRenderer>();
        // All three share one queue here, whatever their places or sorting orders.
        EXPECT_EQ(renderer->SharedMaterial()->RenderQueue(), front) << name;
    }
}

TEST_F(EffectPlayersTest, RenderQueuesFollowTheRenderersInOrder) {
    const auto effect = MakeObject("effect");
    std::vector<Ref<MeshRenderer>> renderers;
    for (int index = 0; index < 3; ++index) {
        const auto renderer = MakeObject("part", effect)->AttachComponent<MeshRenderer>();
        // Each renderer gets a material of its own, because the queue is stored in the material
        // and a common one could hold only one value.
        renderer->SharedMaterial(New<Material>(Shader::Find("Unlit/Transparent Colored")));
        renderers.push_back(renderer);
    }
    renderers[2]->Owner()->SetActive(false);  // counted all the same
    const auto queue = effect->AttachComponent<RenderQueue>();
    queue->relyOnRenderQ = true;
    RunFrames();
    for (int index = 0; index < 3; ++index) {
        // The queues run 2703, 2704 and 2705 in child order. The hidden third takes its number
        // like the others, while the sorting order is the same for all.
        EXPECT_EQ(renderers[index]->SharedMaterial()->RenderQueue(), 2703 + index);
        EXPECT_EQ(renderers[index]->SortingOrder(), 300);
    }

    const auto held = MakeObject("held");
    const auto renderer = MakeObject("part", held)->AttachComponent<MeshRenderer>();
    const auto shared = New<Material>(Shader::Find("Unlit/Transparent Colored"));
    renderer->SharedMaterial(shared);
    held->AttachComponent<UISetRenderQueue>();
    RunFrames();
    EXPECT_EQ(renderer->OwnMaterial()->RenderQueue(), 3300);
    // Overwritten from outside to show that the queue is set again on a later frame and not just
    // once at the start.
    renderer->OwnMaterial()->RenderQueue(2000);
    RunFrames();
    EXPECT_EQ(renderer->OwnMaterial()->RenderQueue(), 3300);
    EXPECT_NE(shared->RenderQueue(), 3300);  // its own copy, not the shared one
}

}  // namespace
}  // namespace qv
