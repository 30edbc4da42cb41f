/*
 * Steps a sprite through the names in its atlas. `RebuildSpriteList` copies the names, `OnFrame`
 * gathers unscaled time and shows one name per step, and `Play` or `setLoop` starts again from the
 * first.
 */
#include "avatar/frames/cs_effect_animation.h"

#include "engine/render/mesh_renderer.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "scene/sprite/cs_sprite.h"
#include "widgets/ui_atlas.h"

namespace qv {

void CSEffectAnimation::Play() {
    mActive = true;
    mIndex = 0;
}

void CSEffectAnimation::setLoop(bool bl) {
    Loop = bl;
    mActive = true;
    mIndex = 0;
}

void CSEffectAnimation::RefreshNames() {
    if (!mSprite && Owner()) mSprite = Owner()->FindComponent<CSSprite>();
    if (!mSprite || !mSprite->Atlas()) return;
    ResetToBeginning();
    RebuildSpriteList();
    mIndex = 0;
}

void CSEffectAnimation::RebuildSpriteList() {
    if (!mCurrentNames) mCurrentNames = New<List<std::string>>();
    List<std::string>& names = *mCurrentNames;
    names.Clear();
    if (!mSprite || !mSprite->Atlas()) return;
    for (const Ref<widgets::SpriteRecord>& record : *mSprite->Atlas()->Records()) {
        if (record) names.Add(record->name);
    }
}

int CSEffectAnimation::NameCount() const {
    return mCurrentNames ? mCurrentNames->Count() : 0;
}

void CSEffectAnimation::ResetToBeginning() {
    if (mSprite && NameCount() > 0) mIndex = 0;
}

void CSEffectAnimation::OnStarted() {
    if (!Owner()) return;
    mSprite = Owner()->FindComponent<CSSprite>();
    mMeshRenderer = Owner()->FindComponent<engine::MeshRenderer>();
    RebuildSpriteList();
}

void CSEffectAnimation::OnDestroyed() {
    mSprite = nullptr;
    if (mCurrentNames) mCurrentNames->Clear();
}

void CSEffectAnimation::Show(int index) const {
    if (mSprite && index >= 0 && index < NameCount()) mSprite->SpriteName((*mCurrentNames)[index]);
}

void CSEffectAnimation::OnFrame() {
    if (!mActive || NameCount() == 0 || FPS <= 0) return;
    mDelta += engine::Time::UnscaledDelta();
    // A stall of more than a second is dropped, so the frames do not race to catch up.
    if (mDelta > 1) mDelta = 0;
    const float duration = 1.0f / static_cast<float>(FPS);
    if (!(mDelta > duration)) return;
    // The remainder is kept, so the average rate holds: at 10 frames a second, 0.13 s leaves 0.03
    // s.
    mDelta -= duration;
    if (mIndex < NameCount()) {
        Show(mIndex++);
        return;
    }
    mIndex = 0;
    // Set before the handler runs, so that a `Play` from it is not undone.
    mActive = Loop;
    Show(0);
    if (!Loop) onFinish.InvokeIfSet();
    // Frame 0 is already showing, so a loop, or a `Play` from the handler, goes on with the
    // second.
    if (mActive) mIndex = 1;
}

}  // namespace qv
