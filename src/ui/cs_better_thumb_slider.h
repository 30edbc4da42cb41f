#pragma once

#include "widgets/slider.h"

namespace qv {

/// A slider whose thumb stands `thumbOffset` to the right of the point it reaches along the bar, in world units.
class QV_SCRIPT CSBetterThumbSlider : public widgets::Slider {
public:
    CSBetterThumbSlider() = default;

    float thumbOffset = 50;

    void ForceUpdate() override;
};

}  // namespace qv
