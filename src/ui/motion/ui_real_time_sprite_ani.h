#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "engine/world/component.h"

namespace qv::widgets {
class Sprite;
}  // namespace qv::widgets

namespace qv {

/// A flip-book of the sprite's atlas frames tied to the clock: it shows the frame of the current fraction of the
/// wall-clock second, so every such animation with the same frames shows the same one whenever it started.
class QV_SCRIPT UIRealTimeSpriteAni : public engine::Component {
public:
    UIRealTimeSpriteAni() = default;

    /// Frames a second, until a rebuild sets it to the number of frames found.
    int FPS = 30;
    std::string mPrefix;
    bool Loop = true;
    /// Sizes the sprite to each frame.
    bool Snap = true;
    /// Seconds a frame, as of the last rebuild.
    float perFrameDelta = 0;
    int mIndex = 0;
    bool mActive = true;
    Action OnFinish;

    QV_PROPERTY int frames() const { return static_cast<int>(mSpriteNames.size()); }
    QV_PROPERTY int framesPerSecond() const { return FPS; }
    QV_PROPERTY void framesPerSecond(int fps) { FPS = fps; }
    QV_PROPERTY const std::string& namePrefix() const { return mPrefix; }
    /// A different prefix rebuilds.
    QV_PROPERTY void namePrefix(std::string_view prefix);
    QV_PROPERTY bool loop() const { return Loop; }
    QV_PROPERTY void loop(bool value) { Loop = value; }
    QV_PROPERTY bool isPlaying() const { return mActive; }
    /// The frame names, in order.
    QV_PROPERTY const std::vector<std::string>& SpriteNames() const { return mSpriteNames; }

    void SetAnimationInfo(bool loop, bool snap);
    void Play() { mActive = true; }
    void Pause() { mActive = false; }
    void ResetToBeginning();
    /// Finds the frames again: the atlas names that begin with the prefix, by their number.
    void RebuildSpriteList();

protected:
    void OnStarted() override { RebuildSpriteList(); }
    void DropReferences() override;

private:
    void OnFixedStep() override;
    void Show(int index);

    Ref<widgets::Sprite> mSprite;
    std::vector<std::string> mSpriteNames;
};

}  // namespace qv
