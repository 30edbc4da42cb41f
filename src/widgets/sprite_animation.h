#pragma once

#include <string>
#include <vector>

#include "engine/world/component.h"

namespace qv::widgets {

class Sprite;

/// Plays, on the sprite of its object, the pictures of the sprite's atlas whose names begin with `namePrefix`, in
/// name order. An empty prefix takes them all.
class QV_SCRIPT SpriteAnimation : public engine::Component {
public:
    SpriteAnimation() = default;

    std::string namePrefix;
    bool loop = true;

    /// 0 holds the present frame.
    QV_PROPERTY QV_STORED int FramesPerSecond() const { return mFramesPerSecond; }
    QV_PROPERTY void FramesPerSecond(int fps) { mFramesPerSecond = fps; }
    QV_PROPERTY int FrameCount() const { return static_cast<int>(mNames.size()); }
    QV_PROPERTY int CurrentFrame() const { return mIndex; }
    /// False once a play that does not loop has shown its last frame.
    QV_PROPERTY bool IsPlaying() const { return mPlaying; }

    /// Reads the frames from the sprite's atlas again.
    void RebuildSpriteList();
    /// Shows the first frame and plays on from there.
    void ResetToBeginning();

protected:
    void OnStarted() override;
    void DropReferences() override;

private:
    void OnFrame() override;
    /// The pictures that the time built up holds, at least one.
    void Advance(float period);
    void Show();

    Ref<Sprite> mSprite;
    std::vector<std::string> mNames;
    float mDelta = 0;
    int mIndex = 0;
    int mFramesPerSecond = 30;
    bool mPlaying = true;
};

}  // namespace qv::widgets
