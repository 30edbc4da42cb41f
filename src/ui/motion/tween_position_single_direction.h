#pragma once

#include "widgets/tween.h"

namespace qv::widgets {
class Slider;
}  // namespace qv::widgets

namespace qv {

/// A position tween along one axis: y and z when `vertical`, else x and z; the other axis stays where it is.
class QV_SCRIPT TweenPositionSingleDirection : public widgets::Tween {
public:
    TweenPositionSingleDirection() = default;

    engine::Vector3 from{0, 0, 0};
    engine::Vector3 to{0, 0, 0};
    bool vertical = false;
    bool worldSpace = false;

    QV_PROPERTY engine::Vector3 value() const;
    QV_PROPERTY void value(const engine::Vector3& position);

    /// Starts one on the object that ends at the position after the duration; at once for 0 or less.
    static Ref<TweenPositionSingleDirection> Begin(engine::SceneObject& object, float duration,
                                                   const engine::Vector3& position, bool worldSpace = false);
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }
    void SetCurrentValueToStart() { value(from); }
    void SetCurrentValueToEnd() { value(to); }

protected:
    void OnUpdate(float factor, bool finished) override;
};

/// Eases the slider on its object from one value to another.
class QV_SCRIPT CSSliderValueTween : public widgets::Tween {
public:
    CSSliderValueTween() = default;

    float from = 1;
    float to = 1;

    /// The slider's value; 1 without a slider.
    QV_PROPERTY float value();
    QV_PROPERTY void value(float amount);

    /// Starts, or reuses, the tween on the object from the slider's present value; at once for 0 or less.
    static Ref<CSSliderValueTween> Begin(engine::SceneObject& object, float duration, float target);

protected:
    void OnUpdate(float factor, bool finished) override;
    void DropReferences() override;

private:
    Ref<widgets::Slider> mSlider;
};

}  // namespace qv
