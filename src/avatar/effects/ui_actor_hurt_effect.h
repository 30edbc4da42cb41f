#pragma once

#include <initializer_list>
#include <utility>

#include "avatar/effects/tween_action.h"
#include "base/dictionary.h"
#include "containers/cs_better_list.h"
#include "engine/world/component.h"

namespace qv {

/// A number over an avatar that is hit, healed or gains something: it drifts up and sideways, may pop its scale, and
/// fades out in numbered steps from tables that the scripts may rewrite. It ends after 2.5 s of game time at most.
///
/// The object is made from a template with a child "label" that carries the `CSAtlasLabel`, and is reused.
class QV_SCRIPT UIActorHurtEffect final : public engine::Component {
public:
    using StepTable = Dictionary<int, ActionParam>;

    /// A table of numbered steps.
    QV_NATIVE static Ref<StepTable> Steps(std::initializer_list<std::pair<int, ActionParam>> steps);

    /// The longest a number lives, in seconds.
    static constexpr float ACTION_OVER_TIME = 2.5f;

    // Shared by every number, and by `CSSpriteEffect`.
    static inline engine::Color COLOR_ALPHA{1, 1, 1, 0};
    static inline bool isOpenScaleAction = false;
    static inline bool isOpenAlphaAction = true;
    static inline Ref<StepTable> mCritScaleActionParamDic = Steps({{1, {3.5f, 1, 0.2f, 0}}});
    static inline Ref<StepTable> mNormalScaleActionParamDic =
        Steps({{1, {0.4f, 1.9f, 0.1f, 0}}, {2, {1.9f, 1, 0.08f, 0}}});
    static inline Ref<StepTable> mAlphaActionParamDic = Steps({{1, {1, 0.1f, 0.05f, 0.9f}}, {2, {0.2f, 0, 0.3f, 0}}});
    static inline ActionParam mPosActionParam{0, 100, 0.6f, 0.02f};
    static inline engine::Vector3 Vector3Right{0.3f, 0.2f, 0};
    static inline engine::Vector3 Vector3Left{-0.3f, 0.2f, 0};
    static inline engine::Vector3 Vector3Up{0, 0.09f, 0};
    static inline engine::Vector3 offsetRightVec3{40, 22, 0};
    static inline engine::Vector3 offsetLeftVec3{-40, 22, 0};

    /// Whether a text type takes the crit scale steps: all but the plain damage, heal, mana, energy, score and night
    /// kinds.
    static bool IsCritType(int textType);

    UIActorHurtEffect();

    /// Starts, or starts again: direction 3 drifts right, 0 up, any other left. After `delayTime` seconds it appears.
    void Init(int direction, float delayTime);
    /// Found on the child "label" on first use; null without one.
    QV_PROPERTY Ref<CSAtlasLabel> HurtLb();
    /// Called when the number ends.
    void SetAction(const Action& action) { mAction = action; }
    /// From the label's text type; true without a label.
    QV_PROPERTY bool IsCrit();
    /// 0 without a label.
    QV_PROPERTY int TextType();
    /// Running or waiting for its delay.
    QV_PROPERTY bool IsPlaying() const { return mIsActive || m_IsDelay; }

    void InitPos();
    void ScaleActionOver();
    void AlphaActionOver();
    void PositionActionOver();
    engine::Vector3 GetMoveDir() const;
    /// Ends the number when it has lived too long or faded out.
    void ActionOver();
    /// Clears the three step actions.
    void Clear();

private:
    void OnFrame() override;
    void DropReferences() override;

    Ref<CSAtlasLabel> mHurtLb;
    Action mAction;
    bool mIsActive = false;
    bool mIsCrit = false;
    bool m_IsDelay = false;
    int mScaleStep = 0;
    int mAlphaStep = 0;
    int mDirection = 0;
    float mBeginTime = 0;
    Ref<ScaleTweenAction> mScaleAction;
    Ref<AlpahTweenAction> mAlphaAction;
    Ref<PositionTweenAction> mPositionAction;
};

/// A buff's number: it fades by counted updates and is switched off 0.8 s after it began.
class QV_SCRIPT UIActorTiaoZiEffect final : public engine::Component {
public:
    void init();
    /// The label's colour, white at alpha `a`.
    void SetColor(float a);

    float alpha = 1;
    bool isbengin = false;

private:
    void OnFrame() override;
    void DropReferences() override;

    Ref<CSAtlasLabel> HurtLb();

    Ref<CSAtlasLabel> mHurtLb;
    float mBeginTime = 0;
    int mCount = 0;
    engine::Color color = engine::Color::White();
    int delay = 0;
};

/// The live number objects, which the scripts keep. A number leaves its list when its object is destroyed.
class QV_SCRIPT CSHeadMain {
public:
    CSHeadMain() = delete;

    static inline Ref<CSBetterList<Ref<UIActorHurtEffect>>> hurtCloneList = New<CSBetterList<Ref<UIActorHurtEffect>>>();
    static inline Ref<CSBetterList<Ref<UIActorTiaoZiEffect>>> mBuffHurtList =
        New<CSBetterList<Ref<UIActorTiaoZiEffect>>>();
};

}  // namespace qv
