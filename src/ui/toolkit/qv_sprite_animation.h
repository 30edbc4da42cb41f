#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "engine/world/component.h"

namespace qv {

class QVSprite;

/// A flip-book beside a `QVSprite`: writes the names of its atlas's sprites that begin with a prefix into the sprite,
/// at a fixed rate, forward or backward, once or looping.
class QVSpriteAnimation : public engine::Component {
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
    Ref<QVSprite> AnimSprite();
    int frames() const { return static_cast<int>(mSpriteNames.size()); }
    int framesPerSecond() const { return mFPS; }
    void framesPerSecond(int value) { mFPS = value; }
    bool loop() const { return mLoop; }
    void loop(bool value) { mLoop = value; }
    bool ReversePlay() const { return _ReversePlay; }
    void ReversePlay(bool value) { _ReversePlay = value; }
    const std::string& namePrefix() const { return mPrefix; }
    /// A different prefix rebuilds the frame list.
    void namePrefix(std::string_view value);
    bool isPlaying() const { return mActive; }
    /// The names in the order in which they are shown.
    const std::vector<std::string>& SpriteNames() const { return mSpriteNames; }
    int frameIndex() const { return mIndex; }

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
