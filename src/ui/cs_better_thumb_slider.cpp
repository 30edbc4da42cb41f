/*
 * Lets the base slider place its thumb first, then shifts it by a fixed x offset.
 */
#include "ui/cs_better_thumb_slider.h"

#include "engine/world/scene_object.h"

namespace qv {

void CSBetterThumbSlider::ForceUpdate() {
    widgets::Slider::ForceUpdate();
    if (foreground && thumb) thumb->Position(thumb->Position() + engine::Vector3(thumbOffset, 0, 0));
}

}  // namespace qv
