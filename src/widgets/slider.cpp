/*
 * Keeps one value from 0 to 1 and shows it through the size or fill of the bar and the place of
 * the thumb. Pointer messages are turned into a value by ValueAt and go through the same setter as
 * calls from code, which clamps, snaps, redraws and then raises the change event. The bar's full
 * length, measured once, ties drawing and pointer input to the same range.
 */
#include "widgets/slider.h"

#include <cmath>

#include "engine/input/widget_message.h"
#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "widgets/event_camera.h"
#include "widgets/sprite.h"

namespace qv::widgets {

using namespace engine;

void Slider::Value(float value) {
    const float snapped = Snapped(Clamp01(value));
    // Compared after snapping, so a drag between two stops raises no event until it reaches the
    // next one.
    if (snapped == mValue) return;
    mValue = snapped;
    ForceUpdate();
    onChange();
}

void Slider::ForceUpdate() {
    if (!foreground) return;
    const bool horizontal = direction == SliderDirection::Horizontal;
    const auto sprite = As<Sprite>(foreground);
    if (sprite && sprite->Type() == SpriteType::Filled) {
        sprite->FillAmount(mValue);
    } else {
        // Measured before the first resize, since later the bar has already been shortened. At a
        // full length of 200, a value of 0.25 makes it 50.
        if (mFullLength < 0) mFullLength = horizontal ? foreground->Width() : foreground->Height();
        const int length = static_cast<int>(std::lround(mFullLength * mValue));
        if (horizontal) {
            foreground->Width(length);
        } else {
            foreground->Height(length);
        }
    }
    if (thumb) {
        // Read after the resize, so its length may be the shortened one; the thumb is placed by
        // the full length instead. A filled sprite keeps its size, and its rectangle serves.
        const Rect rect = foreground->LocalRect();
        const float length = horizontal ? static_cast<float>(mFullLength < 0 ? rect.width : mFullLength) : 0;
        const float height = horizontal ? 0 : static_cast<float>(mFullLength < 0 ? rect.height : mFullLength);
        const Vector3 local(rect.x + length * mValue, rect.y + height * mValue + (horizontal ? rect.height / 2 : 0), 0);
        thumb->Position(foreground->GetTransform()->PointToWorld(local));
    }
}

bool Slider::ReceiveMessage(std::string_view name, const qv::Value& argument) {
    const engine::WidgetMessage message = engine::WidgetMessageOf(name);
    // A release is not taken here and goes on to the base class.
    if ((message == engine::WidgetMessage::Press && argument.As<bool>()) || message == engine::WidgetMessage::Drag) {
        if (IsActiveAndEnabled() && EventCamera::currentTouch) Value(ValueAt(EventCamera::currentTouch->position));
        return true;
    }
    return Component::ReceiveMessage(name, argument);
}

void Slider::OnStarted() {
    ForceUpdate();
}

void Slider::DropReferences() {
    onChange = {};
    foreground = nullptr;
    thumb = nullptr;
}

// The distance from the bar's left or bottom edge over its full length: 50 along a bar of 200
// gives 0.25. Without a bar, a camera or a length, the present value is returned, so the setter
// changes nothing.
float Slider::ValueAt(const Vector2& screenPoint) const {
    if (!foreground) return mValue;
    const Ref<EventCamera> events = EventCamera::FindFor(Owner()->Layer());
    const Ref<Camera> camera = events ? events->Owner()->FindComponent<Camera>() : nullptr;
    if (!camera) return mValue;
    const Vector3 world = camera->ScreenToWorldPoint({screenPoint, 0});
    const Vector3 local = foreground->GetTransform()->PointToLocal(world);
    const Rect rect = foreground->LocalRect();
    const bool horizontal = direction == SliderDirection::Horizontal;
    const float full = mFullLength > 0 ? static_cast<float>(mFullLength) : (horizontal ? rect.width : rect.height);
    if (full <= 0) return mValue;
    return Clamp01(((horizontal ? local.x - rect.x : local.y - rect.y)) / full);
}

float Slider::Snapped(float value) const {
    if (numberOfSteps <= 1) return value;
    // Both ends are stops, so 5 steps lie 0.25 apart: 0.6 becomes 2.4, rounds to 2 and gives 0.5.
    const float stops = static_cast<float>(numberOfSteps - 1);
    return std::round(value * stops) / stops;
}

}  // namespace qv::widgets
