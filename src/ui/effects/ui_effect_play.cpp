/*
 * Asks for an atlas by name, puts it on the host's sprite when the load arrives, and starts the
 * frame animation over. ShowUIEffect stores the speed, loop and callback, and OnLoadUIEffect
 * applies them later through Restart, so the stored name decides whether an arriving load is still
 * wanted.
 */
#include "ui/effects/ui_effect_play.h"

#include "engine/world/scene_object.h"
#include "resources/cs_resource.h"
#include "resources/cs_resource_manager.h"
#include "widgets/sprite.h"
#include "widgets/sprite_animation.h"
#include "widgets/ui_atlas.h"

namespace qv {

void UIEffectPlay::ShowUIEffect(const Ref<engine::SceneObject>& host, const std::string& name, int speed, bool loop,
                                int type, bool isDelete, int /*loadType*/, const Action& callback) {
    if (name.empty() || !host) return;
    sceneObject = host;
    _sprite = host->FindOrAttachComponent<widgets::Sprite>();
    tempAnimation = host->FindOrAttachComponent<widgets::SpriteAnimation>();
    resType = type;
    if (name != resName) {
        if (speed > 0) mSpeed = speed;
        action = callback;
        resName = name;
        mIsLoop = loop;
        if (const Ref<CSResource> res = Request(name, type, Bind(this, &UIEffectPlay::OnLoadUIEffect))) {
            res->IsCanBeDelete = isDelete;
        }
        mIsLoad = true;
        return;
    }
    if (tempAnimation) Restart();
}

void UIEffectPlay::OnLoadUIEffect(const Ref<CSResource>& res) {
    if (res) {
        const Ref<engine::SceneObject> loaded = As<engine::SceneObject>(res->MirrorObj);
        const Ref<widgets::UIAtlas> atlas = loaded ? loaded->FindComponent<widgets::UIAtlas>() : nullptr;
        // The host may have gone, or another name been asked for, while this load was pending; its
        // resource then goes back without touching the sprite.
        if (!sceneObject || res->FileName != resName || !res->MirrorObj) {
            ReleaseUnused(res->Path);
        } else if (_sprite && atlas) {
            _sprite->Atlas(atlas);
            // The old atlas is given back only after the sprite has the new one. An equal path is
            // the atlas now in use and must stay.
            if (!mPath.empty() && mPath != res->Path) ReleaseUnused(mPath);
            mPath = res->Path;
            tempAnimation = sceneObject->FindOrAttachComponent<widgets::SpriteAnimation>();
            Restart();
        }
    }
    action.InvokeIfSet();
}

void UIEffectPlay::Restart() {
    tempAnimation->RebuildSpriteList();
    tempAnimation->ResetToBeginning();
    if (mSpeed > 0) tempAnimation->FramesPerSecond(mSpeed);
    tempAnimation->loop = mIsLoop;
}

void UIEffectPlay::DestroyEffect() {
    // With the name cleared, a load that is still pending no longer matches and gives its resource
    // back.
    resName.clear();
    if (_sprite) _sprite->Atlas(nullptr);
    if (mPath.empty() || !CSResourceManager::Instance()) return;
    ReleaseUnused(mPath);
    Recycle();
}

void UIEffectPlay::Destroy() {
    mSpeed = 0;
    mIsLoop = false;
    // Runs before the references are dropped, because it calls DestroyEffect, which needs the
    // sprite to take the atlas off it.
    UIEffectPlayBase::Destroy();
    _sprite = nullptr;
    tempAnimation = nullptr;
    action = nullptr;
}

}  // namespace qv
