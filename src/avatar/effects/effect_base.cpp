#include "avatar/effects/effect_base.h"

#include <utility>

#include <fmt/core.h>

#include "avatar/frames/cs_effect_animation.h"
#include "core/pools/cs_object_pool.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "core/pools/utility_main_object_pool.h"
#include "core/static_resource.h"
#include "core/timers/cs_timer.h"
#include "engine/maths/quaternion.h"
#include "engine/world/application.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "engine/world/transform.h"
#include "resources/cs_resource.h"
#include "resources/cs_resource_manager.h"
#include "resources/update/versions.h"
#include "scene/grid/cs_cell.h"
#include "scene/grid/cs_mesh.h"
#include "scene/sprite/cs_share_material.h"
#include "scene/sprite/cs_sprite.h"
#include "tables/core/model_tables.h"
#include "tables/schema/models.proto.h"
#include "ui/ui_routine_manager.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

/// Whether the missing template has been reported in this world: once is enough, and every effect would repeat it.
bool gToldOfNoTemplate = false;

void ForgetToldOfNoTemplate() {
    gToldOfNoTemplate = false;
}

void TellOfNoTemplate(const CSResource& res) {
    if (std::exchange(gToldOfNoTemplate, true)) return;
    if (!engine::Application::onQuitting.Contains(&ForgetToldOfNoTemplate)) {
        engine::Application::onQuitting += &ForgetToldOfNoTemplate;
    }
    engine::Log::Warning(
        fmt::format("The effect '{}' is not drawn, nor any other: the game manager's static resources "
                    "have no template \"{}\" to make its object of. The scripts register it with "
                    "CSGameManager.Instance.AddDicData(\"{}\", template).",
                    res.relatePath, StaticResource::EFFECT_BASE, StaticResource::EFFECT_BASE));
}

}  // namespace

int EEffectShaderType::MaterialTypeOf(int shaderType) {
    switch (shaderType) {
        case BLEND: return EShareMatType::Blend;
        case ALPHA_BLEND: return EShareMatType::AlphaBlend;
        default: return -1;
    }
}

void EffectBase::Init(int x, int y, int z, int playType, int fps, int shaderType, int destroyTime, float scale) {
    TakeRow(x, y, z, playType, fps, shaderType, destroyTime);
    mScale = scale;
}

void EffectBase::Play(const Ref<engine::Transform>& parent, const std::string& resName, int resType, int resAssistType,
                      const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete) {
    const Ref<CSResourceManager> resources = BeginPlay(parent, resName, resType, onLoadCallBack, isRecycle);
    if (!resources) return Destroy();
    // A file that is not there never calls back: the effect would stay out of its pool.
    if (!RequestAtlas(*resources, resName, resType, resAssistType, isCanBeDelete, mResource)) GiveUp(isRecycle);
}

void EffectBase::OnLoaded(const Ref<CSResource>& res) {
    if (!IsCurrent(res)) return;
    const Ref<widgets::UIAtlas> atlas = AtlasOf(res);
    if (!atlas || !mParent) return Destroy();
    if (!gameObject) {
        gameObject = StaticResources::Clone(StaticResource::EFFECT_BASE);
        if (!gameObject) return TellOfNoTemplate(*res);
    }
    // The object's own: the scripts write the field, and one that they took away would be followed below.
    transform = gameObject->GetTransform();
    Place(mScale > 0 ? engine::Vector3(mScale) : engine::Vector3(1));
    transform->LocalRotation(engine::kNoRotation);
    mSprite = gameObject->FindOrAttachComponent<CSSprite>();
    mSprite->Atlas(atlas);
    mEffectAnimation = gameObject->FindOrAttachComponent<CSEffectAnimation>();
    mEffectAnimation->FPS = mFps;
    mEffectAnimation->RefreshNames();
    mEffectAnimation->setLoop(isLoop);
    ApplyShader(atlas);
    if (mDestroyTime >= 0.001f) {
        StartDestroyTimer();
    } else if (mIsRecycle && !isLoop) {
        mEffectAnimation->onFinish = BindWeak(this, &EffectBase::OnRecycle);
    }
    mOnLoadCallBack.InvokeIfSet();
}

