/*
 * Shows queued number changes as one signed text and replays the alpha and position tweens for it.
 * `Show` drains the queue at once, even during a showing, while numbers added by `Enqueue` alone
 * wait until the alpha tween finishes or the next `Show`. When that tween ends with nothing
 * queued, the label is hidden.
 */
#include "ui/motion/ui_number_change_effect.h"

#include <fmt/format.h>

#include "base/numbers.h"
#include "ui/utility_obj.h"
#include "widgets/label.h"
#include "widgets/tween.h"

namespace qv {

// Looks up just the parts still missing, so each entry point can call it, even before `OnStarted`.
void UINumberChangeEffect::TakeParts() {
    const Ref<engine::Transform>& transform = GetTransform();
    if (!_lbNumShow) _lbNumShow = UtilityObj::GetObject<widgets::Label>(transform, "");
    if (!_taNumber) _taNumber = UtilityObj::GetObject<widgets::TweenAlpha>(transform, "");
    if (!_tpNumber) _tpNumber = UtilityObj::GetObject<widgets::TweenPosition>(transform, "");
}

void UINumberChangeEffect::OnStarted() {
    TakeParts();
    if (_taNumber) _taNumber->onFinished += BindWeak(this, &UINumberChangeEffect::Finished);
}

void UINumberChangeEffect::Finished() {
    mIsPlaying = false;
    Check();
}

void UINumberChangeEffect::Show(int number) {
    Enqueue(number);
    Check();
}

void UINumberChangeEffect::Check() {
    TakeParts();
    if (!mQueue || mQueue->Count() == 0) {
        if (_lbNumShow) _lbNumShow->Alpha(0);
        return;
    }
    int sum = 0;
    int last = 0;
    while (mQueue->Count() > 0) {
        last = mQueue->Pop();
        // Adds with wrap-around, so a very large total does not hit signed overflow.
        sum = WrappingAdd(sum, last);
    }
    // Changes that cancel out still show something: 5 and -5 sum to 0, so the last one is shown as
    // "-5".
    ShowEffect(sum != 0 ? sum : last);
}

void UINumberChangeEffect::ShowEffect(int number) {
    TakeParts();
    if (_lbNumShow) _lbNumShow->Text(number >= 0 ? fmt::format("+{}", number) : fmt::format("{}", number));
    mIsPlaying = true;
    if (_taNumber) {
        _taNumber->ResetToBeginning();
        _taNumber->PlayForward();
    }
    if (_tpNumber) {
        _tpNumber->ResetToBeginning();
        _tpNumber->PlayForward();
    }
}

void UINumberChangeEffect::DropReferences() {
    if (mQueue) mQueue->Release();
    mQueue = nullptr;
    _lbNumShow = nullptr;
    _taNumber = nullptr;
    _tpNumber = nullptr;
}

}  // namespace qv
