#pragma once

#include "containers/cs_better_queue.h"
#include "engine/world/component.h"

namespace qv::widgets {
class Label;
class TweenAlpha;
class TweenPosition;
}  // namespace qv::widgets

namespace qv {

/// A number that pops up to show a change, with its object's alpha and position tweens. Changes that arrive while it
/// plays are summed into the next showing; a new showing restarts the tweens at once.
class QV_SCRIPT UINumberChangeEffect final : public engine::Component {
public:
    UINumberChangeEffect() = default;

    /// Queues the number and shows what is queued.
    void Show(int number);
    /// Shows the number at once, past the queue.
    void ShowEffect(int number);
    void Enqueue(int number) { mQueue->Push(number); }
    QV_PROPERTY bool IsPlaying() const { return mIsPlaying; }

protected:
    void OnStarted() override;
    void DropReferences() override;

private:
    void TakeParts();
    void Check();
    void Finished();

    Ref<widgets::Label> _lbNumShow;
    Ref<widgets::TweenAlpha> _taNumber;
    Ref<widgets::TweenPosition> _tpNumber;
    Ref<CSBetterQueue<int>> mQueue = New<CSBetterQueue<int>>();
    bool mIsPlaying = false;
};

}  // namespace qv
