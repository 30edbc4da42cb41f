#pragma once

#include "base/callback.h"
#include "engine/maths/color.h"
#include "engine/maths/vector.h"

namespace qv {

namespace engine {
class Transform;
}

class CSAtlasLabel;
class CSSprite;

/// One step of a stepped tween: a value from `from` to `to`, after `delayTime` seconds of game time.
struct QV_SCRIPT ActionParam {
    float from = 0;
    float to = 0;
    /// Seconds at the nominal 60 updates a second: the step takes `costTime` × 60 updates at any frame rate.
    float costTime = 0;
    float delayTime = 0;

    ActionParam() = default;
    ActionParam(float from, float to, float costTime, float delayTime)
        : from(from), to(to), costTime(costTime), delayTime(delayTime) {}

    QV_NATIVE void Clear() { *this = {}; }
};

/// Runs a value by a fixed amount per update, and calls its action at the end, which may start the next step. Made
/// once by its owner and reused.
class TweenAction : public Object {
public:
    /// The updates at which `costTime` is measured.
    static constexpr float kNominalUpdatesPerSecond = 60;

    ActionParam mActionParam;
    Action mAction;
    bool mIsPlay = false;
    /// Added at each update.
    float mDelta = 0;
    /// The value now.
    float mToValue = 0;
    /// The game time from which it may run.
    float mBeginTime = 0;

    virtual void Init(const ActionParam& param, float curTime, const Action& action);
    virtual void Play() {}
    virtual void Stop() {}
    /// Advances once; the member's effect follows, also while the step waits or after it has ended.
    virtual void Update(float curTime);
    virtual void Clear();

private:
    void Advance(float curTime);
};

/// Scales a transform evenly by the value.
class ScaleTweenAction final : public TweenAction {
public:
    Ref<engine::Transform> mTraget;

    void SetTrans(const Ref<engine::Transform>& target) { mTraget = target; }
    void Update(float curTime) override;
    void Clear() override;
};

/// A step that colours its target white at the value's alpha.
template <class Target>
class FadeTweenAction : public TweenAction {
public:
    Ref<Target> mTraget;
    engine::Color mColor = engine::Color::White();
    /// Whether the alpha has come down to nothing.
    bool mIsHide = false;

    void SetTrans(const Ref<Target>& target) { mTraget = target; }
    /// The parameters come in this order.
    void SetClor(float r, float b, float g, float a) { mColor = {r, g, b, a}; }
    /// Also forgets that it was hidden: a number that last ended faded, restarted while its fade is off, lives its
    /// full time.
    void Clear() override {
        TweenAction::Clear();
        mTraget = nullptr;
        mIsHide = false;
    }
};

/// Fades a sprite through the shared transparent material. It stops touching the sprite once it is hidden.
class SpriteAlpahTweenAction final : public FadeTweenAction<CSSprite> {
public:
    /// The sprite must be set.
    void Init(const ActionParam& param, float curTime, const Action& action) override;
    void Update(float curTime) override;

private:
    void Show();
};

/// Fades an atlas label. It goes on updating after it is hidden.
class AlpahTweenAction final : public FadeTweenAction<CSAtlasLabel> {
public:
    /// The label must be set.
    void Init(const ActionParam& param, float curTime, const Action& action) override;
    void Update(float curTime) override;
};

/// Moves a transform along its own axes by `mVec3Move` per second of game time for as many updates as the step runs.
/// The value itself changes nothing.
class PositionTweenAction final : public TweenAction {
public:
    Ref<engine::Transform> mTraget;
    engine::Vector3 mVec3Move{1, 1, 1};

    void SetTrans(const Ref<engine::Transform>& target, const engine::Vector3& move) {
        mTraget = target;
        mVec3Move = move;
    }
    void Update(float curTime) override;
    void Clear() override;
};

}  // namespace qv
