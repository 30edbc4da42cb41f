#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "engine/world/component.h"
// Defined here, so that the bindings see what scripts meet a sprite as.
#include "ui/toolkit/qv_sprite.h"

namespace qv {

/// A flip-book beside a `QVSprite`: writes the names of its atlas's sprites that begin with a prefix into the sprite,
/// at a fixed rate, forward or backward, once or looping.
class QV_SCRIPT QVSpriteAnimation : public engine::Component {
public:
    QVSpriteAnimation() = default;

    int mFPS = 30;
    /// Empty for every sprite of the atlas.
    std::string mPrefix;
    bool mLoop = true;
    /// Sizes the sprite to each frame's pixels.
    bool mSnap = true;
    bool _ReversePlay = false;
    /// Runs when a run that does not loop has ended.
    Action OnFinish;

    /// The sprite of the same object, looked up once.
    QV_PROPERTY Ref<QVSprite> AnimSprite();
    QV_PROPERTY int frames() const { return static_cast<int>(mSpriteNames.size()); }
    QV_PROPERTY int framesPerSecond() const { return mFPS; }
    QV_PROPERTY void framesPerSecond(int value) { mFPS = value; }
    QV_PROPERTY bool loop() const { return mLoop; }
    QV_PROPERTY void loop(bool value) { mLoop = value; }
    QV_PROPERTY bool ReversePlay() const { return _ReversePlay; }
    QV_PROPERTY void ReversePlay(bool value) { _ReversePlay = value; }
    QV_PROPERTY const std::string& namePrefix() const { return mPrefix; }
    /// A different prefix rebuilds the frame list.
    QV_PROPERTY void namePrefix(std::string_view value);
    QV_PROPERTY bool isPlaying() const { return mActive; }
    /// The names in the order in which they are shown.
    QV_NATIVE const std::vector<std::string>& SpriteNames() const { return mSpriteNames; }
    /// The frame shown last, or the one that a run that has ended stopped at.
    QV_PROPERTY int frameIndex() const { return mIndex; }

    /// Neither changes the frame.
    void Play() { mActive = true; }
    void Pause() { mActive = false; }
    /// Shows the first frame now, without rebuilding the list.
    void ResetToBeginning();
    /// Rebuilds the list and shows its last frame now.
    void ResetToEnding();
    /// The atlas's names that begin with the prefix, sorted.
    void RebuildSpriteList();

protected:
    void OnStarted() override { RebuildSpriteList(); }
    void OnFrame() override;
    void DropReferences() override;

private:
    void Show(int index);

    Ref<QVSprite> mSprite;
    float mDelta = 0;
    int mIndex = 0;
    bool mActive = true;
    std::vector<std::string> mSpriteNames;
};

}  // namespace qv
