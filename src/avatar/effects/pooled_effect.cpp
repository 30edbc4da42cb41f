#include "avatar/effects/pooled_effect.h"

#include <utility>

#include "avatar/effects/effect_base.h"
#include "core/pools/cs_object_pool.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "core/timers/cs_timer.h"
#include "engine/world/scene_object.h"
#include "engine/world/transform.h"
#include "resources/cs_resource.h"
#include "resources/cs_resource_manager.h"
#include "resources/update/versions.h"
#include "scene/sprite/cs_share_material.h"
#include "scene/sprite/cs_sprite.h"
#include "widgets/ui_atlas.h"

namespace qv {

Ref<CSObjectPoolItem> PooledEffect::PoolItem() const {
    return mPoolItem.Lock();
}

void PooledEffect::PoolItem(const Ref<CSObjectPoolItem>& item) {
    mPoolItem = item;
}

void PooledEffect::OnRecycle() {
    if (mIsRecycle) Recycle();
}

void PooledEffect::SetActive(bool value) {
    if (gameObject) gameObject->SetActive(value);
}

void PooledEffect::RemoveNotRecycle() {
    mRefCount = 0;
    SetActive(false);
}

void PooledEffect::TakeRow(int x, int y, int z, int playType, int fps, int shaderType, int destroyTime) {
    mLocalPosition = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    isLoop = playType == 0;
    mDestroyTime = static_cast<float>(destroyTime) * 0.001f;
    mFps = fps < 1 ? 10 : fps;
    mShaderType = shaderType;
}

Ref<CSResourceManager> PooledEffect::BeginPlay(const Ref<engine::Transform>& parent, const std::string& resName,
                                               int resType, const Action& onLoadCallBack, bool isRecycle) {
    mParent = parent;
    mOnLoadCallBack = onLoadCallBack;
    mIsRecycle = isRecycle;
    Ref<CSResourceManager> resources = CSResourceManager::Instance();
    if (!resources) return nullptr;
    ++mRefCount;
    mRequestedPath = Versions::RelateGetPath(Versions::GetRelateName(resName, resType));
    return resources;
}

bool PooledEffect::RequestAtlas(CSResourceManager& resources, const std::string& resName, int resType,
                                int resAssistType, bool isCanBeDelete, Ref<CSResource>& held) {
    const Ref<CSResource> res =
        resources.AddQueue(resName, resType, BindWeak(this, &PooledEffect::OnLoaded), resAssistType);
    if (!res) return false;
    res->IsCanBeDelete = isCanBeDelete;
    // An atlas that was there already has built the effect, and the load callback may have ended this use; its
    // recycling found no resource to let go of, so it is let go of here, or its reference would be held for good.
    if (!IsCurrent(res)) {
        ReleaseAtlas(res);
        return true;
    }
    // Each request holds a reference, and a recycling lets go of one: the resource of an earlier play that was not
    // recycled, or of a play that the load callback started, is let go of here, or it would be held for good. One of
    // this path that is not this resource was destroyed since, and holds nothing.
    const Ref<CSResource> earlier = std::exchange(held, res);
    if (earlier && (earlier == res || earlier->Path != res->Path)) ReleaseAtlas(earlier, earlier == res);
    return true;
}

void PooledEffect::ReleaseAtlas(const Ref<CSResource>& res, bool awaited) {
    // Nor built by the atlas of a use that is over, should it still be on its way.
    if (!awaited) res->onLoaded->RemoveCallBack(BindWeak(this, &PooledEffect::OnLoaded));
    const Ref<CSResourceManager> resources = CSResourceManager::Instance();
    if (resources && resources->IsUIResByResType(res->resType))
        resources->DestroyUnusedResource(res->Path, res->resType, false, true, false);
}

bool PooledEffect::IsCurrent(const Ref<CSResource>& res) const {
    return res && res->Path == mRequestedPath;
}

Ref<widgets::UIAtlas> PooledEffect::AtlasOf(const Ref<CSResource>& res) {
    const Ref<engine::SceneObject> object = res ? As<engine::SceneObject>(res->MirrorObj) : nullptr;
    return object ? object->FindComponent<widgets::UIAtlas>() : nullptr;
}

void PooledEffect::ApplyShader(const Ref<widgets::UIAtlas>& atlas) const {
    const int materialType = EEffectShaderType::MaterialTypeOf(mShaderType);
    if (materialType < 0 || !mSprite) return;
    mSprite->SetShader(CSShareMaterial::Instance()->getShareMaterial(atlas, materialType, std::string(), true),
                       engine::Color::White(), engine::Color::White());
}

void PooledEffect::Place(const engine::Vector3& scale) {
    if (!mParent || !transform) return;
    isActive = mRefCount > 0;
    gameObject->SetActive(isActive);
    transform->SetParent(mParent, false);
    transform->LocalScale(scale);
    transform->LocalPosition(mLocalPosition);
    if (const Ref<CSObjectPoolItem> item = PoolItem()) item->go = gameObject;
}

void PooledEffect::StartDestroyTimer() {
    CancelDestroyTimer();
    mTimerGuid = CSTimer::Instance()->Invoke(mDestroyTime, BindWeak(this, &PooledEffect::Destroy));
}

void PooledEffect::CancelDestroyTimer() {
    if (mTimerGuid <= 0) return;
    CSTimer::Instance()->remove_timer(mTimerGuid);
    mTimerGuid = 0;
}

void PooledEffect::ForgetUse() {
    CancelDestroyTimer();
    CSObjectPoolMgr_Entity::RemoveItem(PoolItem());
    mPoolItem = nullptr;
    isLoop = isActive = false;
    mShaderType = 0;
    mRefCount = 0;
    mDestroyTime = 0;
    mLocalPosition = engine::Vector3(0);
    mOnLoadCallBack = nullptr;
    mRequestedPath.clear();
}

void PooledEffect::DestroyObject() {
    mIsRecycle = true;
    Recycle();
    if (gameObject) engine::Destroy(gameObject);
    gameObject = nullptr;
    transform = nullptr;
    mParent = nullptr;
    mSprite = nullptr;
}

}  // namespace qv
