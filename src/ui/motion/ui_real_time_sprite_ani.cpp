/*
 * Picks a frame from the fraction of the current real-time second instead of counting steps.
 * `RebuildSpriteList` gathers the names and the frame length that `OnFixedStep` divides by, so
 * changes to `FPS` or to the atlas take effect at the next rebuild. `mActive` gates the playing;
 * pausing does not hold the place, since the clock runs on.
 */
#include "ui/motion/ui_real_time_sprite_ani.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "widgets/sprite.h"
#include "widgets/ui_atlas.h"

namespace qv {

void UIRealTimeSpriteAni::namePrefix(std::string_view prefix) {
    if (prefix == mPrefix) return;
    mPrefix = prefix;
    RebuildSpriteList();
}

void UIRealTimeSpriteAni::SetAnimationInfo(bool loop, bool snap) {
    Loop = loop;
    Snap = snap;
    RebuildSpriteList();
}

// The order matters: the frame length comes from `FPS` as it stood before, and only at the end
// does `FPS` become the number of names. With 10 names and 30 frames a second, the first rebuild
// gives 1/30 s a frame and the next one 1/10 s.
void UIRealTimeSpriteAni::RebuildSpriteList() {
    if (!mSprite && Owner()) mSprite = Owner()->FindComponent<widgets::Sprite>();
    mSpriteNames.clear();
    // Without frames a second there is no frame length.
    perFrameDelta = FPS > 0 ? 1.0f / static_cast<float>(FPS) : 0;
    const Ref<widgets::UIAtlas> atlas = mSprite ? mSprite->Atlas() : nullptr;
    if (atlas && atlas->Records()) {
        for (const Ref<widgets::SpriteRecord>& record : atlas->Records()->Span()) {
            if (record && record->name.starts_with(mPrefix)) mSpriteNames.push_back(record->name);
        }
    }
    // By the number that each whole name reads as; names that are no number come last, in atlas order.
    const auto key = [](const std::string& name) {
        const std::optional<int> number = TryParse<int>(name);
        return std::make_pair(!number.has_value(), number.value_or(0));
    };
    // Numeric order puts "2" before "10", which a text sort would swap; the stable sort keeps
    // equal keys in atlas order.
    std::stable_sort(mSpriteNames.begin(), mSpriteNames.end(),
                     [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
    FPS = static_cast<int>(mSpriteNames.size());
}

void UIRealTimeSpriteAni::OnFixedStep() {
    if (!mActive || mSpriteNames.size() < 2 || FPS < 1 || perFrameDelta <= 0) return;
    const double now = engine::Time::PreciseRealNow();
    // At 12.25 s with 1/30 s a frame, 0.25 * 30 = 7.5 gives frame 7.
    mIndex = Truncate((now - std::floor(now)) / perFrameDelta);
    if (mIndex < static_cast<int>(mSpriteNames.size())) {
        Show(mIndex);
        return;
    }
    // The frames have run out before the second has. A loop rests on frame 0 until the next second
    // begins; otherwise playing stops on the frame last shown and the callback fires once.
    mIndex = 0;
    mActive = Loop;
    if (Loop) {
        Show(0);
    } else {
        OnFinish.InvokeIfSet();
    }
}

void UIRealTimeSpriteAni::ResetToBeginning() {
    mIndex = 0;
    mActive = true;
    if (!mSpriteNames.empty()) Show(0);
}

// The index must lie within `mSpriteNames`; the callers check that, as there is no check here.
void UIRealTimeSpriteAni::Show(int index) {
    if (!mSprite) return;
    mSprite->SpriteName(mSpriteNames[static_cast<std::size_t>(index)]);
    if (Snap) mSprite->MakePixelPerfect();
}

void UIRealTimeSpriteAni::DropReferences() {
    OnFinish = {};
    mSprite = nullptr;
}

}  // namespace qv
