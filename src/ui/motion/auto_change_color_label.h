#pragma once

#include "engine/maths/color.h"
#include "engine/world/component.h"

namespace qv::widgets {
class Label;
}  // namespace qv::widgets

namespace qv {

/// Cycles a label's left, middle and right gradient colours: each second the three colours blend one place on.
class QV_SCRIPT AutoChangeColorLabel : public engine::Component {
public:
    AutoChangeColorLabel() = default;

    // The colours shown now, left to right.
    engine::Color StartColor{1, 0, 0, 1};
    engine::Color MiddleColor{1, 1, 0, 1};
    engine::Color EndColor{0, 0, 1, 1};
    // The colours that a cycle blends between; the template gives them.
    engine::Color tmpStart{1, 0, 0, 1};
    engine::Color tmpMiddle{1, 1, 0, 1};
    engine::Color tmpEnd{0, 0, 1, 1};
    engine::Color tmptmp{1, 1, 1, 1};

protected:
    void OnActivated() override;
    void OnDeactivated() override { mRunning = false; }
    void DropReferences() override { mLabel = nullptr; }

private:
    void OnFrame() override;

    Ref<widgets::Label> mLabel;
    float mDuration = 1;
    float mT = 0;
    bool mRunning = false;
};

}  // namespace qv
