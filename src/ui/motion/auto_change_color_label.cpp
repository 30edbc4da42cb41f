/*
 * Blends three gradient colours round a label every frame; activation restarts the blend but keeps
 * the colours reached so far.
 */
#include "ui/motion/auto_change_color_label.h"

#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "widgets/label.h"

namespace qv {

void AutoChangeColorLabel::OnActivated() {
    mLabel = Owner()->FindComponent<widgets::Label>();
    if (mLabel) mLabel->ApplyHorizontalGradient(true);
    mDuration = 1;
    mT = 0;
    mRunning = true;
}

void AutoChangeColorLabel::OnFrame() {
    if (!mRunning || !mLabel) return;
    mT += engine::Time::Delta() / mDuration;
    if (mT > 1) {
        // The colours move one place on, and a new cycle starts.
        tmptmp = tmpStart;
        tmpStart = tmpEnd;
        tmpEnd = tmpMiddle;
        tmpMiddle = tmptmp;
        mT = 0;
    }
    // At the end of a cycle the left colour has reached `tmpEnd`, which the rotation makes the new
    // `tmpStart`, so restarting at 0 shows no jump.
    StartColor = engine::Lerp(tmpStart, tmpEnd, mT);
    MiddleColor = engine::Lerp(tmpMiddle, tmpStart, mT);
    EndColor = engine::Lerp(tmpEnd, tmpMiddle, mT);
    mLabel->GradientLeft(StartColor);
    mLabel->GradientMiddle(MiddleColor);
    mLabel->GradientRight(EndColor);
}

}  // namespace qv
