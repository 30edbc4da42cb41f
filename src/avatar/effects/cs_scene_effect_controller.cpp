/*
 * Places its object on a cell, requests an atlas by name and, when that is loaded, puts it on the
 * sprite and makes sure an animation is there to play it. `Init` leads to `Show`, either directly
 * or through the resource's load callback. `Recycle` undoes both, and runs before a new `Init`, on
 * `Destroy` and when the component is destroyed.
 */
#include "avatar/effects/cs_scene_effect_controller.h"

#include "avatar/frames/cs_effect_animation.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world/scene_object.h"
#include "engine/world/transform.h"
#include "resources/cs_resource.h"
#include "resources/cs_resource_manager.h"
#include "scene/grid/cs_cell.h"
#include "scene/sprite/cs_sprite.h"
#include "tables/schema/maps.proto.h"
#include "widgets/ui_atlas.h"

namespace qv {

void CSSceneEffectController::Init(const Ref<engine::Transform>& parent, const std::string& effectName,
                                   const Ref<CSCell>& cell, const Ref<TABLE::SAFEAREACOORD>& tblSafe) {
    // A script may call it again: the share of the atlas and the load callback of the first call would be held for
    // good, and the atlas never released.
    Recycle();
    // These are assigned after `Recycle`, which empties most of them. It leaves `depth` alone, so
    // a value set before `Init` still counts below.
    mCSCell = cell;
    mStrEffectName = effectName;
    mTranParent = parent;
    mTblSafe = tblSafe;
    if (Owner()) mRender = Owner()->FindComponent<engine::MeshRenderer>();
    if (!cell || !parent) {
        if (Owner()) engine::Destroy(Owner());
        return;
    }
    const Ref<engine::Transform> self = GetTransform();
    // The parent comes first, because the position and scale that follow are local to it.
    self->SetParent(parent, false);
    const engine::Vector2 centre = cell->LocalPosition2();
    self->LocalPosition({centre.x, centre.y, depth});
    self->LocalScale(tblSafe && tblSafe->reverse() != 0 ? engine::Vector3(-1, 1, 1) : engine::Vector3(1));

    if (const Ref<CSResourceManager> resources = CSResourceManager::Instance()) {
        mRes = resources->AddQueue(effectName, ResourceType::Effect, {}, 0);
        // A resource that is done already is shown at once; otherwise `Show` waits for its load
        // callback.
        if (mRes && mRes->IsDone()) {
            Show(mRes);
        } else if (mRes) {
            mRes->onLoaded->AddCallBack(BindWeak(this, &CSSceneEffectController::Show));
        }
    }
    // An object used before may still have the animation an earlier `Show` attached, and `Show`
    // leaves such a one as it is.
    if (const Ref<CSEffectAnimation> animation = Owner()->FindComponent<CSEffectAnimation>()) animation->Enabled(true);
}

void CSSceneEffectController::Show(const Ref<CSResource>& res) {
    const Ref<engine::SceneObject> object = res ? As<engine::SceneObject>(res->MirrorObj) : nullptr;
    const Ref<widgets::UIAtlas> atlas = object ? object->FindComponent<widgets::UIAtlas>() : nullptr;
    // Without an atlas nothing is shown and no pool item is taken.
    if (!atlas || !Owner() || !GetTransform()) return;
    Owner()->FindOrAttachComponent<CSSprite>()->Atlas(atlas);
    if (const Ref<CSObjectPoolMgr> pools = CSObjectPoolMgr::Instance())
        mPoolItem = pools->GetAndAddPoolItem_H(res->Path, nullptr, EPoolType::Resource, 1, false);
    if (Owner()->FindComponent<CSEffectAnimation>()) return;
    const Ref<CSEffectAnimation> animation = Owner()->AttachComponent<CSEffectAnimation>();
    animation->RefreshNames();
    animation->setLoop(true);
    animation->FPS = 10;
}

// Can run twice for one component, from `Destroy` and then `OnDestroyed`. The first run nulls
// `mRes` and `mPoolItem`, so the same callback and the same share are not given up again.
void CSSceneEffectController::Recycle() {
    mCSCell = nullptr;
    mStrEffectName.clear();
    mTranParent = nullptr;
    if (mRes) {
        // The atlas is shared with other decorations, which still wait for it.
        mRes->onLoaded->RemoveCallBack(BindWeak(this, &CSSceneEffectController::Show));
        mRes = nullptr;
    }
    mRender = nullptr;
    if (const Ref<CSObjectPoolMgr> pools = CSObjectPoolMgr::Instance()) pools->RemovePoolItem(mPoolItem, false);
    mPoolItem = nullptr;
}

void CSSceneEffectController::Destroy() {
    Recycle();
    if (Owner()) engine::Destroy(Owner());
}

}  // namespace qv
