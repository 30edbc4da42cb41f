#include "widgets/sprite_animation.h"

#include <algorithm>
#include <cmath>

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
    if (mDelta >= period) Advance(period);
    Show();
}

// The periods that the time holds are counted at once rather than stepped through: at a rate of millions a second a
// step each cost the frame tens of milliseconds and lost periods to the rounding of the time, and a period below the
// precision of that time never wore it down at all.
void SpriteAnimation::Advance(float period) {
    const double periods = std::floor(static_cast<double>(mDelta) / period);
    const int count = FrameCount();
    // Up to the last picture; a step from there goes back to the first, or ends a play that does not loop.
    const int ahead = std::max(count - 1 - mIndex, 0);
    double taken = periods;
    if (periods <= ahead) {
        mIndex += static_cast<int>(periods);
    } else if (loop) {
        mIndex = static_cast<int>(std::fmod(periods - ahead - 1, count));
    } else {
        mIndex += ahead;
        mPlaying = false;
        taken = ahead + 1;
    }
    mDelta = static_cast<float>(std::max(static_cast<double>(mDelta) - taken * period, 0.0));
}

void SpriteAnimation::Show() {
    if (mSprite && mIndex < FrameCount()) mSprite->SpriteName(mNames[static_cast<std::size_t>(mIndex)]);
}

void SpriteAnimation::DropReferences() {
    mSprite = nullptr;
}

}  // namespace qv::widgets
