#pragma once

#include "avatar/effects/effect_base.h"
#include "base/dictionary.h"
#include "engine/maths/color.h"

namespace qv {

class SpriteBuffEffect;

/// A pooled effect shown for a buff on an avatar's anchor: scaled to the avatar's height, or on one of eight sides.
class QV_SCRIPT BuffEffect final : public EffectBase {
public:
    /// Added to the y of the row's position.
    int mOffsetY = 0;

    QV_PROPERTY int BuffId() const { return mBuffId; }
    QV_PROPERTY void BuffId(int id) { mBuffId = id; }

    /// Drawn at `targetHeight` over the row's `height`, or at scale 1 when either is not above 0.
    void Play(int buffId, int effectId, const Ref<engine::Transform>& parent, int offsetY, int targetHeight,
              const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete);
    /// On the side of `Direction`, 40 units out; at the centre for what is no direction.
    void Play(int Direction, int buffId, int effectId, const Ref<engine::Transform>& parent, int offsetY,
              const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete);
    /// Degrees about z, once there is an object.
    void SetRotation(float t);
    void ChangePosition(float x, float y, float z);
    /// Also undoes the rotation and the scale.
    void OnRecycle() override;
    using EffectBase::Play;

private:
    int mBuffId = 0;
};

/// Colours that a buff gives an avatar.
class QV_SCRIPT BuffBehaviorType {
public:
    BuffBehaviorType() = delete;

    static constexpr int COLOR_GREEN = 1;
    static constexpr int COLOR_RED = 2;
    static constexpr int COLOR_GREY = 3;
    static constexpr int XUAN_YUN = 11;
    static constexpr int DING_SHEN = 12;
    static constexpr int YIN_SHEN = 13;
    static constexpr int MA_BI = 14;
    static constexpr int BING_DONG = 15;
};

/// An avatar's buff flags and colour, and what the colour draws with.
class QV_SCRIPT BuffBehavior final : public Object {
public:
    /// Colour to opaque material type.
    static const Ref<Dictionary<int, int>> colorToShaderMatTypeDic;
    /// Colour to translucent material type.
    static const Ref<Dictionary<int, int>> colorTransparentToShaderMatTypeDic;
    static const Ref<Dictionary<int, engine::Color>> colorTypeDic;

    /// Stunned.
    bool isVertigo = false;
    bool isHiding = false;
    /// Rooted.
    bool isHold = false;
    bool isParalysis = false;
    /// Frozen.
    bool isBingDong = false;
    /// 0 for none, else a colour of `BuffBehaviorType`.
    int colorType = 0;

    QV_PROPERTY int MoveState() const { return mMoveState; }
    QV_PROPERTY void MoveState(int state) { mMoveState = state; }

    /// The material type of the colour, else `type` itself.
    int GetColorSetType(int type, bool isTransparent) const;
    /// The tint of the colour, else the current shared colour.
    engine::Color GetColor() const;
    /// Takes the stun, the hiding, the freezing and the colour; the rest stays.
    Ref<BuffBehavior> Copy(const Ref<BuffBehavior>& buffBehavior);
    /// Clears the stun, the hiding, the colour and the freezing; rooting and paralysis stay.
    void Reset();
    /// Stunned, paralysed or rooted.
    bool IsBeControl() const { return isVertigo || isParalysis || isHold; }

private:
    int mMoveState = 0;
};

class QV_SCRIPT CSBuffEffectMgr {
public:
    CSBuffEffectMgr() = delete;

    /// At scale 1, its resource deletable.
    static void Play(int buffId, int effectId, const Ref<engine::Transform>& anchor, int offsetY,
                     const Action& onLoadCallBack, bool isRecycle);
    /// Scaled to `modelHeight`; null without the pools, or when it went back at once.
    static Ref<BuffEffect> GetPlay(int buffId, int effectId, const Ref<engine::Transform>& anchor, int offsetY,
                                   int modelHeight, const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete);
    /// On the side of `Direction`.
    static Ref<BuffEffect> GetPlay(int Direction, int buffId, int effectId, const Ref<engine::Transform>& anchor,
                                   int offsetY, const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete);
    /// A popping, fading sprite in place of frames.
    static Ref<SpriteBuffEffect> GetTweenPlay(int buffId, int effectId, const Ref<engine::Transform>& anchor,
                                              int offsetY, const Action& onLoadCallBack, bool isRecycle,
                                              bool isCanBeDelete);
};

}  // namespace qv
