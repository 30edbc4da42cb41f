#pragma once

#include "base/event.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class Transform;
}  // namespace qv::engine

namespace qv::widgets {

class Widget;

enum class QV_SCRIPT SliderDirection { Horizontal, Vertical };

/// A value from 0 to 1 that a bar shows and the pointer sets: pressing or dragging on the slider's collider moves
/// the value to the pointer. A filled sprite as the bar shows it by its fill, any other widget by its size.
class QV_EXTENSIBLE Slider : public engine::Component {
public:
    Slider() = default;

    /// The bar; its rectangle at full size is the slider's range.
    Ref<Widget> foreground;
    /// Optional: put at the end of the bar.
    Ref<engine::Transform> thumb;
    SliderDirection direction = SliderDirection::Horizontal;
    /// 0 or 1 for a continuous value; otherwise the value snaps to that many evenly spaced stops.
    int numberOfSteps = 0;

    /// Raised when the value changes.
    Event<> onChange{this};

    QV_PROPERTY float Value() const { return mValue; }
    QV_PROPERTY virtual void Value(float value);
    /// Shows the value again, as after a change of the bar.
    virtual void ForceUpdate();

    QV_NATIVE bool ReceiveMessage(std::string_view name, const qv::Value& argument) override;

protected:
    void OnStarted() override;
    void DropReferences() override;
    /// The value under a screen point.
    virtual float ValueAt(const engine::Vector2& screenPoint) const;

private:
    float Snapped(float value) const;

    float mValue = 1;
    int mFullLength = -1;  // The bar's size at a value of 1, for a bar that is not a filled sprite.
};

}  // namespace qv::widgets
