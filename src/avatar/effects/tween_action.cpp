/*
 * Steps a value by a fixed amount per update and applies it to a scale, an alpha or a movement.
 * Init sets the step up, and each Update advances the value before the derived class uses it. The
 * end action runs inside that advance, so the derived class may already see the next step's
 * values.
 */
#include "avatar/effects/tween_action.h"

#include "avatar/effects/cs_atlas_label.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "scene/sprite/cs_share_material.h"
#include "scene/sprite/cs_sprite.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

// An alpha at or below this counts as hidden.
constexpr float kHiddenAlpha = 0.001f;

}  // namespace

// From 1 to 2 with a costTime of 0.5 adds 1/30 per update, about 30 updates. Equal ends give a
// delta of 0, so the step never ends by itself and its action is not called.
void TweenAction::Init(const ActionParam& param, float curTime, const Action& action) {
    mActionParam = param;
    // Equal ends hold still, also in no time, where the division would give no number at all.
    mDelta = param.to == param.from ? 0 : (param.to - param.from) / (param.costTime * kNominalUpdatesPerSecond);
    mToValue = param.from;
    mBeginTime = curTime + param.delayTime;
    mAction = action;
    mIsPlay = true;
}

void TweenAction::Update(float curTime) {
    Advance(curTime);
}

void TweenAction::Advance(float curTime) {
    if (!mIsPlay || mBeginTime > curTime) return;
    mToValue += mDelta;
    const float to = mActionParam.to;
    if ((mDelta > 0 && mToValue >= to) || (mDelta < 0 && mToValue <= to)) {
        // Cleared before the action runs: an Init inside the action turns it on again, and
        // clearing it afterwards would stop that new step.
        mIsPlay = false;
        mToValue = to;
        // A copy: the action usually starts the next step on this very object.
        const Action action = mAction;
        action.InvokeIfSet();
    }
}

void TweenAction::Clear() {
    mAction = nullptr;
    mIsPlay = false;
    mDelta = mToValue = mBeginTime = 0;
    mActionParam.Clear();
}

// The scale is written during the delay too, so the target already shows `from` while it waits.
void ScaleTweenAction::Update(float curTime) {
    TweenAction::Update(curTime);
    if (mTraget) mTraget->LocalScale(engine::Vector3(mToValue));
}

void ScaleTweenAction::Clear() {
    TweenAction::Clear();
    mTraget = nullptr;
}

// Clear drops the target, so SetTrans must come again before the next Init.
void SpriteAlpahTweenAction::Init(const ActionParam& param, float curTime, const Action& action) {
    TweenAction::Init(param, curTime, action);
    mColor = {1, 1, 1, param.from};
    mIsHide = param.from <= kHiddenAlpha;
    Show();
}

void SpriteAlpahTweenAction::Update(float curTime) {
    TweenAction::Update(curTime);
    if (!mTraget || mIsHide) return;
    mColor.a = mToValue;
    Show();
    // Set after Show, so the final hidden alpha is still drawn once.
    mIsHide = mToValue <= kHiddenAlpha;
}

void SpriteAlpahTweenAction::Show() {
    CSSprite& sprite = *mTraget;
    const auto material = CSShareMaterial::Instance()->getShareMaterial(sprite.Atlas(), EShareMatType::Transparent);
    sprite.SetShader(material, mColor, engine::Color::White());
}

void AlpahTweenAction::Init(const ActionParam& param, float curTime, const Action& action) {
    TweenAction::Init(param, curTime, action);
    mColor = {1, 1, 1, param.from};
    mIsHide = param.from <= kHiddenAlpha;
    mTraget->SetColor(mColor);
}

void AlpahTweenAction::Update(float curTime) {
    TweenAction::Update(curTime);
    if (!mTraget) return;
    mColor.a = mToValue;
    mTraget->SetColor(mColor);
    mIsHide = mToValue <= kHiddenAlpha;
}

void PositionTweenAction::Update(float curTime) {
    // Read before the base update, which turns mIsPlay off on the last update and would lose that
    // update's movement.
    const bool moves = mTraget && mIsPlay && mBeginTime <= curTime;
    TweenAction::Update(curTime);
    if (!moves) return;
    // The update count is fixed but the distance follows frame time: 30 updates at 10 per second
    // cover 5 at 60 frames a second and 10 at 30.
    const engine::Vector3 step = mVec3Move * engine::Time::Delta();
    mTraget->Position(mTraget->Position() + mTraget->DirectionToWorld(step));
}

void PositionTweenAction::Clear() {
    TweenAction::Clear();
    mTraget = nullptr;
    mVec3Move = {1, 1, 1};
}

}  // namespace qv
