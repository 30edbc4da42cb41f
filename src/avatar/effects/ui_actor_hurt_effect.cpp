/*
 * Plays the numbers over avatars by chaining tween steps on one label. `Init` resets the state and
 * starts the scale, alpha and position actions; the scale and alpha actions get their own starting
 * method as callback, which looks up the next numbered step and lets the chain end when the table
 * has none. `OnFrame` waits out the delay, lets `ActionOver` decide whether the number has ended,
 * and only then updates the actions. The buff number uses no tweens: it counts updates to fade and
 * reads the clock to end.
 */
#include "avatar/effects/ui_actor_hurt_effect.h"

#include "avatar/effects/cs_atlas_label.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"

namespace qv {
namespace {

// Shorter delays do not wait.
constexpr float kDelayThreshold = 0.0001f;
constexpr int kRight = 3;
constexpr int kUp = 0;

constexpr char kLabelChild[] = "label";

// The buff number's fade: its first step after this many updates, then one every `kBuffFadeEvery`.
constexpr int kBuffFadeStart = 25;
constexpr int kBuffFadeEvery = 6;
constexpr float kBuffFadeStep = 0.1f;
constexpr float kBuffLifetime = 0.8f;

Ref<CSAtlasLabel> LabelUnder(const engine::Component& component) {
    const Ref<engine::Transform>& transform = component.GetTransform();
    const Ref<engine::Transform> child = transform ? transform->Find(kLabelChild) : nullptr;
    return child ? child->Owner()->FindComponent<CSAtlasLabel>() : nullptr;
}

// The scripts may have replaced a table by none, which has no steps.
bool TryStep(const Ref<UIActorHurtEffect::StepTable>& table, int step, ActionParam& found) {
    return table && table->TryGetValue(step, found);
}

}  // namespace

Ref<UIActorHurtEffect::StepTable> UIActorHurtEffect::Steps(std::initializer_list<std::pair<int, ActionParam>> steps) {
    auto table = New<StepTable>();
    for (const auto& step : steps) table->Add(step.first, step.second);
    return table;
}

bool UIActorHurtEffect::IsCritType(int textType) {
    switch (textType) {
        case ThrowTextType::NormalDamage:
        case ThrowTextType::Cure:
        case ThrowTextType::Mp:
        case ThrowTextType::Energy:
        case ThrowTextType::Score:
        case ThrowTextType::NightFighting: return false;
        default: return true;
    }
}

UIActorHurtEffect::UIActorHurtEffect()
    : mScaleAction(New<ScaleTweenAction>()),
      mAlphaAction(New<AlpahTweenAction>()),
      mPositionAction(New<PositionTweenAction>()) {}

void UIActorHurtEffect::Init(int direction, float delayTime) {
    mIsCrit = IsCrit();
    // Steps are numbered from 1 and counted up before the lookup, so 0 makes the first call take
    // step 1.
    mScaleStep = mAlphaStep = 0;
    mDirection = direction;

    // The delay is part of the start time, so waiting does not use up `ACTION_OVER_TIME`: with a
    // delay of 0.5 s the number may last until 3 s after this call.
    mBeginTime = engine::Time::Now() + delayTime;
    m_IsDelay = delayTime > kDelayThreshold;
    mIsActive = true;
    Owner()->SetActive(true);

    InitPos();
    Clear();
    ScaleActionOver();
    // A delayed number is made transparent here, and its alpha steps are left for `OnFrame` to
    // start once the delay is over.
    if (m_IsDelay && HurtLb()) {
        HurtLb()->SetColor(COLOR_ALPHA);
    } else {
        AlphaActionOver();
    }
    PositionActionOver();
}

Ref<CSAtlasLabel> UIActorHurtEffect::HurtLb() {
    if (!mHurtLb) mHurtLb = LabelUnder(*this);
    return mHurtLb;
}

bool UIActorHurtEffect::IsCrit() {
    const Ref<CSAtlasLabel> label = HurtLb();
    return !label || IsCritType(label->mType);
}

int UIActorHurtEffect::TextType() {
    const Ref<CSAtlasLabel> label = HurtLb();
    return label ? label->mType : ThrowTextType::None;
}

void UIActorHurtEffect::InitPos() {
    const Ref<engine::Transform>& transform = GetTransform();
    // Adds to the position the object has now, so a reused object must be placed again before
    // `Init`, or the offsets pile up. Up shares the left offset: from (0, 0, 0), direction 0
    // starts at (-40, 22, 0).
    transform->LocalPosition(transform->LocalPosition() + (mDirection == kRight ? offsetRightVec3 : offsetLeftVec3));
}

void UIActorHurtEffect::ScaleActionOver() {
    if (!isOpenScaleAction || !mScaleAction) return;
    ++mScaleStep;
    ActionParam step;
    if (!TryStep(mIsCrit ? mCritScaleActionParamDic : mNormalScaleActionParamDic, mScaleStep, step)) return;
    mScaleAction->SetTrans(GetTransform());
    // This effect owns the action, so a strong callback would make the two hold each other alive.
    mScaleAction->Init(step, engine::Time::Now(), BindWeak(this, &UIActorHurtEffect::ScaleActionOver));
}

void UIActorHurtEffect::AlphaActionOver() {
    if (!isOpenAlphaAction || !mAlphaAction) return;
    // With the default table, steps 1 and 2 run; the next call counts to 3, finds no entry and
    // starts nothing more.
    ++mAlphaStep;
    ActionParam step;
    const Ref<CSAtlasLabel> label = HurtLb();
    if (!TryStep(mAlphaActionParamDic, mAlphaStep, step) || !label) return;
    mAlphaAction->SetTrans(label);
    mAlphaAction->Init(step, engine::Time::Now(), BindWeak(this, &UIActorHurtEffect::AlphaActionOver));
}

void UIActorHurtEffect::PositionActionOver() {
    if (!mPositionAction) return;
    mPositionAction->SetTrans(GetTransform(), GetMoveDir());
    mPositionAction->Init(mPosActionParam, engine::Time::Now(), nullptr);
}

engine::Vector3 UIActorHurtEffect::GetMoveDir() const {
    if (mDirection == kRight) return Vector3Right;
    if (mDirection == kUp) return Vector3Up;
    return Vector3Left;
}

void UIActorHurtEffect::ActionOver() {
    const bool tooOld = engine::Time::Now() - mBeginTime > ACTION_OVER_TIME;
    if (!tooOld && !(mAlphaAction && mAlphaAction->mIsHide)) return;
    Owner()->SetActive(false);
    mIsActive = m_IsDelay = false;
    Clear();
    // The handler may set another action or drop this one, so a copy is invoked. It runs last,
    // when the state is already cleared, so it can start the number again with `Init`.
    const Action action = mAction;
    action.InvokeIfSet();
}

void UIActorHurtEffect::Clear() {
    if (mScaleAction) mScaleAction->Clear();
    if (mAlphaAction) mAlphaAction->Clear();
    if (mPositionAction) mPositionAction->Clear();
}

void UIActorHurtEffect::OnFrame() {
    const float now = engine::Time::Now();
    if (m_IsDelay) {
        if (now < mBeginTime) return;
        m_IsDelay = false;
        AlphaActionOver();
    }
    if (!mIsActive) return;
    ActionOver();
    // `ActionOver` may just have ended the number, and its handler may have started it again, so
    // the flag is read a second time.
    if (!mIsActive) return;
    mScaleAction->Update(now);
    mAlphaAction->Update(now);
    mPositionAction->Update(now);
}

void UIActorHurtEffect::DropReferences() {
    // Also for a number whose object never became active. The scripts may have replaced the list by none, and the
    // references below must go all the same.
    if (CSHeadMain::hurtCloneList) CSHeadMain::hurtCloneList->Remove(this);
    mHurtLb = nullptr;
    mAction = nullptr;
    mIsActive = m_IsDelay = false;
    Clear();
}

void UIActorTiaoZiEffect::init() {
    color.a = 1;
    mBeginTime = engine::Time::Now();
    delay = 0;
    alpha = 1;
    isbengin = true;
    mCount = 0;
}

void UIActorTiaoZiEffect::SetColor(float a) {
    if (const Ref<CSAtlasLabel> label = HurtLb()) label->SetColor({1, 1, 1, a});
}

void UIActorTiaoZiEffect::OnFrame() {
    if (!isbengin) return;
    if (engine::Time::Now() - mBeginTime > kBuffLifetime) {
        Owner()->SetActive(false);
        isbengin = false;
    }
    ++delay;
    if (delay < kBuffFadeStart) return;
    // The counter starts at update 25 and needs six, so alpha falls to 0.9 at update 30, to 0.8 at
    // update 36 and so on. At 60 updates a second, 0.8 s holds about 48 updates, enough for about
    // four steps.
    if (++mCount < kBuffFadeEvery) return;
    mCount = 0;
    alpha -= kBuffFadeStep;
    if (alpha >= 0) SetColor(alpha);
}

void UIActorTiaoZiEffect::DropReferences() {
    if (CSHeadMain::mBuffHurtList) CSHeadMain::mBuffHurtList->Remove(this);
    mHurtLb = nullptr;
}

Ref<CSAtlasLabel> UIActorTiaoZiEffect::HurtLb() {
    if (!mHurtLb) mHurtLb = LabelUnder(*this);
    return mHurtLb;
}

}  // namespace qv
