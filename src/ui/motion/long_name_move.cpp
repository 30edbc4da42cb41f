/*
 * Runs a cycle of pause and slide for one label. While it waits, `canMove` and `timer` hold the
 * state; while it slides, the tween's finish callback does. `Move(bool)` measures the label and
 * arms the first pause, `OnFrame` counts it down and starts a pass, and the end of the pass arms
 * the next pause. The limits from `UpdateData` must be in place before `Move(bool)`, which works
 * out the end point from them.
 */
#include "ui/motion/long_name_move.h"

#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "widgets/label.h"
#include "widgets/panel.h"
#include "widgets/tween.h"

namespace qv {

namespace {

constexpr float kPause = 1;

}  // namespace

void LongNameMove::UpdateData(int beyond, int right, int startX) {
    beyondJie = beyond;
    rightPos = right;
    startPosx = static_cast<float>(startX);
}

void LongNameMove::StopTween() {
    if (!mtweenPosition) return;
    mtweenPosition->onFinished -= Bind(this, &LongNameMove::OnPassEnded);
    mtweenPosition->Enabled(false);
}

void LongNameMove::LayOutShort() {
    if (uipanel) uipanel->Clipping(widgets::Clipping::None);
    if (!mname) return;
    const auto transform = mname->GetTransform();
    const engine::Vector3 position = transform->LocalPosition();
    if (mnoBeyondMidPivot) {
        mname->Pivot(widgets::Pivot::Bottom);
        // The y is read again because setting the pivot may shift the label; z is kept from
        // before.
        transform->LocalPosition({0, transform->LocalPosition().y, position.z});
    } else {
        transform->LocalPosition({startPosx, position.y, position.z});
    }
}

bool LongNameMove::Move(bool noBeyondMidPivot) {
    // Disarmed first, so that a missing or short label leaves no countdown running from an earlier
    // call.
    canMove = false;
    mnoBeyondMidPivot = noBeyondMidPivot;
    StopTween();
    if (!mname) return false;
    if (mname->Width() < beyondJie) {
        LayOutShort();
        return false;
    }
    if (uipanel) uipanel->Clipping(widgets::Clipping::SoftClip);
    mname->Pivot(widgets::Pivot::BottomLeft);
    const auto transform = mname->GetTransform();
    posy = transform->LocalPosition().y;
    // With `rightPos` 100, a width of 300 and `beyondJie` 200, the pass ends at x = 100 - 300 -
    // 200 = -400.
    tox = static_cast<float>(rightPos - mname->Width() - beyondJie);
    transform->LocalPosition({startPosx, posy, 0});
    timer = kPause;
    canMove = true;
    return true;
}

void LongNameMove::Move() {
    Pass();
}

void LongNameMove::OnFrame() {
    if (!canMove) return;
    timer -= engine::Time::Delta();
    if (timer > 0) return;
    // Cleared before the pass, so that the countdown rests while the tween runs; `OnPassEnded`
    // arms it again.
    canMove = false;
    Pass();
}

void LongNameMove::Pass() {
    if (!Check() || !mtweenPosition) return;
    mtweenPosition->duration = yidongsu;
    mtweenPosition->from = {startPosx, posy, 0};
    mtweenPosition->to = {tox, posy, 0};
    // Removing the callback before adding it keeps a single subscription, however many passes have
    // run.
    mtweenPosition->onFinished -= Bind(this, &LongNameMove::OnPassEnded);
    mtweenPosition->onFinished += Bind(this, &LongNameMove::OnPassEnded);
    mtweenPosition->ResetToBeginning();
    mtweenPosition->PlayForward();
}

void LongNameMove::OnPassEnded() {
    if (!mname || mname->Width() < beyondJie) return;
    canMove = true;
    timer = kPause;
    if (mtweenPosition) mname->GetTransform()->LocalPosition(mtweenPosition->from);
}

bool LongNameMove::Check() {
    if (mname && mname->Width() >= beyondJie) return true;
    LayOutShort();
    canMove = false;
    StopTween();
    return false;
}

void LongNameMove::StopMove() {
    StopTween();
}

void LongNameMove::DropReferences() {
    StopTween();
    mtweenPosition = nullptr;
    mname = nullptr;
    uipanel = nullptr;
}

}  // namespace qv
