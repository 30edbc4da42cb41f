#include "widgets/sprite_animation.h"

#include "base/sort.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "widgets/sprite.h"
#include "widgets/ui_atlas.h"

namespace qv::widgets {

void SpriteAnimation::RebuildSpriteList() {
    if (!mSprite && Owner()) mSprite = Owner()->FindComponent<Sprite>();
    mNames.clear();
    const Ref<UIAtlas> atlas = mSprite ? mSprite->Atlas() : nullptr;
    if (!atlas || !atlas->Records()) return;
    for (const Ref<SpriteRecord>& record : atlas->Records()->Span()) {
        if (record && record->name.starts_with(namePrefix)) mNames.push_back(record->name);
    }
    SafeSort(std::span(mNames), [](const std::string& a, const std::string& b) { return a < b; });
}

void SpriteAnimation::ResetToBeginning() {
    mPlaying = true;
    mDelta = 0;
    mIndex = 0;
    Show();
}

void SpriteAnimation::OnStarted() {
    RebuildSpriteList();
    Show();
}

void SpriteAnimation::OnFrame() {
    if (!mPlaying || mNames.empty() || mFramesPerSecond <= 0) return;
    mDelta += engine::Time::Delta();
    const float period = 1.f / static_cast<float>(mFramesPerSecond);
    while (mDelta >= period && mPlaying) {
        // A period below the precision of the time that has built up would never wear it down, and the frame would
        // not end: that time then goes at once.
        const float left = mDelta - period;
        mDelta = left < mDelta ? left : 0;
        if (mIndex + 1 < FrameCount()) {
            ++mIndex;
        } else if (loop) {
            mIndex = 0;
        } else {
            mPlaying = false;
        }
    }
    Show();
}

void SpriteAnimation::Show() {
    if (mSprite && mIndex < FrameCount()) mSprite->SpriteName(mNames[static_cast<std::size_t>(mIndex)]);
}

void SpriteAnimation::DropReferences() {
    mSprite = nullptr;
}

}  // namespace qv::widgets
