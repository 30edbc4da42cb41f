/*
 * Plays an effect-table row as one sprite driven by a CSSpriteEffect, reusing its scene object
 * between uses. Play records the use and requests the atlas; OnLoaded then builds the object,
 * possibly before Play returns. Recycle ends the use and keeps the object, while Destroy gives up
 * both.
 */
#include "avatar/effects/sprite_effect_base.h"

#include <utility>

#include "avatar/effects/cs_sprite_effect.h"
#include "avatar/effects/effect_base.h"
#include "core/pools/cs_object_pool.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "core/timers/cs_timer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world/scene_object.h"
#include "engine/world/transform.h"
#include "resources/cs_resource.h"
#include "resources/cs_resource_manager.h"
#include "resources/update/versions.h"
#include "scene/sprite/cs_share_material.h"
#include "scene/sprite/cs_sprite.h"
#include "tables/core/model_tables.h"
#include "tables/schema/models.proto.h"
#include "widgets/ui_atlas.h"

namespace qv {

void SpriteEffectBase::Init(int x, int y, int z, int playType, int fps, int shaderType, int destroyTime) {
    TakeRow(x, y, z, playType, fps, shaderType, destroyTime);
}

void SpriteEffectBase::Play(const Ref<engine::Transform>& parent, const std::string& resName, int resType,
                            int resAssistType, const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete) {
    const Ref<CSResourceManager> resources = BeginPlay(parent, resName, resType, onLoadCallBack, isRecycle);
    if (!resources) return Destroy();
    // Held as the frame-animated effects hold theirs: an interface atlas that nothing lets go of stays for good.
    if (!RequestAtlas(*resources, resName, resType, resAssistType, isCanBeDelete, mAtlas)) OnRecycle();
}

void SpriteEffectBase::OnLoaded(const Ref<CSResource>& res) {
    if (!IsCurrent(res)) return;
    const Ref<widgets::UIAtlas> atlas = AtlasOf(res);
    // Destroy goes through Recycle even when the play was not to be recycled.
    if (!atlas || !mParent) return Destroy();
    if (!gameObject) {
        gameObject = New<engine::SceneObject>("spriteEffect");
    }
    // The object's own, as `EffectBase::OnLoaded` takes it: without it the effect would never be put under its parent.
    transform = gameObject->GetTransform();
    Place(engine::Vector3(1));
    mMeshFilter = gameObject->FindOrAttachComponent<engine::MeshHolder>();
    mMeshRenderer = gameObject->FindOrAttachComponent<engine::MeshRenderer>();
    mSprite = gameObject->FindOrAttachComponent<CSSprite>();
    mSprite->Atlas(atlas);
    ApplyShader(atlas);
    m_SpriteEffect = gameObject->FindOrAttachComponent<CSSpriteEffect>();
    m_SpriteEffect->Init(mSprite);
    // Seconds by now: a row's 1500 ms has become 1.5, and 0 starts no timer. It starts before the
    // callback, so that a callback that recycles the effect also cancels it.
    if (mDestroyTime >= 0.001f) StartDestroyTimer();
    mOnLoadCallBack.InvokeIfSet();
}

// ForgetUse empties the requested path, so an atlas that arrives late fails IsCurrent. The
// exchange empties mAtlas, so a second Recycle does not release it again.
void SpriteEffectBase::Recycle() {
    ForgetUse();
    if (const Ref<CSResource> res = std::exchange(mAtlas, nullptr)) ReleaseAtlas(res);
    SetActive(false);
}

// DestroyObject recycles first, so the atlas is released before the object goes. The components
// dropped here belonged to that object.
void SpriteEffectBase::Destroy() {
    DestroyObject();
    mMeshFilter = nullptr;
    mMeshRenderer = nullptr;
    m_SpriteEffect = nullptr;
}

void SpriteBuffEffect::Play(int buffId, int effectId, const Ref<engine::Transform>& parent, int offsetY,
                            const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete) {
    mBuffId = buffId;
    mOffsetY = offsetY;
    Ref<TABLE::EFFECT> row;
    if (!EffectTableManager::Instance()->TryGetValue(effectId, row) || !row) {
        // The caller's flag, as `EffectBase::GiveUp` takes it.
        mIsRecycle = isRecycle;
        return OnRecycle();
    }
    // Init precedes Play, since an atlas already there is built inside Play from these fields. A
    // posY of 20 with an offsetY of 15 gives 35.
    Init(row->posX(), row->posY() + offsetY, row->posZ(), row->loop(), row->speed(), row->shaderType(),
         row->destroyTime());
    Play(parent, row->name(), row->resourceType(), row->resourceAssistType(), onLoadCallBack, isRecycle, isCanBeDelete);
}

// The buff fields are cleared even when mIsRecycle is off and the base call does nothing.
void SpriteBuffEffect::OnRecycle() {
    mBuffId = 0;
    mOffsetY = 0;
    SpriteEffectBase::OnRecycle();
}

}  // namespace qv
