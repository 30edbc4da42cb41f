#pragma once

#include "engine/world/component.h"

namespace qv::widgets {
class Label;
class Panel;
class TweenPosition;
}  // namespace qv::widgets

namespace qv {

/// A marquee for a name label wider than its room: after a pause of a second the label slides left over
/// `yidongsu` seconds, jumps back and pauses again, for as long as it stays long.
class QV_SCRIPT LongNameMove : public engine::Component {
public:
    LongNameMove() = default;

    Ref<widgets::TweenPosition> mtweenPosition;
    Ref<widgets::Label> mname;
    /// The visible width; a label narrower than this stays still.
    int beyondJie = 0;
    int rightPos = 0;
    /// The label's resting x.
    float startPosx = 0;
    /// Seconds of one pass.
    float yidongsu = 3.5f;
    /// Its clipping is switched on while the label moves.
    Ref<widgets::Panel> uipanel;
    float posy = 0;
    float tox = 0;
    /// A pass starts when the timer runs out.
    bool canMove = false;
    float timer = 0;
    /// A short label is centred.
    bool mnoBeyondMidPivot = false;

    void UpdateData(int beyond, int right, int startX);
    /// Lays the label out for its width; whether it is long and will move.
    bool Move(bool noBeyondMidPivot);
    /// Starts a pass now.
    void Move();
    /// Whether the label is still long; a short one is laid out still.
    bool Check();
    void StopMove();

protected:
    void DropReferences() override;

private:
    void OnFrame() override;
    void OnPassEnded();
    void Pass();
    void StopTween();
    void LayOutShort();
};

}  // namespace qv
