/*
 * Plays a flip-book by writing one atlas name after another into a sprite. RebuildSpriteList fills
 * the name list that the other methods index, OnFrame gathers unscaled time and moves the index,
 * and Show writes the name. The list has to be built before anything can be shown, and it is not
 * refreshed when the atlas changes.
 */
#include "ui/toolkit/qv_sprite_animation.h"

#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "ui/toolkit/qv_sprite.h"
#include "ui/toolkit/sprite_name_order.h"
#include "widgets/ui_atlas.h"

namespace qv {

Ref<QVSprite> QVSpriteAnimation::AnimSprite() {
    if (!mSprite && Owner()) mSprite = Owner()->FindComponent<QVSprite>();
    return mSprite;
}

void QVSpriteAnimation::namePrefix(std::string_view value) {
    if (value == mPrefix) return;
    mPrefix = value;
    RebuildSpriteList();
}

void QVSpriteAnimation::ResetToBeginning() {
    // Relies on a sprite already looked up and a list already built; otherwise only the index and
    // the playing state change.
    mActive = true;
    mIndex = 0;
    if (mSprite && !mSpriteNames.empty()) Show(mIndex);
}

void QVSpriteAnimation::ResetToEnding() {
    mActive = true;
    RebuildSpriteList();
    if (!mSpriteNames.empty()) mIndex = frames() - 1;
    if (mSprite && !mSpriteNames.empty()) Show(mIndex);
}

void QVSpriteAnimation::RebuildSpriteList() {
    const auto sprite = AnimSprite();
    mSpriteNames.clear();
    if (!sprite || !sprite->atlas()) return;
    for (const auto& record : *sprite->atlas()->Records()) {
        if (record && record->name.starts_with(mPrefix)) mSpriteNames.push_back(record->name);
    }
    SortSpriteNames(mSpriteNames);
}

void QVSpriteAnimation::OnFrame() {
    // One name needs no stepping, and a rate below 1 would reach the division below.
    if (!mActive || mSpriteNames.size() < 2 || mFPS < 1) return;
    mDelta += engine::Time::UnscaledDelta();
    // A long stall drops the time rather than catching up.
    if (mDelta > 1) mDelta = 0;
    const float interval = 1.0f / static_cast<float>(mFPS);
    if (!(mDelta > interval)) return;
    // Steps one frame at most per call and carries the rest over: at 10 frames a second, 0.15
    // leaves 0.05.
    mDelta = interval > 0 ? mDelta - interval : 0;

    bool wrapped = false;
    if (_ReversePlay) {
        if (--mIndex < 0) {
            mIndex = frames() - 1;
            wrapped = true;
        }
    } else if (++mIndex >= frames()) {
        mIndex = 0;
        wrapped = true;
    }
    if (wrapped) {
        mActive = mLoop;
        if (!mLoop) {
            // The sprite keeps the last frame that it showed.
            if (const Action finish = OnFinish) engine::RunLogged([&] { finish(); });
            return;
        }
    }
    if (mActive) Show(mIndex);
}

void QVSpriteAnimation::Show(int index) {
    const auto sprite = AnimSprite();
    // The index can lie past the end after a rebuild has shortened the list.
    if (!sprite || index < 0 || index >= frames()) return;
    sprite->spriteName(mSpriteNames[index]);
    if (mSnap) sprite->MakePixelPerfect();
}

void QVSpriteAnimation::DropReferences() {
    OnFinish = {};
    mSprite = nullptr;
}

}  // namespace qv