void EffectBase::Recycle() {
    ForgetUse();
    mScale = 1;
    // The next use must not be ended by this one's animation.
    if (mEffectAnimation) mEffectAnimation->onFinish = nullptr;
    if (const Ref<CSResource> res = std::exchange(mResource, nullptr)) ReleaseAtlas(res);
    SetActive(false);
}

void EffectBase::Destroy() {
    DestroyObject();
    mEffectAnimation = nullptr;
}

bool EffectBase::PlayRow(int effectId, const Ref<engine::Transform>& parent, const engine::Vector3& offset, float scale,
                         const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete) {
    Ref<TABLE::EFFECT> row;
    if (!EffectTableManager::Instance()->TryGetValue(effectId, row) || !row) {
        GiveUp(isRecycle);
        return false;
    }
    Init(row->posX(), row->posY(), row->posZ(), row->loop(), row->speed(), row->shaderType(), row->destroyTime(),
         scale);
    mLocalPosition += offset;
    Play(parent, row->name(), row->resourceType(), row->resourceAssistType(), onLoadCallBack, isRecycle, isCanBeDelete);
    return true;
}

void EffectBase::GiveUp(bool isRecycle) {
    // The caller's flag, not the one that the last use left: played to be recycled, a fresh effect that cannot play
    // would stay out of its pool for good.
    mIsRecycle = isRecycle;
    OnRecycle();
}

void AvatarEffect::Play(int type, int effectId, const Ref<engine::Transform>& parent, int /*offsetY*/,
                        const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete) {
    avatarEffectType = type;
    PlayRow(effectId, parent, engine::Vector3(0), 1, onLoadCallBack, isRecycle, isCanBeDelete);
}

void AvatarEffect::OnRecycle() {
    avatarEffectType = 0;
    EffectBase::OnRecycle();
}

void SceneEffect::Play(int effectId, const Ref<engine::Transform>& parent, const Action& onLoadCallBack, bool isRecycle,
                       bool isCanBeDelete) {
    coordX = coordY = 0;
    PlayRow(effectId, parent, engine::Vector3(0), 1, onLoadCallBack, isRecycle, isCanBeDelete);
}

void SceneEffect::Play(int effectId, const Ref<engine::Transform>& parent, int x, int y, const Action& onLoadCallBack,
                       bool isRecycle, bool isCanBeDelete) {
    coordX = x;
    coordY = y;
    const Ref<CSCell> cell = CSMesh::Instance()->getCell(x, y);
    // Played to be recycled, it goes back: `CSSceneEffectMgr::Play` hands nothing back to recycle it with, and an
    // effect left idle would stay out of its pool for good.
    if (!cell) return GiveUp(isRecycle);
    PlayRow(effectId, parent, {cell->LocalPosition2(), 0}, 1, onLoadCallBack, isRecycle, isCanBeDelete);
}

void SceneEffect::Play(int effectId, const Ref<engine::Transform>& parent, const engine::Vector3& pos,
                       const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete) {
    if (!CSMesh::Instance()->getCell(coordX, coordY)) return GiveUp(isRecycle);
    PlayRow(effectId, parent, pos, 1, onLoadCallBack, isRecycle, isCanBeDelete);
}

void SceneEffect::Recycle() {
    // The next use is another caller's, perhaps on another map: the cell of this one must not keep it from playing.
    coordX = coordY = 0;
    EffectBase::Recycle();
}

Ref<AvatarEffect> CSAvatarEffectMgr::GetPlay(int type, int effectId, const Ref<engine::Transform>& anchor, int offsetY,
                                             const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete) {
    const Ref<AvatarEffect> effect = UtilityMainObjectPool::AddPool<AvatarEffect>();
    if (!effect) return nullptr;
    effect->Play(type, effectId, anchor, offsetY, onLoadCallBack, isRecycle, isCanBeDelete);
    return effect->PoolItem() ? effect : nullptr;
}

void EffectDestroy::OnStarted() {
    if (const Ref<UIRoutineManager> routines = UIRoutineManager::instance())
        routines->DelayDestroy(Owner(), DestroyTime);
}

}  // namespace qv
